#pragma once

#include <vector>

#include "controllers/data/TFormDataControler.h"
#include "factory/StoredRef.h"

class QLabel;
class QSplitter;

namespace vantaro {

class TFrameInformation;
class TFrameReportGrid;

// The window in which pupils' annual reports are written: the report page, and beside it the
// information panel with the pupil's outcomes, lesson notes and notes and the statements of the
// teacher's bank, kept in step with the report text last clicked. A statement chosen goes into
// that report text as a dropped item does; Save as Statement keeps words of a report in the
// bank. Printed, each pupil's report starts a new page.
class TFormReportData : public TFormDataControler {
    Q_OBJECT

public:
    // The window on the pupils among the objects, in order; without any it tells the user and
    // makes no window.
    static TFormReportData* Open(MainWindowCommands& main, const std::vector<CStored*>& objects);

    TFrameReportGrid& ReportGrid() const { return *viewReports_; }
    TFrameInformation& Information() const { return *information_; }
    // The status bar's word count: the report being typed and all the pupil's reports.
    QLabel& WordCount() const { return *wordCount_; }

    void Refresh(int mode) override;
    void ShowCellMenu(int x, int y, const std::string& markup) override;
    // Merges the dropped outcome, note or statement into the report text being edited, for the
    // pupil of the edited cell.
    void DropIntoEditor(const std::string& editedCell, const std::string& draggedCell) override;
    // Puts a statement of the bank into the report text being edited, else into the one the
    // panel shows (its editor opened), as one step.
    void InsertStatement(const std::string& statement);
    // The information panel follows the report text the user clicks, double-clicks or drops into,
    // and the word count follows the text typed.
    void EditorOpened(const std::string& markup) override;

protected:
    void showEvent(QShowEvent* event) override;
    // The information panel makes room for the preview of the reports.
    void PrintModeChanged(bool on) override;

private:
    TFormReportData(MainWindowCommands& main, const std::vector<CStored*>& pupils);

    void MergeDroppedItem(const std::string& editedCell, const std::string& draggedCell);
    void SynchroniseInfoPanel();
    void ShowInfoView();
    void CountWords();
    void AddStatementCommands();
    void MergeIntoEditor(const std::string& editedCell, const std::string& sentence);
    // Whether the editor is open on a report text, opening it on the one last edited if need be.
    bool OpenReportEditor();
    void SaveAsStatement();
    void ShowStatementBank();

    TFrameReportGrid* viewReports_ = nullptr;
    TFrameInformation* information_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QLabel* wordCount_ = nullptr;
    StoredRef editedText_;  // the assessment or comment whose text the editor holds
    StoredRef editedPupil_;
    std::string chosenStatement_;  // for Insert Statement
    bool panelPlaced_ = false;
};

}  // namespace vantaro

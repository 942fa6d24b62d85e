#pragma once

#include <vector>

#include "controllers/data/TFormDataControler.h"

class QComboBox;

namespace vantaro {

class CStored;
class TFrameReportCheckGrid;

// "Check Reports": the slips the report checker finds in the pupils' subject reports and
// comments, on a page that prints like any other, narrowed to a kind of slip and a subject as
// the tool bar chooses. A click on a slip opens the pupil's report with the text in its editor
// and the slip selected; coming back, the page shows the reports as they are now. "Not a slip"
// (on the tool bar and in a slip's menu) dismisses the slip pressed last.
class TFormReportCheck : public TFormDataControler {
    Q_OBJECT

public:
    // Checks the pupils among the objects, spelling with the platform's spelling; without any
    // pupil it tells the user and makes no window.
    static TFormReportCheck* Open(MainWindowCommands& main, const std::vector<CStored*>& objects);

    TFrameReportCheckGrid& CheckGrid() const { return *page_; }

    void ShowCellMenu(int x, int y, const std::string& markup) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    TFormReportCheck(MainWindowCommands& main, const std::vector<CStored*>& pupils);

    void AddChoosers();
    void ShowChosen();
    void UpdateHeadings();
    void RecheckReports();
    void OpenFinding();
    void DismissFinding();

    TFrameReportCheckGrid* page_ = nullptr;
    QComboBox* kinds_ = nullptr;
    QComboBox* headings_ = nullptr;
};

}  // namespace vantaro

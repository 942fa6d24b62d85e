#pragma once

#include <QWidget>

#include <vector>

class QStackedWidget;
class QTabBar;

namespace vantaro {

class CStored;
class GridController;
class TFrameAssessmentNoteEditor;
class TFrameGridAncestor;
class TFramePupilNotes;
class TFramePupilOutcomesGrid;
class TFrameStatements;

// The report window's information panel: a pupil's assessed outcomes, lesson notes and notes, and
// the statements of the teacher's bank for the report, one at a time as the tab strip at the
// bottom chooses, their texts ready to be dragged into a report.
class TFrameInformation : public QWidget {
    Q_OBJECT

public:
    explicit TFrameInformation(QWidget* parent = nullptr);

    // The outcomes and lesson notes show the assessment (a pupil shows their titles for no
    // selection); the notes show the pupil; the statements are for the assessment's subject
    // report, or for a comment on the pupil.
    void Synchronise(CStored* assessment, CStored* pupil);
    // Shows the frame of the selected tab in drag-source mode, each frame run by the controller,
    // and rebuilds it keeping its place when the panel is visible.
    void ShowInfoView(GridController* controller);
    TFrameGridAncestor& CurrentFrame() const;
    // The grid of every tab, in tab order; the statements tab's is its list of statements.
    const std::vector<TFrameGridAncestor*>& Frames() const { return frames_; }
    TFrameStatements& Statements() const { return *statements_; }
    QTabBar& Tabs() const { return *tabs_; }

signals:
    void TabChosen();

private:
    TFramePupilOutcomesGrid* outcomes_ = nullptr;
    TFrameAssessmentNoteEditor* lessonNotes_ = nullptr;
    TFramePupilNotes* pupilNotes_ = nullptr;
    TFrameStatements* statements_ = nullptr;
    std::vector<TFrameGridAncestor*> frames_;
    QStackedWidget* stack_ = nullptr;
    QTabBar* tabs_ = nullptr;
};

}  // namespace vantaro

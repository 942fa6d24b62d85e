/*
 * Shows four grid pages in a stack, with a tab bar beneath that chooses among them. The tab index
 * is also the stack index and the index into frames_. Synchronise hands each page the selected
 * assessment or pupil, and ShowInfoView gives every frame the controller before showing the
 * current tab's page. A tab change itself only emits TabChosen; the stack switches when
 * ShowInfoView is next called.
 */
#include "windows/report/TFrameInformation.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "routines/Words.h"
#include "windows/assessment/TFrameAssessmentNoteEditor.h"
#include "windows/assessment/TFramePupilNotes.h"
#include "windows/assessment/TFramePupilOutcomesGrid.h"
#include "windows/report/TFrameStatements.h"
#include "windows/report/TFrameStatementsGrid.h"

namespace vantaro {

TFrameInformation::TFrameInformation(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    stack_ = new QStackedWidget(this);
    tabs_ = new QTabBar(this);
    // The tabs sit at the bottom edge, below the stack.
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    layout->addWidget(stack_, 1);
    layout->addWidget(tabs_);
    outcomes_ = new TFramePupilOutcomesGrid(stack_);
    lessonNotes_ = new TFrameAssessmentNoteEditor(stack_);
    pupilNotes_ = new TFramePupilNotes(stack_);
    pupilNotes_->SetNoAdd(true);
    statements_ = new TFrameStatements(stack_);
    // frames_ follows tab order. Its statements entry is the inner grid, while the stack holds the
    // TFrameStatements widget around it.
    frames_ = {outcomes_, lessonNotes_, pupilNotes_, &statements_->Grid()};
    // The items' selection is not drawn; the statement picked from the filter box is.
    for (TFrameGridAncestor* frame : frames_) frame->SetShowSelection(frame == &statements_->Grid());
    // The tabs read as the frames' names without "View": Pupil Outcomes, Lesson Notes, Pupil
    // Notes, Statements.
    for (const char* name : {"ViewPupilOutcomes", "ViewLessonNotes", "ViewPupilNotes", "ViewStatements"})
        tabs_->addTab(QString::fromLatin1(ClassWords(std::string_view(name).substr(3))));
    // Same order as frames_ and the tabs, so one index serves all three.
    const std::vector<QWidget*> pages{outcomes_, lessonNotes_, pupilNotes_, statements_};
    for (QWidget* page : pages) stack_->addWidget(page);
    // The stack is not switched here; ShowInfoView reads tabs_->currentIndex() for that.
    connect(tabs_, &QTabBar::currentChanged, this, [this] { emit TabChosen(); });
}

void TFrameInformation::Synchronise(CStored* assessment, CStored* pupil) {
    outcomes_->SetObject(assessment);
    lessonNotes_->SetObject(assessment);
    pupilNotes_->SetObject(pupil);
    // The statements get the assessment only when it is set and differs from the pupil. If both
    // are the same object, they get null, meaning a comment on the pupil.
    statements_->SetReport(assessment && assessment != pupil ? assessment : nullptr, pupil);
}

TFrameGridAncestor& TFrameInformation::CurrentFrame() const {
    // currentIndex() is -1 while no tab is current, which is clamped to the first frame.
    return *frames_[static_cast<std::size_t>(std::max(tabs_->currentIndex(), 0))];
}

void TFrameInformation::ShowInfoView(GridController* controller) {
    // Makes sure a tab is current, so the stack index set below is never -1.
    if (tabs_->currentIndex() < 0) tabs_->setCurrentIndex(0);
    for (TFrameGridAncestor* frame : frames_) frame->SetController(controller);
    TFrameGridAncestor& current = CurrentFrame();
    // Only the frame now shown is put into drag-source mode here.
    current.SetDragSourceMode(true);
    stack_->setCurrentIndex(tabs_->currentIndex());
    // A hidden panel is not rebuilt.
    if (isVisible()) current.Refresh(1);
}

}  // namespace vantaro

/*
 * Holds two note editors, one for a pupil's notes and one for an assessment's notes, and runs one
 * of them at a time through RunPage. Each Show method returns what RunPage returns.
 */
#include "windows/notes/TFormNotesControler.h"

#include <QMenu>

#include "routines/IdentifierCaption.h"
#include "windows/assessment/TFrameAssessmentNoteEditor.h"
#include "windows/assessment/TFramePupilNotes.h"

namespace vantaro {

TFormNotesControler::TFormNotesControler(QWidget* parent)
    : TFormPageControler("TFormNotesControler", QSize(560, 480), parent) {
    viewPupilNoteEditor_ = new TFramePupilNotes(this);
    viewAssessmentNoteEditor_ = new TFrameAssessmentNoteEditor(this);
    AddPage(viewPupilNoteEditor_);
    AddPage(viewAssessmentNoteEditor_);
}

bool TFormNotesControler::ShowPupilNotes(CStored* pupil, QWidget* owner) {
    return RunPage(*viewPupilNoteEditor_, pupil, IdentifierCaption("PUPIL_NOTES"), owner);
}

bool TFormNotesControler::ShowLessonNotes(CStored* assessment, CStored* lessonPlan, QWidget* owner) {
    // The lesson plan is set before RunPage, so the editor already has it when the page opens.
    viewAssessmentNoteEditor_->SetFixedLessonPlan(lessonPlan);
    return RunPage(*viewAssessmentNoteEditor_, assessment, IdentifierCaption("LESSON_NOTES"), owner);
}

void TFormNotesControler::ShowCellMenu(int x, int y, const std::string& markup) {
    TFormControlerAncestor::ShowCellMenu(x, y, markup);
    if (!CurrentTarget()) return;
    // On any targeted cell, Properties is hidden and Delete is shown before the menu pops up at
    // the click point. A click with no target shows no menu.
    PopupItemProperties()->setVisible(false);
    PopupItemDelete()->setVisible(true);
    PopupMenu().popup(QPoint(x, y));
}

}  // namespace vantaro

/*
 * Opens the data window over a set of assessments. Open keeps only the assessments among the
 * objects and refuses an empty set. The constructor adds the staff chooser and Export Marks
 * actions, and CreateViews builds six views: five on the assessments and one on their distinct
 * pupils. Target staff is changed by selecting a range in the target view and choosing staff; the
 * chosen ids are written into each selected cell's association, then the window refreshes once.
 * The cell menu is trimmed for the target and outcome views.
 */
#include "windows/assessment/TFormAssessmentData.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "controllers/actions/ActionSupport.h"
#include "controllers/selection/TFormSelectionControler.h"
#include "domain/Assessments.h"
#include "domain/Periods.h"
#include "domain/PlanItems.h"
#include "domain/StoredAccess.h"
#include "grid/CellText.h"
#include "grid/markup/CellReaders.h"
#include "routines/IdentifierCaption.h"
#include "routines/Platform.h"
#include "windows/DataWindowCaption.h"
#include "windows/ExportMarksCommand.h"
#include "windows/assessment/TFrameAssessmentNoteEditor.h"
#include "windows/assessment/TFramePupilNotes.h"
#include "windows/assessment/TFramePupilOutcomesGrid.h"
#include "windows/assessment/TFramePupilProgressGrid.h"
#include "windows/assessment/TFrameTargetListingGrid.h"

namespace vantaro {
namespace {

constexpr int kSelectImage = 7;

// The distinct pupils of the assessments, in the order they first appear.
std::vector<CStored*> PupilsOf(const std::vector<CStored*>& assessments) {
    std::vector<CStored*> pupils;
    for (const CStored* assessment : assessments) {
        CStored* pupil = assessment->GetRelation("PUPIL");
        // A linear search keeps the first-seen order; an assessment with no pupil adds nothing.
        if (pupil && std::find(pupils.begin(), pupils.end(), pupil) == pupils.end())
            pupils.push_back(pupil);
    }
    return pupils;
}

}  // namespace

TFormAssessmentData* TFormAssessmentData::Open(MainWindowCommands& main,
                                               const std::vector<CStored*>& objects) {
    std::vector<CStored*> assessments;
    for (CStored* object : objects)
        if (dynamic_cast<CAssessment*>(object)) assessments.push_back(object);
    // With no assessments no window is made, and the caller gets null after the message.
    if (assessments.empty()) {
        Platform::Prompts().Ask("Missing Assessments",
                                "There Are No Assessments to show, This window will now close.",
                                MessageButtons::Close);
        return nullptr;
    }
    return new TFormAssessmentData(main, assessments);
}

TFormAssessmentData::TFormAssessmentData(MainWindowCommands& main,
                                         const std::vector<CStored*>& assessments)
    : TFormDataControler("TFormAssessmentData", main) {
    // The caption names the subjects, as DataWindowCaption builds it, or gives the one
    // assessment's own text.
    SetCaption(FromStoredText(DataWindowCaption(assessments, "Assessments")));
    AddAction("ActionSelectTargetStaff", "Select Target Staff...", kSelectImage, {},
              [this] { ActionSelectTargetStaffExecute(); });
    CreateViews(assessments);
    // The marks of the window's subjects and pupils.
    QAction* exportMarks = AddAction("ActionExportMarks", "Export Marks...", -1, {}, [this] {
        // Ends the edit first, so what was being typed is in the store before the marks are read.
        if (CurrentView()) CurrentView()->EndEdit();
        const auto* year = dynamic_cast<const CYear*>(RootYear());
        // With no year at the root there is nothing to export, and nothing is said.
        if (!year) return;
        MarksChoice choice;
        // One subject and one pupil per assessment of the progress view, in its order, so the two
        // lists stay the same length.
        for (const CStored* assessment : viewProgress_->ObjectList()) {
            choice.subjects.push_back(assessment->GetRelation("SUBJECT"));
            choice.pupils.push_back(assessment->GetRelation("PUPIL"));
        }
        ExportMarksCommand(Main(), *year, choice, this);
    });
    FileMenu().insertAction(FindAction("ACTIONPRINT"), exportMarks);
    // front() needs a non-empty list, which Open ensures by refusing an empty one.
    SetCurrentTarget(assessments.front());
}

void TFormAssessmentData::CreateViews(const std::vector<CStored*>& assessments) {
    viewOutcomes_ = new TFramePupilOutcomesGrid(this);
    viewAssessmentNotes_ = new TFrameAssessmentNoteEditor(this);
    viewTargets_ = new TFrameTargetListingGrid(this);
    viewPupilNotes_ = new TFramePupilNotes(this);
    viewProgress_ = new TFramePupilProgressGrid(this);
    viewClassProgress_ = new TFrameClassProgressGrid(this);
    // Five views take the assessments themselves; the pupil notes view takes each pupil once.
    viewProgress_->SetObjectList(assessments);
    viewClassProgress_->SetObjectList(assessments);
    viewOutcomes_->SetObjectList(assessments);
    viewAssessmentNotes_->SetObjectList(assessments);
    viewTargets_->SetObjectList(assessments);
    viewPupilNotes_->SetObjectList(PupilsOf(assessments));
    AddView(viewOutcomes_, "ActionViewAssessedOutcomes", "Assessed Outcomes");
    AddView(viewAssessmentNotes_, "ActionViewLessonNotes", "Lesson Notes");
    AddView(viewTargets_, "ActionViewTargetSetting", "Target Setting");
    AddView(viewPupilNotes_, "ActionViewPupilNotes", "Pupil Notes");
    AddView(viewProgress_, "ActionViewProgress", "Progress");
    AddView(viewClassProgress_, "ActionViewClassProgress", "Class Progress");
    SetupViews();
    // SelectedStaffCells reads from the range selected in the target view.
    viewTargets_->SetRangeSelect(true);
    viewTargets_->SetShowSelection(true);
    ActionView(FindAction("ACTIONVIEWASSESSEDOUTCOMES"));
}

void TFormAssessmentData::showEvent(QShowEvent* event) {
    TFormDataControler::showEvent(event);
    // Done on each show, after the base class has handled it.
    FindAction("ACTIONFORMCLOSE")->setText(QString::fromLatin1(IdentifierCaption("ASSESSMENTS")));
}

// The staff cells are taken before the chooser runs and the view is rebuilt once afterwards, so
// every cell of the range is seen as it was selected.
void TFormAssessmentData::ActionSelectTargetStaffExecute() {
    const std::vector<StaffCell> cells = SelectedStaffCells();
    // With nothing usable selected, the user is told and nothing changes.
    if (cells.empty()) {
        Platform::Prompts().Ask("There Are Not Items Selected",
                                "Please select a range of Pupils and Outcomes to change",
                                MessageButtons::Close);
        return;
    }
    TFormSelectionControler chooser;
    chooser.AddLevel(RootYear(), "SELECT_STAFF", "ActionNewStaff", "STAFF", "STAFF");
    // A cancelled chooser changes nothing.
    if (!chooser.Execute(true, false, true, this)) return;
    const std::string staff = chooser.ChosenIds();
    // Every cell gets the same chosen ids; a cell whose assessment Get() returns null is skipped.
    for (const StaffCell& cell : cells)
        if (CStored* assessment = cell.assessment.Get())
            assessment->SetAssociationIDs(cell.association, staff);
    RefreshAfterChange();
}

// Column by column, top to bottom: the cells of the target view's selection that name the staff
// of an assessment's grading.
std::vector<TFormAssessmentData::StaffCell> TFormAssessmentData::SelectedStaffCells() const {
    std::vector<StaffCell> cells;
    const QRect selection = viewTargets_->Selection();
    // Both ends of the selection are inclusive: two columns by three rows gives up to six cells.
    for (int column = selection.left(); column <= selection.right(); ++column) {
        for (int row = selection.top(); row <= selection.bottom(); ++row) {
            const std::string& markup = viewTargets_->Cell(column, row);
            auto* assessment = dynamic_cast<CAssessment*>(CellTarget(markup, Factory()));
            const std::string_view association =
                TFrameTargetListingGrid::StaffAssociationOf(CellValue(markup, cell::kParameter));
            // Cells that name no assessment, or whose parameter names no staff association, are
            // left out.
            if (assessment && !association.empty())
                cells.push_back({StoredRef(assessment), association});
        }
    }
    return cells;
}

void TFormAssessmentData::ShowCellMenu(int x, int y, const std::string& markup) {
    TFormDataControler::ShowCellMenu(x, y, markup);
    const CStored* target = CurrentTarget();
    // Without a current target the menu is not shown at all.
    if (!target) return;
    // In the target and outcome views nothing can be deleted, and Properties is offered only for
    // an outcome in the outcome view.
    if (CurrentView() == viewTargets_ || CurrentView() == viewOutcomes_) {
        PopupItemDelete()->setVisible(false);
        PopupItemProperties()->setVisible(CurrentView() == viewOutcomes_ &&
                                          Is<COutcome>(target));
    }
    PopupMenu().popup(QPoint(x, y));
}

}  // namespace vantaro

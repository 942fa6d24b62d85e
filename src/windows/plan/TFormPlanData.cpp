/*
 * Creates and runs the plan window. Open keeps only plans of one class and builds the window. Its
 * constructor creates the three grid views, gives each the same plan list, registers the actions,
 * builds the menus from them and shows the plan view. Each handler takes the current cell's target
 * and source to find the objective, assessment or lesson plan it acts on, changes the stored
 * objects and then calls RefreshAfterChange.
 */
#include "windows/plan/TFormPlanData.h"

#include <QAction>
#include <QMenu>

#include "controllers/actions/ActionSupport.h"
#include "controllers/selection/TFormSelectionControler.h"
#include "domain/Assessments.h"
#include "domain/PlanItems.h"
#include "domain/PupilRecords.h"
#include "domain/Plans.h"
#include "factory/CFactory.h"
#include "grid/CellText.h"
#include "routines/IdentifierCaption.h"
#include "routines/Platform.h"
#include "windows/DataWindowCaption.h"
#include "windows/calendar/PlanCalendarCommands.h"
#include "windows/notes/TFormNotesControler.h"
#include "windows/sets/TFormSetManager.h"
#include "windows/plan/TFrameEvaluationGrid.h"
#include "windows/plan/TFrameOutcomesGrid.h"
#include "windows/plan/TFramePlanGrid.h"

namespace vantaro {

TFormPlanData* TFormPlanData::Open(MainWindowCommands& main, const std::vector<CStored*>& objects) {
    std::vector<CStored*> plans;
    for (CStored* object : objects) {
        // Objects that are not plans are skipped. The first plan fixes the class, and later plans
        // of any other class are dropped.
        if (!dynamic_cast<CPlan*>(object)) continue;
        if (plans.empty() || object->ClassName() == plans.front()->ClassName()) plans.push_back(object);
    }
    if (plans.empty()) {
        Platform::Prompts().Ask("Missing Plans", "There Are No Plans To Open, This window will now close.",
                                MessageButtons::Close);
        // A null result means no window was made; the user has already been told.
        return nullptr;
    }
    return new TFormPlanData(main, plans);
}

TFormPlanData::TFormPlanData(MainWindowCommands& main, const std::vector<CStored*>& plans)
    : TFormDataControler("TFormPlanData", main) {
    planGrid_ = new TFramePlanGrid(this);
    outcomesGrid_ = new TFrameOutcomesGrid(this);
    evaluationGrid_ = new TFrameEvaluationGrid(this);
    AddView(planGrid_, "ActionViewPlan", "Plan");
    AddView(outcomesGrid_, "ActionViewOutcomes", "Outcomes");
    AddView(evaluationGrid_, "ActionViewEvaluation", "Evaluation");
    // This runs after all three AddView calls.
    SetupViews();
    // Only the outcomes view gets range selection; the achievement commands act on that range.
    outcomesGrid_->SetRangeSelect(true);
    outcomesGrid_->SetShowSelection(true);
    // Every view shows the same list in the same order.
    for (TFrameGridAncestor* view : Views()) view->SetObjectList(plans);
    RefreshCaption();
    // Actions are added before CreateMenus, which looks them up by their upper-case names.
    AddPlanActions();
    CreateMenus();
    ActionView(FindAction("ACTIONVIEWPLAN"));
}

void TFormPlanData::RefreshCaption() {
    const std::vector<CStored*> plans = planGrid_->ObjectList();
    // With an empty list the caption is left as it was.
    if (!plans.empty()) SetCaption(FromStoredText(DataWindowCaption(plans, "Plans")));
}

void TFormPlanData::AddPlanActions() {
    SetHandler("ActionChooseObjectiveCategory", [this] { ChooseObjectiveCategory(); });
    // Scores 1 and 0 are mapped to the outcome's nearest capabilities, the highest and lowest on
    // its scale.
    AddAction("ActionChooseHighestCapability", "Highest Capability", -1, {}, [this] { SetAchievementsToScore(1); });
    AddAction("ActionChooseLowestCapability", "Lowest Capability", -1, {}, [this] { SetAchievementsToScore(0); });
    AddAction("ActionChooseDeleteCapability", "Delete Capability", -1, {}, [this] { RemoveAchievements(); });
    AddAction("ActionShowAssessmentNotes", "Lesson Notes...", -1, {}, [this] { ShowLessonNotes(); });
    OpenSetManagerFrom(*this);
    AddAction("ActionFormDeleteAssessmentNotes", "Delete Assessment Notes", -1, {}, [this] { DeleteLessonNotes(); });
    // A calendar change can move a plan's day, which other windows also show, so every window is
    // refreshed.
    AddPlanCalendarActions(*this, [this] { Main().RefreshAllWindows(); });
}

void TFormPlanData::showEvent(QShowEvent* event) {
    TFormDataControler::showEvent(event);
    // This runs on every show, after the base class has run, so the close action keeps this label.
    FindAction("ACTIONFORMCLOSE")->setText(QString::fromLatin1(IdentifierCaption("PLANNING")));
}

void TFormPlanData::ChooseObjectiveCategory() {
    auto* objective = dynamic_cast<CObjective*>(CurrentTarget());
    if (!objective) return;
    // The objective is held by reference through the modal chooser, and if it has gone by the time
    // the chooser closes, nothing is changed.
    const StoredRef kept(objective);
    TFormSelectionControler chooser;
    chooser.AddLevel(RootYear(), "SELECT_AN_OBJECTIVE_CATEGORY", "ActionNewObjectiveCategory",
                     "OBJECTIVE_CATEGORIES", "OBJECTIVE_CATEGORIES");
    // The chooser opens on the objective's current category.
    chooser.SetInitialChoice(objective->PropertyContentByName("RELATION", "OBJECTIVE_CATEGORY"));
    if (!chooser.Execute(false, false, true, this) || !kept.Get()) return;
    objective->SetRelation("OBJECTIVE_CATEGORY", chooser.ChosenObject());
    RefreshAfterChange();
}

void TFormPlanData::ShowLessonNotes() {
    auto* assessment = dynamic_cast<CAssessment*>(CurrentTarget());
    auto* plan = dynamic_cast<CLessonPlan*>(CurrentSource());
    if (!assessment || !plan) return;
    TFormNotesControler notes;
    if (notes.ShowLessonNotes(assessment, plan, this)) RefreshAfterChange();
}

// Lesson notes go to the trash without a question: the trash can gives them back.
void TFormPlanData::DeleteLessonNotes() {
    auto* assessment = dynamic_cast<CAssessment*>(CurrentTarget());
    CStored* plan = CurrentSource();
    if (!assessment || !plan) return;
    CFactory* factory = assessment->GetFactory();
    // Only visible notes written for this plan go to the trash; the assessment's notes on other
    // lessons stay.
    for (CStored* note : assessment->AssociationItems("NOTES"))
        if (factory && !factory->IsHidden(note) && note->GetRelation("LESSON_PLAN") == plan) factory->MoveToTrash(note);
    RefreshAfterChange();
}

void TFormPlanData::AddLessonNote(CStored* category) {
    auto* assessment = dynamic_cast<CAssessment*>(CurrentTarget());
    auto* plan = dynamic_cast<CLessonPlan*>(CurrentSource());
    // A note needs an assessment target, a lesson plan source and a category; without any of them
    // nothing is created.
    if (!assessment || !plan || !category) return;
    assessment->NewNote(plan)->SetRelation("NOTE_CATEGORY", category);
    RefreshAfterChange();
}

}  // namespace vantaro

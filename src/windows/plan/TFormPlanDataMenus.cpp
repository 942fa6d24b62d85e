// The plan window's cell menus and the achievement commands over the outcomes view's range.

#include <QAction>
#include <QMenu>

#include "controllers/actions/ActionSupport.h"
#include "controllers/history/CommandSteps.h"
#include "domain/Aptitudes.h"
#include "domain/Assessments.h"
#include "domain/PlanItems.h"
#include "domain/Plans.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "domain/Summaries.h"
#include "grid/CellText.h"
#include "grid/GridErrors.h"
#include "grid/markup/CellReaders.h"
#include "routines/NumberText.h"
#include "routines/Platform.h"
#include "windows/plan/PlanPages.h"
#include "windows/plan/TFormPlanData.h"
#include "windows/plan/TFrameEvaluationGrid.h"
#include "windows/plan/TFrameOutcomesGrid.h"
#include "windows/plan/TFramePlanGrid.h"

namespace vantaro {
namespace {

// Scores from 0 to 1 inclusive are achievements; any other value, such as -1 or 1.2, removes the
// achievement instead.
bool IsScore(double score) { return score >= 0 && score <= 1; }

}  // namespace

void TFormPlanData::CreateMenus() {
    // These entries are added to the general popup once; ShowCellMenu shows them for plan and
    // subject targets.
    for (const char* name : {"ACTIONADDOBJECTIVE", "ACTIONADDACTIVITY", "ACTIONADDOUTCOME", "ACTIONSHOWSETS"})
        PopupMenu().addAction(FindAction(name));

    outcomesMenu_ = new QMenu(this);
    outcomesMenu_->setObjectName(QStringLiteral("PopupMenuOutcomes"));
    for (const char* name :
         {"ACTIONCHOOSEHIGHESTCAPABILITY", "ACTIONCHOOSELOWESTCAPABILITY", "ACTIONCHOOSEDELETECAPABILITY"})
        outcomesMenu_->addAction(FindAction(name));
    // The entries above the separator are fixed; those below it are rebuilt on each opening and
    // tracked in capabilityEntries_.
    outcomesMenu_->addSeparator();

    lessonNotesMenu_ = new QMenu(this);
    lessonNotesMenu_->setObjectName(QStringLiteral("PopupMenuLessonNotes"));
    QAction* notes = FindAction("ACTIONSHOWASSESSMENTNOTES");
    lessonNotesMenu_->addAction(notes);
    // The default entry opens the lesson notes.
    lessonNotesMenu_->setDefaultAction(notes);
    QAction* deleteNotes = lessonNotesMenu_->addAction(QStringLiteral("Delete Lesson Notes"));
    // The entry carries its own label and runs the registered delete action through RunAction.
    connect(deleteNotes, &QAction::triggered, this, [this] { RunAction(FindAction("ACTIONFORMDELETEASSESSMENTNOTES")); });
    // Note categories are added below this separator each time the menu opens.
    lessonNotesMenu_->addSeparator();
}

void TFormPlanData::ShowCellMenu(int x, int y, const std::string& markup) {
    // The base class prepares the general menu first, and the steps below adjust it.
    TFormControlerAncestor::ShowCellMenu(x, y, markup);
    CStored* target = CurrentTarget();
    // With no target, only the base class's handling takes place and no popup is opened here.
    if (!target) return;
    CStored* source = CurrentSource();
    // Plans and assessments cannot be deleted from this menu.
    if (dynamic_cast<CPlan*>(target) || Is<CAssessment>(target)) PopupItemDelete()->setVisible(false);
    // A lesson plan follows the calendar from any view: its day can be lost, or it can move.
    if (Is<CLessonPlan>(target))
        ShowMenuEntries({"ACTIONLOSETHISDAY", "ACTIONLOSETHISLESSON", "ACTIONMOVELESSONPLANTO"});
    const TFrameGridAncestor* view = CurrentView();
    if (view == evaluationGrid_) {
        PopupItemDelete()->setVisible(false);
        PopupItemProperties()->setVisible(Is<COutcome>(target));
    } else if (view == planGrid_) {
        PopupItemProperties()->setVisible(false);
        if (dynamic_cast<CPlan*>(target)) ShowMenuEntries({"ACTIONADDOBJECTIVE", "ACTIONADDACTIVITY", "ACTIONADDOUTCOME"});
    } else if (view == outcomesGrid_) {
        // Achievement cells (outcome target, assessment source) and notes cells (assessment
        // target, lesson plan source) open their own menus, and returning here skips the general
        // popup.
        if (Is<COutcome>(target) && Is<CAssessment>(source)) return OpenOutcomesMenu(QPoint(x, y));
        if (Is<CAssessment>(target) && Is<CLessonPlan>(source)) return OpenLessonNotesMenu(QPoint(x, y));
        if (Is<CSubject>(target)) {
            ShowMenuEntries({"ACTIONSHOWSETS"});
            PopupItemProperties()->setVisible(false);
            PopupItemDelete()->setVisible(false);
        }
        // The heading cells of aptitudes and outcomes in this view offer no delete.
        if (Is<CAptitude>(target) || Is<COutcome>(target)) PopupItemDelete()->setVisible(false);
    }
    PopupMenu().popup(QPoint(x, y));
}

void TFormPlanData::ClearGeneratedEntries(QMenu& menu, std::vector<QAction*>& entries) {
    for (QAction* entry : entries) {
        menu.removeAction(entry);
        // deleteLater puts off each entry's deletion to the event loop instead of destroying it at
        // once.
        entry->deleteLater();
    }
    entries.clear();
}

// The capabilities of the outcome's aptitude, offered when one column of pupils is selected.
// Each entry sets the capability itself, so capabilities whose scores are close stay apart.
void TFormPlanData::OpenOutcomesMenu(const QPoint& at) {
    // The old entries are cleared before the aptitude check, so a menu that returns early never
    // shows stale capabilities.
    ClearGeneratedEntries(*outcomesMenu_, capabilityEntries_);
    // ShowCellMenu opens this menu only when the target is an outcome, so CurrentTarget is not
    // null here.
    const auto* aptitude = RelationAs<CAptitude>(*CurrentTarget(), "APTITUDE");
    if (!aptitude) {
        Platform::Prompts().Ask("Outcome Aptitude Missing",
                                "This outcome has no scale (aptitude) to measure the pupils on. Choose one in the Plan "
                                "view: click the outcome's heading, choose a scale and press OK; then set the "
                                "achievements here.",
                                MessageButtons::Close);
        return;
    }
    // A single selected column is a single outcome. A wider range can span outcomes on different
    // scales, so it offers only the fixed highest, lowest and delete entries.
    if (outcomesGrid_->Selection().width() == 1) {
        for (CCapability* capability : MembersAs<CCapability>(*aptitude, "CAPABILITIES")) {
            QAction* entry = outcomesMenu_->addAction(FromStoredText(capability->DisplayText()));
            // The capability is held by reference, so if it is deleted before the click,
            // SetAchievementsTo receives null and does nothing.
            connect(entry, &QAction::triggered, this, [this, kept = StoredRef(capability)] {
                // The whole range change becomes one history step, and errors are reported inside
                // it.
                RunAsStep("Set Achievements",
                          [&] { ReportErrors([&] { SetAchievementsTo(dynamic_cast<CCapability*>(kept.Get())); }); });
            });
            capabilityEntries_.push_back(entry);
        }
    }
    outcomesMenu_->popup(at);
}

void TFormPlanData::OpenLessonNotesMenu(const QPoint& at) {
    ClearGeneratedEntries(*lessonNotesMenu_, categoryEntries_);
    if (const CStored* year = RootYear()) {
        for (CStored* category : year->AssociationItems("NOTE_CATEGORIES")) {
            QAction* entry = lessonNotesMenu_->addAction(FromStoredText(category->DisplayText()));
            connect(entry, &QAction::triggered, this, [this, kept = StoredRef(category)] {
                // A category deleted before the click arrives as null, and AddLessonNote then does
                // nothing.
                RunAsStep("Add Lesson Note", [&] { ReportErrors([&] { AddLessonNote(kept.Get()); }); });
            });
            categoryEntries_.push_back(entry);
        }
    }
    lessonNotesMenu_->popup(at);
}

void TFormPlanData::SetAchievementsToScore(double score) {
    ChangeAchievements([score](COutcome& outcome, CAssessment& assessment) {
        if (!IsScore(score)) outcome.RemoveLink("ACHIEVEMENTS", &assessment);
        else outcome.SetLink("ACHIEVEMENTS", &assessment, NearestCapability(outcome, score));
    });
}

// A capability scored outside 0 to 1 stands for no achievement.
void TFormPlanData::SetAchievementsTo(CCapability* capability) {
    if (!capability) return;
    // The score test runs once, not once for each cell.
    const bool scored = IsScore(capability->Score());
    ChangeAchievements([capability, scored](COutcome& outcome, CAssessment& assessment) {
        if (!scored) outcome.RemoveLink("ACHIEVEMENTS", &assessment);
        else outcome.SetLink("ACHIEVEMENTS", &assessment, capability);
    });
}

void TFormPlanData::RemoveAchievements() {
    ChangeAchievements([](COutcome& outcome, CAssessment& assessment) { outcome.RemoveLink("ACHIEVEMENTS", &assessment); });
}

// The achievement cells of the selected rectangle, column by column and top to bottom, are
// collected first and changed after, so the page is rebuilt once, keeping its place.
void TFormPlanData::ChangeAchievements(const std::function<void(COutcome&, CAssessment&)>& change) {
    // A pending cell edit is committed before the selected cells are read.
    outcomesGrid_->CommitEdit();
    std::vector<std::pair<StoredRef, StoredRef>> cells;
    const QRect range = outcomesGrid_->Selection();
    // For a selection of columns 2 to 3 and rows 5 to 6, the cells are read in the order (2,5),
    // (2,6), (3,5), (3,6). Cells without an outcome target and an assessment source, such as
    // headings and notes, are left out.
    for (int column = range.left(); column <= range.right(); ++column)
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const std::string& markup = outcomesGrid_->Cell(column, row);
            auto* outcome = dynamic_cast<COutcome*>(CellTarget(markup));
            auto* assessment = dynamic_cast<CAssessment*>(CellSource(markup));
            if (outcome && assessment) cells.emplace_back(StoredRef(outcome), StoredRef(assessment));
        }
    // A selection with no achievement cells changes nothing and tells the user so.
    if (cells.empty()) {
        Platform::Prompts().Ask("There Are Not Items Selected", "Please select a range of Pupils and Outcomes to change",
                                MessageButtons::Close);
        return;
    }
    // Each reference is checked again before the change; the static casts hold because only
    // objects that passed the dynamic casts were stored.
    for (const auto& [outcome, assessment] : cells)
        if (outcome.Get() && assessment.Get())
            change(*static_cast<COutcome*>(outcome.Get()), *static_cast<CAssessment*>(assessment.Get()));
    // The view is rebuilt once, after every cell has changed.
    outcomesGrid_->Refresh(1);
}

}  // namespace vantaro

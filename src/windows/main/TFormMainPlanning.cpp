// The main window's planning commands: the timetable page's ticks and its second week, the
// planning organiser's switch that shows every lesson, the commands that move lesson plans along
// the calendar, and lesson plans dropped on a lesson.

#include <QAction>

#include "domain/PlanBumping.h"
#include "domain/Plans.h"
#include "domain/Periods.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "domain/TeachingTimetable.h"
#include "domain/UnscheduledPlans.h"
#include "grid/markup/CellReaders.h"
#include "routines/Platform.h"
#include "windows/calendar/PlanCalendarCommands.h"
#include "windows/main/TFormMain.h"
#include "windows/organisers/TFramePlanningOverviewGrid.h"

namespace vantaro {

// Registers the lesson-plan calendar commands, which call AfterObjectsChanged when they finish so
// that every data window finds its objects again. It then adds the timetable tick, the week B
// switch and the show-all view option.
void TFormMain::CreatePlanningActions() {
    AddPlanCalendarActions(*this, [this] { AfterObjectsChanged(); });
    AddAction("ActionToggleTimetable", "Change Timetable", -1, {}, [this] {
        auto* day = dynamic_cast<CTeachingDay*>(CurrentTarget());
        CStored* item = CurrentSource();
        // The tick works only when the target is a teaching day and the source is a subject or a
        // set. Any other pairing does nothing.
        if (!day || !(Is<CSubject>(item) || Is<CSet>(item))) return;
        // Flips the current state: an item named on the day is taken off it, and one not named is
        // put on.
        SetTaught(*day, *item, !IsNamedOn(*day, *item));
        RefreshAfterChange();
    });
    AddAction("ActionTwoWeekTimetable", "Two-Week Timetable", -1, {}, [this] {
        CYear* year = CurrentYear();
        if (!year) return;
        const bool twoWeeks = TeachingTimetable(*year).TwoWeeks();
        // Only turning week B off asks first, because week B's timetable is dropped. Answering No
        // returns before anything changes.
        if (twoWeeks && !Platform::Prompts().Ask("Turn Off Week B",
                                                 "Every week then follows week A's timetable, and week B's is dropped. "
                                                 "Would you like to turn week B off",
                                                 MessageButtons::YesNo))
            return;
        SetTwoWeekTimetable(*year, !twoWeeks);
        RefreshAfterChange();
    });
    // A view option, no change to the year.
    QAction* all = AddAction("ActionShowAllLessons", "Show All Lessons", -1, {}, [this] {
        // The view at kPlanningView is taken to be the planning organiser.
        auto& planning = static_cast<TFramePlanningOverviewGrid&>(*Views().at(kPlanningView));
        planning.SetShowAllLessons(!planning.ShowAllLessons());
        // The menu tick is set from the grid's state after the flip, so the tick always follows
        // the grid.
        FindAction("ACTIONSHOWALLLESSONS")->setChecked(planning.ShowAllLessons());
        // The year is unchanged, so the window is refreshed only while the planning grid is the
        // current view.
        if (CurrentView() == &planning) RefreshAfterChange();
    });
    all->setCheckable(true);
}

void TFormMain::ShowPlanningEntries(const CStored* target, const CStored* source) {
    // Each test adds its own entries, so a target that matches several tests shows all of them.
    if (Is<CYear>(target)) ShowMenuEntries({"ACTIONVIEWTIMETABLE", "ACTIONSHOWALLLESSONS"});
    if (Is<CDay>(target)) ShowMenuEntries({"ACTIONLOSETHISDAY"});
    if (Is<CSubject>(target) && Is<CDay>(source)) ShowMenuEntries({"ACTIONLOSETHISDAY", "ACTIONLOSETHISLESSON"});
    if (const auto* plan = dynamic_cast<const CLessonPlan*>(target)) {
        // A plan still on the unscheduled day has no lesson to lose, so it only offers the move.
        if (!IsUnscheduledDay(plan->GetRelation("DAY"))) ShowMenuEntries({"ACTIONLOSETHISDAY", "ACTIONLOSETHISLESSON"});
        ShowMenuEntries({"ACTIONMOVELESSONPLANTO"});
    }
}

void TFormMain::ShowTimetableEntries(const CStored* target) {
    if (Is<CYear>(target))
        ShowMenuEntries({"ACTIONTWOWEEKTIMETABLE", "ACTIONSELECTTEACHINGDAYS", "ACTIONVIEWPLANNINGOVERVIEW"});
}

void TFormMain::DropOnCell(const std::string& targetCell, const std::string& draggedCell) {
    auto* plan = dynamic_cast<CLessonPlan*>(CellTarget(draggedCell, Factory()));
    CStored* onto = CellTarget(targetCell, Factory());
    CStored* day = CellSource(targetCell, Factory());
    const CSubject* lessonSubject = dynamic_cast<const CSubject*>(onto);
    // A drop onto another plan uses that plan's day and subject as the lesson.
    if (const auto* other = dynamic_cast<const CLessonPlan*>(onto)) {
        day = other->GetRelation("DAY");
        lessonSubject = SubjectOfPlan(*other);
    }
    // A drag that is not a plan, or a cell without a day and a subject, falls back to the
    // ancestor's drop handling.
    if (!plan || !Is<CDay>(day) || !lessonSubject) return TFormControlerAncestor::DropOnCell(targetCell, draggedCell);
    const CSubject* subject = SubjectOfPlan(*plan);
    // A plan with no subject never matches, so the message names "a subject" instead.
    if (lessonSubject != subject) {
        Platform::Prompts().Ask("Another Subject's Lesson",
                                "A plan of " + (subject ? subject->ShortDisplayText() : std::string("a subject")) +
                                    " goes on a lesson of its own subject.",
                                MessageButtons::Close);
        return;
    }
    // The move command reads the plan from the current target and the day from the current source,
    // so both must be set before it runs.
    SetCurrentTarget(plan);
    SetCurrentSource(day);
    RunAction(FindAction("ACTIONMOVELESSONPLANTO"));
}

}  // namespace vantaro

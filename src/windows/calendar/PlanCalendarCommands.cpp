/*
 * Registers three actions on a window, and each handler reads the window's current target, source
 * and view when it runs. The two lose commands resolve the year, the day and the subjects to tick,
 * then go through RunBump. RunBump shows the bump window modally and applies its plan only when
 * the teacher chooses Move. MoveTo takes the source day or asks for a date, settles a clash by
 * asking whether to swap or bump, and moves the plan. Each handler calls refreshAll only after it
 * has changed something; every early return leaves the year as it was.
 */
#include "windows/calendar/PlanCalendarCommands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "controllers/TFormControlerAncestor.h"
#include "controllers/actions/ActionSupport.h"
#include "controllers/messages/TFormDateSelector.h"
#include "domain/Periods.h"
#include "domain/PlanBumping.h"
#include "domain/Plans.h"
#include "domain/SchoolCalendar.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "factory/CFactory.h"
#include "routines/Platform.h"
#include "windows/calendar/TFormBumpPlans.h"
#include "windows/calendar/TFrameBumpGrid.h"

namespace vantaro {
namespace {

// Null when the root is not a CYear; every command then returns without doing anything.
CYear* Year() { return dynamic_cast<CYear*>(RootYear()); }

// The day a command is aimed at: the target or source day, or a lesson plan's day.
CDay* DayOfContext(const TFormControlerAncestor& window) {
    // Checked in order: a target day, then a source day, then the day of a targeted lesson plan,
    // which may itself be null.
    if (auto* day = dynamic_cast<CDay*>(window.CurrentTarget())) return day;
    if (auto* day = dynamic_cast<CDay*>(window.CurrentSource())) return day;
    if (const auto* plan = dynamic_cast<const CLessonPlan*>(window.CurrentTarget()))
        return dynamic_cast<CDay*>(plan->GetRelation("DAY"));
    return nullptr;
}

// The subjects the organiser shows, core subjects first as it sorts them.
std::vector<CSubject*> ShownSubjects(const CYear& year) {
    std::vector<CSubject*> subjects = ShownMembers<CSubject>(year, "SUBJECTS");
    // Transient subjects are dropped; stable_sort keeps the members' own order among subjects with
    // equal sort keys.
    std::erase_if(subjects, [](const CSubject* subject) { return subject->Status() == StoredStatus::Transient; });
    std::stable_sort(subjects.begin(), subjects.end(),
                     [](const CSubject* a, const CSubject* b) { return a->SortKey() < b->SortKey(); });
    return subjects;
}

void RunBump(TFormControlerAncestor& window, CYear& year, CDay& day, const std::vector<CSubject*>& ticked,
             const std::string& title, const std::function<void()>& refreshAll) {
    // Any edit in the current view is ended before the modal window reads the year.
    if (window.CurrentView()) window.CurrentView()->EndEdit();
    TFormBumpPlans bump;
    // All shown subjects are listed and ticked ones start checked; Cancel, Esc or closing returns
    // here with no change.
    if (!bump.Execute(year, day, ShownSubjects(year), ticked, title, &window)) return;
    // The bump applied is the page's final one, reflecting the ticks and direction at the moment
    // Move was pressed.
    ApplyBump(year, bump.Page().Bump());
    refreshAll();
}

void LoseThisDay(TFormControlerAncestor& window, const std::function<void()>& refreshAll) {
    CYear* year = Year();
    CDay* day = DayOfContext(window);
    if (!year || !day) return;
    const SchoolCalendar calendar(*year);
    // A day that the year's calendar does not contain is ignored.
    if (!calendar.Find(day)) return;
    // The ticks start as the subjects taught on that day.
    RunBump(window, *year, *day, SubjectsTaughtThatDay(calendar, *day), "Lose This Day: " + day->DisplayText(),
            refreshAll);
}

void LoseThisLesson(TFormControlerAncestor& window, const std::function<void()>& refreshAll) {
    CYear* year = Year();
    CDay* day = DayOfContext(window);
    CSubject* subject = dynamic_cast<CSubject*>(window.CurrentTarget());
    // A lesson-plan target wins: its subject comes from SubjectOfPlan, while a subject target is
    // used as is.
    if (const auto* plan = dynamic_cast<const CLessonPlan*>(window.CurrentTarget())) subject = SubjectOfPlan(*plan);
    if (!year || !day || !subject || !SchoolCalendar(*year).Find(day)) return;
    RunBump(window, *year, *day, {subject},
            "Lose This Lesson: " + subject->ShortDisplayText() + " on " + day->DisplayText(), refreshAll);
}

// The first day of the year's calendar on the date; null when it has none.
CDay* DayOnDate(const SchoolCalendar& calendar, DateTime date) {
    // Days are compared by DateOf, so the time part of the chosen date is ignored; the first
    // matching day wins.
    for (const CalendarDay& day : calendar.Days())
        if (day.date == DateOf(date)) return day.day;
    return nullptr;
}

void MoveTo(TFormControlerAncestor& window, const std::function<void()>& refreshAll) {
    CYear* year = Year();
    auto* plan = dynamic_cast<CLessonPlan*>(window.CurrentTarget());
    if (!year || !plan) return;
    auto* day = dynamic_cast<CDay*>(window.CurrentSource());
    // No source day means no drop, so the teacher picks a date instead.
    if (!day) {
        if (window.CurrentView()) window.CurrentView()->EndEdit();
        // The plan can be removed while the selector is open, so kept.Get() is checked before the
        // plan is used again.
        const StoredRef kept(plan);
        TFormDateSelector selector;
        const CStored* from = plan->GetRelation("DAY");
        // The selector starts on the plan's current day, or 0 when the plan has no day.
        selector.SetDate(from ? ParseStoredDate(from->GetAttributeValue("START_DATE")) : 0);
        if (!selector.Execute(&window) || !kept.Get()) return;
        day = DayOnDate(SchoolCalendar(*year), selector.Date());
        if (!day) {
            Platform::Prompts().Ask("No Day On That Date",
                                    "The year has no day on " + DateText(selector.Date()) +
                                        ". Choose a day of the year's weeks.",
                                    MessageButtons::Close);
            return;
        }
    }
    // Moving to the day the plan already has changes nothing and skips the refresh.
    if (plan->GetRelation("DAY") == day) return;
    MoveMode mode = MoveMode::Swap;
    // Swap is used unless another plan is in the way; then Yes (First) swaps, No bumps, and Cancel
    // stops.
    if (PlanInTheWay(*plan, *day)) {
        const CSubject* subject = SubjectOfPlan(*plan);
        const Answer answer = Platform::Prompts().AskOrCancel(
            "Day Already Planned",
            (subject ? subject->ShortDisplayText() : std::string("The subject")) + " already has a plan on " +
                day->DisplayText() +
                ".\r\nYes swaps the two plans; No moves that plan and the ones after it a lesson later.",
            MessageButtons::YesNo);
        if (answer == Answer::Cancel) return;
        mode = answer == Answer::First ? MoveMode::Swap : MoveMode::Bump;
    }
    MovePlanTo(*year, *plan, *day, mode);
    refreshAll();
}

}  // namespace

// Each handler holds the window by reference and its own copy of refreshAll.
void AddPlanCalendarActions(TFormControlerAncestor& window, std::function<void()> refreshAll) {
    window.AddAction("ActionLoseThisDay", "Lose This Day...", -1, {},
                     [&window, refreshAll] { LoseThisDay(window, refreshAll); });
    window.AddAction("ActionLoseThisLesson", "Lose This Lesson...", -1, {},
                     [&window, refreshAll] { LoseThisLesson(window, refreshAll); });
    window.AddAction("ActionMoveLessonPlanTo", "Move To...", -1, {},
                     [&window, refreshAll] { MoveTo(window, refreshAll); });
}

}  // namespace vantaro

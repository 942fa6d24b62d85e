#pragma once

// Plans that follow the calendar. When a day is lost (a snow day, a trip), each chosen subject's
// lesson plans from that day on move one teaching slot later, in order; when a day is regained
// they move one slot back. A plan keeps everything it holds: only its DAY changes. Plans pushed
// past a subject's last slot go to its unscheduled plans (UnscheduledPlans.h), which continue
// the subject's slots after the year and come back first when plans move back.
//
// Every plan of the subject from the day on moves from its slot to the next (or previous) one,
// so a slot left empty stays one slot apart from the plans around it. A plan on a day that is no
// slot of its subject (a one-off lesson) stays where it is, unless it is on the lost day itself:
// it then takes the subject's first slot after that day.

#include <vector>

#include "routines/DateTime.h"

namespace vantaro {

class CDay;
class CLessonPlan;
class CMedimumTermPlan;
class CStored;
class CSubject;
class CTerm;
class CYear;
class SchoolCalendar;

enum class BumpDirection { Forward, Back };

struct PlanMove {
    CLessonPlan* plan = nullptr;
    DateTime fromDate = 0;
    bool fromUnscheduled = false;
    CDay* to = nullptr;  // a day of the year; null when the plan goes to the unscheduled plans
    DateTime toDate = 0;  // to's date, or the date the subject's slots reach after the year
};

struct SubjectBump {
    CSubject* subject = nullptr;
    std::vector<PlanMove> moves;
    // Pull back only: the subject's first slot from the day on already holds a plan, so
    // nothing of the subject moves.
    bool blocked = false;
};

// A medium-term plan of a term that lesson plans of its subject leave.
struct SessionLeft {
    CMedimumTermPlan* session = nullptr;
    int plans = 0;
};

// What a bump would do, worked out before anything moves. It refers to the year's objects
// without owning them: apply it before the store changes.
struct PlannedBump {
    BumpDirection direction = BumpDirection::Forward;
    CDay* day = nullptr;
    std::vector<SubjectBump> subjects;
    std::vector<SessionLeft> sessions;

    int MoveCount() const;
    // The moves that take plans past the year's last teaching day.
    std::vector<const PlanMove*> PastTheYear() const;
};

// The subjects the timetable teaches on the day, in the year's order: the teacher's first choice.
std::vector<CSubject*> SubjectsTaughtThatDay(const SchoolCalendar& calendar, const CDay& day);

// Works out the bump of the subjects' plans from the day on. `leftOut` is a plan that takes no
// part (the plan Move To is moving).
PlannedBump PlanBump(const SchoolCalendar& calendar, CDay& day, const std::vector<CSubject*>& subjects,
                     BumpDirection direction, const CLessonPlan* leftOut = nullptr);
// Moves the plans as planned; unscheduled days are made as needed and those left empty deleted.
void ApplyBump(CYear& year, const PlannedBump& bump);

// Move To: the plan goes to the day. When the day holds another plan of its subject, a swap
// gives that plan the moving plan's day; a bump moves that plan and the subject's later ones a
// slot forward first. A plan leaving the unscheduled plans frees its day.
enum class MoveMode { Swap, Bump };
// The other live plan of the plan's subject on the day; null when there is none.
CLessonPlan* PlanInTheWay(const CLessonPlan& plan, const CDay& day);
void MovePlanTo(CYear& year, CLessonPlan& plan, CDay& day, MoveMode mode);

// The subject of a lesson plan: its long-term plan's SUBJECT, or its own.
CSubject* SubjectOfPlan(const CLessonPlan& plan);

}  // namespace vantaro

#pragma once

// A small year planned by the timetable, for the tests of plans that follow the calendar:
//
//   Autumn 1  Mon 3 Sep to Fri 21 Sep 2007, Wednesday 12 Sep removed (a holiday)
//   (the week of 24 Sep is half term: no week)
//   Autumn 2  Mon 1 Oct to Fri 12 Oct 2007
//
// Lessons are planned Monday to Friday. Maths is taught every day, French on Monday, Wednesday
// and Friday, Art twice a week, on Tuesday and Thursday. Every slot has its plan, numbered in
// date order by its EVALUATION ("Maths 1" to "Maths 24", "French 1" to "French 14", "Art 1" to
// "Art 10"), and Maths has a session in each term.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "domain/Lookups.h"
#include "domain/PeriodBuilding.h"
#include "domain/Periods.h"
#include "domain/PlanItems.h"
#include "domain/Plans.h"
#include "domain/SchoolCalendar.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "domain/TeachingTimetable.h"
#include "domain/UnscheduledPlans.h"
#include "factory/CFactory.h"

namespace vantaro::test {

struct PlanningYear {
    CSubject* maths = nullptr;
    CSubject* french = nullptr;
    CSubject* art = nullptr;
    CTerm* autumn1 = nullptr;
    CTerm* autumn2 = nullptr;
    CMedimumTermPlan* mathsAutumn1 = nullptr;

    std::vector<CSubject*> Subjects() const { return {maths, french, art}; }
};

// The year's day on a date ("20070904"); null when it has none.
inline CDay* DayOn(CYear& year, const std::string& date) {
    for (CTerm* term : MembersAs<CTerm>(year, "TERMS"))
        for (CWeek* week : MembersAs<CWeek>(*term, "WEEKS"))
            for (CDay* day : MembersAs<CDay>(*week, "DAYS"))
                if (day->Status() != StoredStatus::Deleted && !IsUnscheduledDay(day) &&
                    day->GetAttributeValue("START_DATE") == date)
                    return day;
    return nullptr;
}

// The live plan whose EVALUATION reads the label ("Maths 3").
inline CLessonPlan* PlanNamed(const PlanningYear& planned, const std::string& label) {
    for (CSubject* subject : planned.Subjects())
        for (CLessonPlan* plan : LiveLessonPlansOf(*subject))
            if (plan->GetAttributeValue("EVALUATION") == label) return plan;
    return nullptr;
}

// Where a plan is: its day's date, or "unscheduled".
inline std::string WhereIs(const CLessonPlan& plan) {
    const CStored* day = plan.GetRelation("DAY");
    if (!day) return "no day";
    return IsUnscheduledDay(day) ? "unscheduled" : day->GetAttributeValue("START_DATE");
}

inline PlanningYear MakePlanningYear(CYear& year) {
    PlanningYear planned;
    for (int weekday = 1; weekday <= 7; ++weekday) SetTeachingDay(year, weekday, weekday <= 5);
    const auto subject = [&year](const char* name, std::vector<int> weekdays) {
        CSubject* made = year.NewSubject();
        made->SetAttributeValue("DESCRIPTION", name);
        for (int weekday : weekdays) SetTaught(*TeachingDayOf(year, weekday, false), *made, true);
        return made;
    };
    planned.maths = subject("Maths", {1, 2, 3, 4, 5});
    planned.french = subject("French", {1, 3, 5});
    planned.art = subject("Art", {2, 4});
    const auto term = [&year](const char* name, const char* start, const char* end) {
        CTerm* made = year.NewTerm();
        made->SetAttributeValue("DESCRIPTION", name);
        made->SetAttributeValue("START_DATE", start);
        made->SetAttributeValue("END_DATE", end);
        BuildWeeks(*made);
        BuildDays(*made, year);
        return made;
    };
    planned.autumn1 = term("Autumn 1", "20070903", "20070921");
    planned.autumn2 = term("Autumn 2", "20071001", "20071012");
    // The holiday: the day and its plans go, as deleting them and saving would take them.
    CDay* holiday = DayOn(year, "20070912");
    CFactory& factory = *year.GetFactory();
    for (CSubject* subject : planned.Subjects())
        if (CLessonPlan* plan = LessonPlanFor(*subject, holiday, false)) factory.MoveToTrash(plan);
    factory.MoveToTrash(holiday);
    factory.EmptyTrash();

    for (CSubject* subject : planned.Subjects()) {
        std::vector<CLessonPlan*> plans = LiveLessonPlansOf(*subject);
        std::sort(plans.begin(), plans.end(), [](const CLessonPlan* a, const CLessonPlan* b) {
            return a->GetRelation("DAY")->GetAttributeValue("START_DATE") <
                   b->GetRelation("DAY")->GetAttributeValue("START_DATE");
        });
        for (std::size_t i = 0; i < plans.size(); ++i) {
            const std::string label = subject->GetAttributeValue("DESCRIPTION") + " " + std::to_string(i + 1);
            plans[i]->SetAttributeValue("EVALUATION", label);
            plans[i]->AssociationItem("OBJECTIVES", 0)->SetAttributeValue("DESCRIPTION", "Aim of " + label);
        }
    }
    CLongTermPlan* mathsPlan = LongTermPlanOf(*planned.maths, false);
    for (CTerm* term : {planned.autumn1, planned.autumn2})
        mathsPlan->NewMedimumTermPlan()->SetRelation("TERM", term);
    planned.mathsAutumn1 = MembersAs<CMedimumTermPlan>(*mathsPlan, "MEDIMUM_TERM_PLANS").front();
    return planned;
}

}  // namespace vantaro::test

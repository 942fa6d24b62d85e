#pragma once

// Lesson plans pushed past the year's last teaching day are never dropped. Each keeps all it
// holds on a day of a term of their own, "Unscheduled Plans", whose dates are not set, so that
// building weeks and days leaves it alone, and which the planning organiser lists apart from the
// year's terms. Its one week (undated too) holds a day for each date the subjects' lessons would
// have had if the year went on: a plan keeps its place in its subject's order, and no two plans
// of a subject share a day, so the integrity check finds no two alike. Days no plan is on are
// deleted, and the term with the last of them.

#include <map>
#include <vector>

#include "routines/DateTime.h"

namespace vantaro {

class CDay;
class CLessonPlan;
class CStored;
class CSubject;
class CTerm;
class CWeek;
class CYear;

// Whether the object is the unscheduled plans' term, or a day of it.
bool IsUnscheduledTerm(const CStored* term);
bool IsUnscheduledDay(const CStored* day);

// The live lesson plans of the subject's live long-term plans, in their order.
std::vector<CLessonPlan*> LiveLessonPlansOf(const CSubject& subject);
// The subject's unscheduled plans in the order they would be taught: by their days' dates.
std::vector<CLessonPlan*> UnscheduledPlansOf(const CSubject& subject);

// The days of the unscheduled plans, found by date and made when missing (with the term and
// its week). Refers to the year; one at a time while plans are moved.
class UnscheduledDays {
public:
    explicit UnscheduledDays(CYear& year);
    CDay* DayOn(DateTime date);
    // Deletes the days no live lesson plan of the year is on, and the term when it has none left.
    void DropEmptyDays();

private:
    CWeek* Week();

    CYear& year_;
    CTerm* term_ = nullptr;
    CWeek* week_ = nullptr;
    std::map<DateTime, CDay*> days_;
};

}  // namespace vantaro

/*
 * Builds the year's teaching calendar once, from its terms. The live, dated days of live weeks of
 * scheduled terms are collected, sorted by date and each given an A or B timetable week. The days
 * of unscheduled terms are only remembered as a set. The weekly turn comes from a sorted list of
 * the Mondays that hold days, which is filled in the same pass that gives each day its week, and
 * WeekOf keeps counting single calendar weeks past the last of them. Slot queries test each day's
 * weekday and week against the TeachingTimetable.
 */
#include "domain/SchoolCalendar.h"

#include <algorithm>
#include <cmath>

#include "domain/Periods.h"
#include "domain/StoredAccess.h"
#include "domain/UnscheduledPlans.h"
#include "routines/Platform.h"

namespace vantaro {

// A day whose START_DATE is not a real date gets 0, and AddDaysOf uses that to leave the day out.
DateTime DayDate(const CStored& day) {
    const DateTime date = ParseStoredDate(day.GetAttributeValue("START_DATE"));
    return IsRealDate(date) ? DateOf(date) : 0;
}

// Shifts DayOfWeek by five modulo seven, so a result of 2 becomes 1 and a result of 1 becomes 7.
int CalendarWeekday(DateTime date) { return (DayOfWeek(date) + 5) % kDaysInWeek + 1; }

DateTime CalendarMonday(DateTime date) { return DateOf(date) - (CalendarWeekday(date) - 1); }

SchoolCalendar::SchoolCalendar(CYear& year) : year_(year), timetable_(year) {
    for (CTerm* term : MembersAs<CTerm>(year, "TERMS")) {
        if (!IsLive(term)) continue;
        if (!IsUnscheduledTerm(term)) {
            AddDaysOf(*term);
            continue;
        }
        for (const CWeek* week : MembersAs<CWeek>(*term, "WEEKS"))
            for (const CDay* day : MembersAs<CDay>(*week, "DAYS")) unscheduled_.insert(day);
    }
    // Days of one date keep the order in which the terms and weeks hold them.
    std::stable_sort(days_.begin(), days_.end(),
                     [](const CalendarDay& a, const CalendarDay& b) { return a.date < b.date; });
    // Each Monday is pushed before WeekOf runs for its day, so the day's own Monday is the list's
    // last entry and lower_bound finds its position. Because the days are in date order, checking
    // only the last entry keeps the list free of repeats.
    for (CalendarDay& day : days_) {
        const DateTime monday = CalendarMonday(day.date);
        if (teachingMondays_.empty() || teachingMondays_.back() != monday) teachingMondays_.push_back(monday);
        day.week = WeekOf(day.date);
        // The position is taken after sorting, so it stays valid. If one day object was added
        // twice, emplace keeps its first position.
        index_.emplace(day.day, static_cast<std::size_t>(&day - days_.data()));
    }
}

void SchoolCalendar::AddDaysOf(CTerm& term) {
    for (CWeek* week : MembersAs<CWeek>(term, "WEEKS")) {
        if (!IsLive(week)) continue;
        for (CDay* day : MembersAs<CDay>(*week, "DAYS")) {
            const DateTime date = DayDate(*day);
            if (IsLive(day) && IsRealDate(date))
                days_.push_back({day, date, CalendarWeekday(date), TimetableWeek::A, &term});
        }
    }
}

const CalendarDay* SchoolCalendar::Find(const CStored* day) const {
    const auto found = index_.find(day);
    return found == index_.end() ? nullptr : &days_[found->second];
}

// Weeks of the year count by the weeks before them that hold days; weeks after the year by the
// calendar weeks since the year's last one.
TimetableWeek SchoolCalendar::WeekOf(DateTime date) const {
    const DateTime monday = CalendarMonday(date);
    std::size_t turn = 0;
    if (!teachingMondays_.empty() && monday > teachingMondays_.back()) {
        // Example: with 38 teaching Mondays and a date whose Monday is 14 days after the last one,
        // weeksAfter is 2 and turn is 39, which gives week B.
        const auto weeksAfter = static_cast<std::size_t>(std::lround((monday - teachingMondays_.back()) / kDaysInWeek));
        turn = teachingMondays_.size() - 1 + weeksAfter;
    } else {
        // Within the year the turn is the Monday's position among the teaching Mondays, so a week
        // without days does not advance it.
        turn = static_cast<std::size_t>(std::lower_bound(teachingMondays_.begin(), teachingMondays_.end(), monday) -
                                        teachingMondays_.begin());
    }
    return turn % 2 == 0 ? TimetableWeek::A : TimetableWeek::B;
}

bool SchoolCalendar::IsSlot(const CalendarDay& day, const CStored& subject) const {
    return timetable_.Included(day.weekday, day.week) && timetable_.Teaches(subject, day.weekday, day.week);
}

std::vector<const CalendarDay*> SchoolCalendar::SlotsOf(const CStored& subject) const {
    std::vector<const CalendarDay*> slots;
    for (const CalendarDay& day : days_)
        if (IsSlot(day, subject)) slots.push_back(&day);
    return slots;
}

std::vector<DateTime> SchoolCalendar::SlotsAfterYear(const CStored& subject, std::size_t count) const {
    // When no included weekday of either week teaches the subject, the loop below accepts every
    // day, so it still ends for any count.
    bool taughtSomewhere = false;
    for (int weekday = 1; weekday <= kDaysInWeek; ++weekday)
        for (const TimetableWeek week : {TimetableWeek::A, TimetableWeek::B})
            taughtSomewhere = taughtSomewhere || (timetable_.Included(weekday, week) &&
                                                  timetable_.Teaches(subject, weekday, week));
    // Counting starts after the last calendar day, or failing that after the year's end date, or
    // failing that after today's date.
    DateTime date = LastDate();
    if (!IsRealDate(date)) {
        const DateTime yearEnd = ParseStoredDate(year_.GetAttributeValue("ACADEMIC_YEAR_END_DATE"));
        date = IsRealDate(yearEnd) ? DateOf(yearEnd) : DateOf(Platform::CurrentClock().Now());
    }
    std::vector<DateTime> slots;
    while (slots.size() < count) {
        date += 1;
        const int weekday = CalendarWeekday(date);
        const TimetableWeek week = WeekOf(date);
        if (!taughtSomewhere || (timetable_.Included(weekday, week) && timetable_.Teaches(subject, weekday, week)))
            slots.push_back(date);
    }
    return slots;
}

}  // namespace vantaro

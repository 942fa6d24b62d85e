#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "domain/TeachingTimetable.h"
#include "routines/DateTime.h"

namespace vantaro {

class CDay;
class CStored;
class CTerm;
class CWeek;
class CYear;

// A day of the year's calendar: a live, dated day of a live week of a live term.
struct CalendarDay {
    CDay* day = nullptr;
    DateTime date = 0;
    int weekday = 0;  // 1 Monday to 7 Sunday
    TimetableWeek week = TimetableWeek::A;
    CTerm* term = nullptr;
};

// The year's days in date order with the timetable week each falls in, and each subject's
// teaching slots: the days on whose weekday the timetable teaches the subject and that are
// included in lesson planning. Days that are not there (holidays, days removed, weekends) are no
// slots. The filter's hidden list plays no part, and the unscheduled plans' days are not part of
// the calendar. Read once; nothing may change the periods or the timetable while one is in use.
//
// Timetable weeks: the first calendar week (Monday to Sunday) that holds a day of the year is
// week A, and the weeks that hold days alternate from there, so a holiday week leaves the turn
// where it was. After the year's last day the weeks alternate one by one.
class SchoolCalendar {
public:
    explicit SchoolCalendar(CYear& year);

    CYear& Year() const { return year_; }
    const TeachingTimetable& Timetable() const { return timetable_; }
    const std::vector<CalendarDay>& Days() const { return days_; }
    // The calendar's entry for a day; null for a day that is not in the calendar.
    const CalendarDay* Find(const CStored* day) const;
    // The year's last date; 0 when it has no days.
    DateTime LastDate() const { return days_.empty() ? 0 : days_.back().date; }

    // Whether the day is one of the unscheduled plans' days (UnscheduledPlans.h).
    bool IsUnscheduled(const CStored* day) const { return unscheduled_.count(day) > 0; }

    // The timetable week of a date (of the year or after it).
    TimetableWeek WeekOf(DateTime date) const;
    bool IsSlot(const CalendarDay& day, const CStored& subject) const;
    // The subject's slots, in date order.
    std::vector<const CalendarDay*> SlotsOf(const CStored& subject) const;
    // The dates of the subject's first `count` slots after the year's last day, as if its weeks
    // went on. A subject the timetable teaches on no included weekday has a slot every day.
    std::vector<DateTime> SlotsAfterYear(const CStored& subject, std::size_t count) const;

private:
    void AddDaysOf(CTerm& term);

    CYear& year_;
    TeachingTimetable timetable_;
    std::vector<CalendarDay> days_;
    std::unordered_map<const CStored*, std::size_t> index_;
    std::unordered_set<const CStored*> unscheduled_;
    std::vector<DateTime> teachingMondays_;  // of the weeks that hold days, in order
};

// A day's START_DATE as a whole day; 0 when it holds no real date.
DateTime DayDate(const CStored& day);
// The weekday of a date (1 Monday to 7 Sunday), and the Monday of its week.
int CalendarWeekday(DateTime date);
DateTime CalendarMonday(DateTime date);

}  // namespace vantaro

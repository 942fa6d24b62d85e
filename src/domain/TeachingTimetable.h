#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "domain/Timetable.h"
#include "routines/DateTime.h"

namespace vantaro {

class CStored;
class CSubject;
class CYear;

// The year's timetable as planning reads it: for each weekday of week A (and of week B in a
// two-week timetable), whether lessons are planned on it and which subjects are taught. Read
// once from the year's live teaching days; nothing may change them while one is in use.
class TeachingTimetable {
public:
    explicit TeachingTimetable(const CYear& year);

    // Whether the year keeps a week B: a live teaching day numbered 8 to 14.
    bool TwoWeeks() const { return twoWeeks_; }
    // The live teaching day of the weekday (1 Monday to 7 Sunday) in the week: week A's when
    // week B has none of its own; null when there is none.
    const CTeachingDay* Day(int weekday, TimetableWeek week) const;
    // Whether lessons are planned on the weekday in that week.
    bool Included(int weekday, TimetableWeek week) const;
    // Whether the subject is taught on the weekday in that week: named in the teaching day's
    // SUBJECTS itself or through one of its sets. A subject the timetable names on no day at all
    // counts as taught every day, so a year whose timetable is not filled in plans as before.
    bool Teaches(const CStored& subject, int weekday, TimetableWeek week) const;
    // Whether the timetable names the subject on some day.
    bool Timetabled(const CStored& subject) const { return taught_.count(&subject) > 0; }

private:
    // The place of a weekday of a week in days_ and in the bits of taught_.
    static std::size_t Slot(int weekday, TimetableWeek week);

    std::array<const CTeachingDay*, 2 * kDaysInWeek> days_{};
    // Per subject, a bit per weekday of each week on which it is taught.
    std::unordered_map<const CStored*, std::uint16_t> taught_;
    bool twoWeeks_ = false;
};

// The subjects a teaching day names in SUBJECTS, itself or through one of their sets, each once,
// in the order named.
std::vector<CSubject*> SubjectsTaughtOn(const CTeachingDay& day);
// Whether the teaching day's SUBJECTS names the subject or set itself.
bool IsNamedOn(const CTeachingDay& day, const CStored& subjectOrSet);
// Ticks or unticks a subject (or one of its sets) on the teaching day.
void SetTaught(CTeachingDay& day, CStored& subjectOrSet, bool taught);
// Turns the second week on or off. On, week B starts as a copy of week A (or as it was, when it
// was turned off since the year was last saved); off, week B's teaching days are deleted.
void SetTwoWeekTimetable(CYear& year, bool on);

}  // namespace vantaro

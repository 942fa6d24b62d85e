#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "factory/CStored.h"

namespace vantaro {

// A two-week timetable keeps its second week (week B) as seven more teaching days of the year,
// numbered 8 (Monday) to 14 (Sunday); the days numbered 1 to 7 are week A, or every week of a
// one-week timetable.
constexpr int kWeekBOffset = 7;
enum class TimetableWeek { A, B };

// One weekday of the timetable: DAY_OF_WEEK 1 (Monday) to 7 (Sunday), or 8 to 14 for week B;
// whether lessons are planned on it, and the subjects taught on it. SUBJECTS may also hold sets
// of a subject: the subject is then taught that day too.
class CTeachingDay : public CStored {
public:
    CTeachingDay(CStored* parent, std::int32_t id);
    std::string ClassName() const override { return "CTeachingDay"; }
    // The full weekday name in the user's locale, followed by " Week B" for week B; 0 shows as
    // Monday, and a number outside 0 to 14 shows empty text.
    std::string DisplayText() const override;
    // DAY_OF_WEEK stored text; week B's days sort after Sunday, in weekday order ("71" to "77").
    std::string SortKey() const override;

    // DAY_OF_WEEK stored text reduced to its number; none when that is not a whole number
    // from 0 to 7, so that such a day (week B's among them) matches no weekday.
    std::optional<int> DayNumber() const;
    // The weekday (1 Monday to 7 Sunday; 0 counts as Monday) and the week the day stands for;
    // none for a number outside 0 to 14.
    std::optional<int> Weekday() const;
    TimetableWeek Week() const;
};

}  // namespace vantaro

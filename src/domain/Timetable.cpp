/*
 * Implements the teaching day, whose DAY_OF_WEEK number encodes both a weekday and a timetable
 * week. Every reading goes through NumberIn, which reads the text through NumericChars and
 * TryReadInteger and accepts only a whole number within range. Weekday, Week, SortKey and
 * DisplayText all derive their answers from that one number. They read 0 as Monday and numbers
 * above kDaysInWeek as week B.
 */
#include "domain/Timetable.h"

#include "domain/Schema.h"
#include "domain/StoredAccess.h"
#include "routines/DateTime.h"
#include "routines/IdentifierCaption.h"
#include "routines/NumberText.h"
#include "routines/Platform.h"

namespace vantaro {
namespace {

constexpr int kMonday = 1;

// The number in a text, when it is a whole number from 0 to `highest`.
std::optional<int> NumberIn(std::string_view text, int highest) {
    long long number = 0;
    // Fails for unreadable text and for any value below 0 or above `highest`, so callers can tell
    // "no number" apart from 0.
    if (!TryReadInteger(NumericChars(text), number) || number < 0 || number > highest) return std::nullopt;
    return static_cast<int>(number);
}

}  // namespace

CTeachingDay::CTeachingDay(CStored* parent, std::int32_t id) : CStored(parent, id) {
    DeclareAttribute(*this, "DAY_OF_WEEK", "NUMBER");
    DeclareAttribute(*this, "INCLUDE_IN_LESSON_PLANING", "BOOLEAN");
    DeclareAssociation(*this, "SUBJECTS", false);
}

std::string CTeachingDay::DisplayText() const {
    const std::optional<int> number = NumberIn(GetAttributeText("DAY_OF_WEEK"), kDaysInWeek + kWeekBOffset);
    if (!number) return {};
    // Maps the number to 1 to 7: 10 gives (10 - 1) % 7 + 1 = 3, Wednesday, and 0 is shown as
    // Monday.
    const int weekday = *number == 0 ? kMonday : (*number - 1) % kDaysInWeek + 1;
    // The locale's day names start with Sunday.
    std::string text = Platform::CurrentLocale().longDayNames[static_cast<std::size_t>(weekday % kDaysInWeek)];
    if (*number > kDaysInWeek) text.append(" ").append(IdentifierCaption("WEEK_B"));
    return text;
}

std::string CTeachingDay::SortKey() const {
    const std::optional<int> weekday = Weekday();
    // A week B day's key is kDaysInWeek followed by the weekday; Tuesday B gives "72". Compared as
    // text, that sorts after every single-digit week A key.
    if (weekday && Week() == TimetableWeek::B) return std::to_string(kDaysInWeek).append(std::to_string(*weekday));
    // Week A days, and days with an unreadable number, sort by their stored text unchanged.
    return GetAttributeValue("DAY_OF_WEEK");
}

// Accepts only 0 to kDaysInWeek, so week B's numbers give none.
std::optional<int> CTeachingDay::DayNumber() const { return NumberIn(GetAttributeValue("DAY_OF_WEEK"), kDaysInWeek); }

std::optional<int> CTeachingDay::Weekday() const {
    const std::optional<int> number = NumberIn(GetAttributeValue("DAY_OF_WEEK"), kDaysInWeek + kWeekBOffset);
    if (!number) return std::nullopt;
    return *number == 0 ? kMonday : (*number - 1) % kDaysInWeek + 1;
}

TimetableWeek CTeachingDay::Week() const {
    const std::optional<int> number = NumberIn(GetAttributeValue("DAY_OF_WEEK"), kDaysInWeek + kWeekBOffset);
    // An unreadable or out-of-range number counts as week A.
    return number && *number > kDaysInWeek ? TimetableWeek::B : TimetableWeek::A;
}

}  // namespace vantaro

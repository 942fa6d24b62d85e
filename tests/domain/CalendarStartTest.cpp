// Where the calendar opens for a date attribute: the date it holds, or for an empty one the
// nearest date the object's place in the year suggests.

#include "domain/CalendarStart.h"
#include "domain/DomainFixture.h"
#include "domain/People.h"
#include "domain/PupilRecords.h"
#include "routines/Platform.h"

namespace vantaro::test {
namespace {

class CalendarStartTest : public DomainTest {
protected:
    // Formats what CalendarStartFor gives for the platform clock's current time; the cases that
    // expect today expect 20070315, the date that clock reads.
    std::string StartFor(const CStored& object, const char* attribute) {
        return FormatStoredDate(CalendarStartFor(object, attribute, Platform::CurrentClock().Now()));
    }
    // Dates go in as raw strings; the case names treat "-2", "-1" and "" alike as a date not set.
    CTerm* Term(const char* start, const char* end) {
        CTerm* term = year->NewTerm();
        term->SetAttributeValue("START_DATE", start);
        term->SetAttributeValue("END_DATE", end);
        return term;
    }
};

// Autumn holds both dates, spring neither and summer only a start, so each fallback can be traced:
// spring's start opens on 20061216, the day after autumn's end of 20061215, and the dateless week
// falls back to the year's start, 20060904.
TEST_F(CalendarStartTest, AnEmptyDateOpensOnTheNearestDateOfItsPlaceInTheYear) {
    year->SetAttributeValue("ACADEMIC_YEAR_START_DATE", "20060904");
    CTerm* autumn = Term("20060904", "20061215");
    CTerm* spring = Term("-2", "-2");
    CTerm* summer = Term("20070416", "");
    CWeek* week = spring->NewWeek();
    CDay* day = summer->NewWeek()->NewDay();
    day->SetAttributeValue("START_DATE", "-2");
    CPupil* pupil = year->NewPupil();
    CAbsence* absence = pupil->NewAbsence();
    absence->SetAttributeValue("DATE", "");
    struct Case {
        const char* name;
        const CStored* object;
        const char* attribute;
        const char* opensOn;
    };
    const std::vector<Case> cases = {
        {"a date held", autumn, "END_DATE", "20061215"},
        {"a term's end: its start", summer, "END_DATE", "20070416"},
        {"a term's start: the day after the term before it", spring, "START_DATE", "20061216"},
        {"a term's end without a start: the day after the term before it", spring, "END_DATE", "20061216"},
        {"a week of a term without dates: the year's start", week, "START_DATE", "20060904"},
        {"a day: its term's start", day, "START_DATE", "20070416"},
        {"the year's end: its start", year, "ACADEMIC_YEAR_END_DATE", "20060904"},
        {"a birthday while the year has no end: its start", pupil, "DATE_OF_BIRTH", "20060904"},
    };
    // Each failure carries its case's name, so one broken rule does not hide the others.
    for (const Case& c : cases) EXPECT_EQ(StartFor(*c.object, c.attribute), c.opensOn) << c.name;

    // With the year now ending 20070720, today (20070315) lies inside it, so the empty absence
    // date opens on today rather than on the year's start.
    year->SetAttributeValue("ACADEMIC_YEAR_END_DATE", "20070720");
    EXPECT_EQ(StartFor(*absence, "DATE"), "20070315") << "today, while the year runs";
    // Moving the year to 20070903–20080718 puts today before it begins, so the same empty date
    // opens on the new start.
    year->SetAttributeValue("ACADEMIC_YEAR_START_DATE", "20070903");
    year->SetAttributeValue("ACADEMIC_YEAR_END_DATE", "20080718");
    EXPECT_EQ(StartFor(*absence, "DATE"), "20070903") << "a year not yet begun opens on its start";
}

// With neither the term nor the year dated, nothing in the year suggests a date and every
// attribute opens on today.
TEST_F(CalendarStartTest, WithoutAnyDateItOpensOnToday) {
    CTerm* term = Term("-2", "-1");
    EXPECT_EQ(StartFor(*term, "START_DATE"), "20070315");
    EXPECT_EQ(StartFor(*term, "END_DATE"), "20070315");
    EXPECT_EQ(StartFor(*year, "ACADEMIC_YEAR_START_DATE"), "20070315");
}

}  // namespace
}  // namespace vantaro::test

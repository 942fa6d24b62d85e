/*
 * Checks the display text and sort key each stored class builds from its own attributes and
 * relations, through one table of cases over objects made in the test. Further checks cover the
 * short and path texts, a year's calendar years and the year's own tutor. Objects are set up with
 * With, which sets attributes in the given order and returns the same object, so each one is made
 * and filled in a single expression.
 */
#include <string>
#include <vector>

#include "domain/Aptitudes.h"
#include "domain/Assessments.h"
#include "domain/Curricula.h"
#include "domain/DomainFixture.h"
#include "domain/People.h"
#include "domain/PlanItems.h"
#include "domain/Plans.h"
#include "domain/PupilRecords.h"
#include "domain/Subjects.h"
#include "domain/Timetable.h"

namespace vantaro::test {
namespace {

// Takes the pairs by value and sets them in order, so a later pair for the same attribute wins.
template <class T>
T* With(T* object, std::vector<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) object->SetAttributeValue(name, value);
    return object;
}

class DisplayTextTest : public DomainTest {
protected:
    // Every pupil gets all three name attributes, even empty ones, so the cases below see ""
    // rather than unset values.
    CPupil* Pupil(const char* first, const char* initials, const char* last) {
        return With(year->NewPupil(),
                    {{"FIRST_NAME", first}, {"MIDDLE_INITIALS", initials}, {"LAST_NAME", last}});
    }
    CStaff* Staff(const char* first, const char* last) {
        return With(year->NewStaff(), {{"FIRST_NAME", first}, {"LAST_NAME", last}});
    }
};

TEST_F(DisplayTextTest, EveryClassShowsAndSortsByItsOwnRule) {
    CPupil* anna = Pupil("Anna", "", "Smith");
    CStaff* john = Staff("John", "Smith");
    CForm* form = With(year->NewForm(), {{"DESCRIPTION", "Year 3"}});
    CSubject* maths = With(year->NewSubject(), {{"DESCRIPTION", "Maths"}, {"STREAM", "Set 1"}});
    // The table expects a core subject's key to begin with a space and a streamed one's with "-";
    // since a space sorts before "-", " Maths" comes ahead of "-Maths - Set 1".
    CSubject* coreMaths = With(year->NewSubject(), {{"DESCRIPTION", "Maths"}, {"CORE_SUBJECT", "TRUE"}});
    CSubject* taught = With(year->NewSubject(), {{"DESCRIPTION", "Maths"}, {"STREAM", "Set 1"}});
    // Form and tutor are both appended to the display text; John Smith shows as the initials
    // "(JS)".
    taught->SetRelation("FORM", form);
    taught->SetRelation("TUTOR", john);

    CTerm* term = With(year->NewTerm(), {{"DESCRIPTION", "Autumn"}, {"START_DATE", "20060904"}});
    // The week's own start, not its term's, gives both its long date and its key.
    CWeek* week = With(term->NewWeek(), {{"START_DATE", "20070312"}});
    CDay* day = With(week->NewDay(), {{"START_DATE", "20070312"}});
    CLongTermPlan* plan = maths->NewLongTermPlan();
    CMedimumTermPlan* session = plan->NewMedimumTermPlan();
    session->SetRelation("TERM", term);
    CLessonPlan* lesson = plan->NewLessonPlan();
    lesson->SetRelation("DAY", day);
    CLongTermPlan* planWithoutSubject = maths->NewLongTermPlan();
    // With SUBJECT cleared the plan has nothing to name it by, so both texts are expected empty.
    planWithoutSubject->SetRelation("SUBJECT", nullptr);

    CAssessment* assessment = maths->NewAssessment(anna);
    CCurriculum* english = With(year->NewCurriculum(), {{"DESCRIPTION", "English"}});
    CAttainment* reading = With(english->NewAttainment(), {{"DESCRIPTION", "Reading"}});
    CAttainment* writing = With(english->NewAttainment(), {{"DESCRIPTION", "Writing"}});
    // Only writing gets CURRICULUM set; reading, made from the same curriculum, is expected to
    // have an empty sort key.
    writing->SetRelation("CURRICULUM", english);
    CAttainmentTarget* target = assessment->NewAttainmentTarget();
    target->SetRelation("ATTAINMENT", reading);

    CAptitude* canOrCant = With(year->NewAptitude(), {{"DESCRIPTION", "Can/Can't"}});
    CCapability* can = With(canOrCant->NewCapability(), {{"DESCRIPTION", "Can"}, {"SCORE", "1.00"}});
    COutcome* outcome = With(lesson->NewOutcome(), {{"DESCRIPTION", "Counting"}});
    outcome->SetRelation("APTITUDE", canOrCant);
    // Without an APTITUDE relation the outcome keeps its display text but its sort key is empty.
    COutcome* unassessed = With(lesson->NewOutcome(), {{"DESCRIPTION", "Counting"}});

    CNote* note = With(anna->NewNote(), {{"DESCRIPTION", "Late again"}});
    // Lengths sort as three integer digits and two decimals: 0.5 gives "000.50" and 10 gives
    // "010.00", so text order matches numeric order.
    CDuration* halfDay = With(year->NewDuration(), {{"DESCRIPTION", "Half Day"}, {"LENGTH", "0.5"}});
    CDuration* twoWeeks = With(year->NewDuration(), {{"DESCRIPTION", "Two Weeks"}, {"LENGTH", "10"}});
    auto teachingDay = [&](const char* number) {
        return With(year->NewTeachingDay(), {{"DAY_OF_WEEK", number}});
    };
    // The description holds a character-reference line break; the display and sort key keep the
    // first line followed by " ...".
    CForm* twoLines = With(year->NewForm(), {{"DESCRIPTION", "Line one&#13;&#10;Line two"}});

    // Teaching days 0–14 show a weekday; 9 shows "Tuesday Week B" and sorts as "72", 14 shows
    // "Sunday Week B" and sorts as "77", while 15 and -1 show nothing but keep their number as
    // key.
    const struct {
        const char* name;
        const CStored* object;
        std::string display;
        std::string sortKey;
    } cases[] = {
        {"pupil without initials", anna, "Anna Smith", "SmithAnna"},
        {"pupil with initials", Pupil(" Anna ", "J", "Smith"), "Anna J Smith", "Smith Anna J"},
        {"pupil with a last name only", Pupil("", "", "Smith"), "Smith", "Smith"},
        {"staff", john, "John Smith", "SmithJohn"},
        {"subject with stream", maths, "Maths - Set 1", "-Maths - Set 1"},
        {"core subject", coreMaths, "Maths", " Maths"},
        {"subject with form and tutor", taught, "Maths - Set 1 Year 3 (JS)", "-Maths - Set 1 Year 3 (JS)"},
        {"new year", year, "<New Year>", "<New Year>"},
        {"term", term, "Autumn", "20060904"},
        {"week", week, "12 March 2007", "20070312"},
        {"day", day, "Monday 12 Mar", "20070312"},
        {"long-term plan", plan, "Maths - Set 1 Plan", "Maths - Set 1 Plan"},
        {"long-term plan without subject", planWithoutSubject, "", ""},
        {"medium-term plan", session, "Session 2 Maths - Set 1 Plan For Autumn",
         "Session 2 Maths - Set 1 Plan For Autumn"},
        {"lesson plan", lesson, "Maths - Set 1 Plan For Monday 12 Mar", "Maths - Set 1 20070312"},
        {"assessment", assessment, "Anna Smith", "Smith Anna  Maths - Set 1"},
        {"attainment target", target, "Reading", "Reading"},
        {"attainment without curriculum", reading, "Reading", ""},
        {"attainment with curriculum", writing, "Writing", "English Writing"},
        {"capability", can, "Can", "1.00"},
        {"outcome", outcome, "Counting", "Can/Can't Counting (Maths - Set 1 Plan For Monday 12 Mar) "},
        {"outcome without aptitude", unassessed, "Counting", ""},
        {"note", note, "15 March 2007", "20070315 12:00:00"},
        {"half a day", halfDay, "Half Day", "000.50"},
        {"two weeks", twoWeeks, "Two Weeks", "010.00"},
        {"teaching day 7", teachingDay("7"), "Sunday", "7"},
        {"teaching day 1", teachingDay("1"), "Monday", "1"},
        {"teaching day 0", teachingDay("0"), "Monday", "0"},
        {"teaching day 9, week B's Tuesday", teachingDay("9"), "Tuesday Week B", "72"},
        {"teaching day 14, week B's Sunday", teachingDay("14"), "Sunday Week B", "77"},
        {"teaching day 15", teachingDay("15"), "", "15"},
        {"teaching day -1", teachingDay("-1"), "", "-1"},
        {"multi-line description", twoLines, "Line one ...", "Line one ..."},
    };
    for (const auto& c : cases) {
        // Names the failing row, since both expectations share the loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.object->DisplayText(), c.display);
        EXPECT_EQ(c.object->SortKey(), c.sortKey);
    }
    // The short form drops the form's "Year 3" but keeps the tutor's initials.
    EXPECT_EQ(taught->ShortDisplayText(), "Maths - Set 1 (JS)");
    // Path text appends the tutor's full name; the note's path runs its description straight into
    // its date with no space, then adds the pupil.
    EXPECT_EQ(taught->PathText(), "Maths - Set 1 Year 3 (JS) John Smith");
    EXPECT_EQ(note->PathText(), "Late again15 March 2007 Anna Smith");
    EXPECT_EQ(year->PathText(), "");
}

// A year shows its calendar years only when both dates are real; setting the end back to "-1"
// returns it to the placeholder.
TEST_F(DisplayTextTest, YearShowsItsCalendarYearsOnceBothDatesAreReal) {
    year->SetAttributeValue("ACADEMIC_YEAR_START_DATE", "20060901");
    EXPECT_EQ(year->DisplayText(), "<New Year>");
    year->SetAttributeValue("ACADEMIC_YEAR_END_DATE", "20070731");
    EXPECT_EQ(year->DisplayText(), "2006/2007");
    year->SetAttributeValue("ACADEMIC_YEAR_END_DATE", "-1");
    EXPECT_EQ(year->DisplayText(), "<New Year>");
}

// A new subject already has a TUTOR relation, asserted here, yet the year's own tutor adds no
// initials to the display text; the full name still appears in the path text.
TEST_F(DisplayTextTest, TheYearsTutorShowsNoInitials) {
    year->SetAttributeValue("TUTOR_NAME", "Jane Doe");
    CSubject* subject = With(year->NewSubject(), {{"DESCRIPTION", "Art"}, {"STREAM", "A"}});
    ASSERT_NE(subject->GetRelation("TUTOR"), nullptr);
    EXPECT_EQ(subject->DisplayText(), "Art - A");
    EXPECT_EQ(subject->PathText(), "Art - A Jane Doe");

    // A lower-case staff name with a double space is expected to give "(MA L)".
    subject->SetRelation("TUTOR", Staff("mary", "ann  lee"));
    EXPECT_EQ(subject->DisplayText(), "Art - A (MA L)");
}

}  // namespace
}  // namespace vantaro::test

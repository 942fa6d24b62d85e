/*
 * Tests BuildWeeks and BuildDays against the DomainTest year. Weeks come from a term's START_DATE
 * and END_DATE, and days come from a week's START_DATE and the year's teaching days. Each test
 * makes its periods, runs a builder and reads back live START_DATE values through LiveStarts.
 * Several tests run a builder twice and compare member pointers, which shows that a second run
 * keeps the objects it made before. They then shorten a term or turn a day off to check that only
 * the members that no longer fit are deleted.
 */
#include <string>
#include <vector>

#include "domain/DomainFixture.h"
#include "domain/Lookups.h"
#include "domain/PeriodBuilding.h"
#include "domain/Plans.h"
#include "domain/Subjects.h"
#include "domain/Timetable.h"

namespace vantaro::test {
namespace {

// The START_DATE of every live member of an association, in member order.
std::vector<std::string> LiveStarts(const CStored& owner, const char* association) {
    // Members marked Deleted can still come back from AssociationItems, so they are filtered out
    // here and the result lists only live starts, in association order.
    std::vector<std::string> starts;
    for (const CStored* member : owner.AssociationItems(association))
        if (member->Status() != StoredStatus::Deleted)
            starts.push_back(member->GetAttributeValue("START_DATE"));
    return starts;
}

class BuildWeeksTest : public DomainTest {
protected:
    // Makes a bare term in the fixture's year with its dates as raw strings, so a caller can also
    // pass values that are not dates.
    CTerm* Term(const char* start, const char* end) {
        CTerm* made = year->NewTerm();
        made->SetAttributeValue("START_DATE", start);
        made->SetAttributeValue("END_DATE", end);
        return made;
    }
};

// 14 March 2007 is a Wednesday, so the first week starts on Monday 12 March. 27 March is the
// Tuesday of the week of Monday 26, which gives three weeks.
TEST_F(BuildWeeksTest, OneWeekPerMondayAndTheSameWeeksOnASecondRun) {
    // Wednesday 14 March to Tuesday 27 March 2007.
    CTerm* term = Term("20070314", "20070327");
    BuildWeeks(*term);
    const std::vector<std::string> mondays{"20070312", "20070319", "20070326"};
    EXPECT_EQ(LiveStarts(*term, "WEEKS"), mondays);
    const std::vector<CStored*> weeks = term->AssociationItems("WEEKS");
    // A day hung on the first week gives the rerun something to lose if it rebuilt that week
    // instead of keeping it.
    CStored* day = static_cast<CWeek*>(weeks[0])->NewDay();

    BuildWeeks(*term);
    // Pointer equality, not only equal dates, shows that the second run reused the same week
    // objects.
    EXPECT_EQ(term->AssociationItems("WEEKS"), weeks);
    EXPECT_EQ(LiveStarts(*term, "WEEKS"), mondays);
    EXPECT_NE(day->Status(), StoredStatus::Deleted);

    // Shortened: the last week is deleted, the others kept.
    term->SetAttributeValue("END_DATE", "20070320");
    // The new end, Tuesday 20 March, falls in the week of Monday 19, so only the week of Monday 26
    // lies outside the term.
    BuildWeeks(*term);
    EXPECT_EQ(LiveStarts(*term, "WEEKS"), (std::vector<std::string>{"20070312", "20070319"}));
    EXPECT_EQ(weeks[2]->Status(), StoredStatus::Deleted);
}

TEST_F(BuildWeeksTest, SwapsDatesGivenTheWrongWayRound) {
    // After the swap the term runs from Tuesday 13 to Tuesday 20 March, which spans the weeks of
    // Monday 12 and Monday 19.
    CTerm* term = Term("20070320", "20070313");
    BuildWeeks(*term);
    EXPECT_EQ(term->GetAttributeValue("START_DATE"), "20070313");
    EXPECT_EQ(term->GetAttributeValue("END_DATE"), "20070320");
    EXPECT_EQ(LiveStarts(*term, "WEEKS"), (std::vector<std::string>{"20070312", "20070319"}));
}

TEST_F(BuildWeeksTest, DoesNothingWithoutBothDates) {
    // None of these values gives a usable end date, so no week is expected. SCOPED_TRACE names the
    // value whose run failed.
    for (const char* missing : {"", "-1", "-2", "not a date"}) {
        SCOPED_TRACE(missing);
        CTerm* term = Term("20070314", missing);
        BuildWeeks(*term);
        EXPECT_EQ(term->AssociationCount("WEEKS"), 0);
    }
}

// A one-week term, Monday 12 to Sunday 18 March, that carries a day and a lesson plan so that a
// failed rebuild has something it could wrongly delete.
TEST_F(BuildWeeksTest, AFailureLeavesTheWeeksAndTheirLessonsAlone) {
    CTerm* term = Term("20070312", "20070318");
    BuildWeeks(*term);
    CStored* week = term->AssociationItem("WEEKS", 0);
    CDay* day = static_cast<CWeek*>(week)->NewDay();
    CLessonPlan* lesson = LessonPlanFor(*year->NewSubject(), day, true);

    // Lengthened, but the term has lost its factory, so no new week can be made.
    term->SetAttributeValue("END_DATE", "20070325");
    // Without a factory the week of 19 March cannot be made. The test expects BuildWeeks to give
    // up before deleting anything, so the week, its day and its lesson all stay live.
    term->SetFactory(nullptr);
    BuildWeeks(*term);
    for (const CStored* kept : {week, static_cast<CStored*>(day), static_cast<CStored*>(lesson)})
        EXPECT_NE(kept->Status(), StoredStatus::Deleted);
}

class BuildDaysTest : public DomainTest {
protected:
    // Days 1 to 5 teach and days 6 and 7 do not. Maths is added to the SUBJECTS of day 1, so only
    // Monday's day should get a maths lesson plan.
    BuildDaysTest() {
        for (int day = 1; day <= 7; ++day) SetTeachingDay(*year, day, day <= 5);
        week->SetAttributeValue("START_DATE", "20070312");
        TeachingDayOf(*year, 1, false)->AddToAssociation("SUBJECTS", maths);
    }

    // Member initialisers run before the constructor body, so maths and week already exist when
    // the body uses them.
    CSubject* maths = year->NewSubject();
    CWeek* week = year->NewTerm()->NewWeek();
};

// Saturday 17 March is added by hand. Saturday does not teach, so BuildDays is expected to delete
// it while it builds Monday to Friday.
TEST_F(BuildDaysTest, TeachingWeekdaysWithTheirLessonsAndTheSameOnASecondRun) {
    CDay* saturday = week->NewDay();
    saturday->SetAttributeValue("START_DATE", "20070317");
    BuildDays(*week, *year);
    const std::vector<std::string> weekdays{"20070312", "20070313", "20070314", "20070315", "20070316"};
    EXPECT_EQ(LiveStarts(*week, "DAYS"), weekdays);
    EXPECT_EQ(saturday->Status(), StoredStatus::Deleted);
    // Index 0 still holds the deleted Saturday, so index 1 is the first built day, Monday 12
    // March.
    auto* monday = static_cast<CDay*>(week->AssociationItem("DAYS", 1));
    CLessonPlan* lesson = LessonPlanFor(*maths, monday, false);
    ASSERT_NE(lesson, nullptr);

    const std::vector<CStored*> days = week->AssociationItems("DAYS");
    BuildDays(*week, *year);
    EXPECT_EQ(week->AssociationItems("DAYS"), days);
    EXPECT_EQ(LiveStarts(*week, "DAYS"), weekdays);
    // A single lesson plan in maths's long-term plan shows that the rerun did not add a second
    // plan for Monday.
    EXPECT_EQ(LongTermPlanOf(*maths, false)->AssociationCount("LESSON_PLANS"), 1);
    EXPECT_NE(lesson->Status(), StoredStatus::Deleted);

    // Monday no longer taught: its day goes, and its lesson with it.
    SetTeachingDay(*year, 1, false);
    // Turning Monday off deletes Monday's day, and the lesson plan on it goes with it.
    BuildDays(*week, *year);
    EXPECT_EQ(monday->Status(), StoredStatus::Deleted);
    EXPECT_EQ(lesson->Status(), StoredStatus::Deleted);
}

// On a term, every live week gets its days; on the year, every live term's weeks do.
TEST_F(BuildDaysTest, ATermOrTheYearBuildsTheDaysOfEveryLiveWeek) {
    // This term also holds the fixture's week, which starts 12 March. 12 to 30 March spans the
    // weeks of 12, 19 and 26 March, three weeks in all.
    auto* term = static_cast<CTerm*>(year->AssociationItem("TERMS", 0));
    term->SetAttributeValue("START_DATE", "20070312");
    term->SetAttributeValue("END_DATE", "20070330");
    BuildWeeks(*term);
    CTerm* second = year->NewTerm();
    second->SetAttributeValue("START_DATE", "20070416");
    second->SetAttributeValue("END_DATE", "20070420");
    BuildWeeks(*second);
    CTerm* gone = year->NewTerm();
    CWeek* goneWeek = gone->NewWeek();
    goneWeek->SetAttributeValue("START_DATE", "20070423");
    // The third term is deleted after its week is made, so the build over the whole year must skip
    // that week.
    gone->Delete();

    const auto liveDays = [](const CTerm& of) {
        std::size_t days = 0;
        for (const CStored* week : of.AssociationItems("WEEKS"))
            if (week->Status() != StoredStatus::Deleted) days += LiveStarts(*week, "DAYS").size();
        return days;
    };
    // Building one term touches only its own weeks, so the second term's single week stays without
    // days.
    BuildDays(*term, *year);
    EXPECT_EQ(liveDays(*term), 15u) << "three weeks of five days";
    EXPECT_EQ(liveDays(*second), 0u) << "only the term asked for";
    // The year overload builds every live term. The second term runs from Monday 16 to Friday 20
    // April, which is one week of five days.
    BuildDays(*year);
    EXPECT_EQ(liveDays(*term), 15u);
    EXPECT_EQ(LiveStarts(*second->AssociationItem("WEEKS", 0), "DAYS").front(), "20070416");
    EXPECT_EQ(liveDays(*second), 5u);
    EXPECT_EQ(goneWeek->AssociationCount("DAYS"), 0) << "a deleted term is left alone";
}

// Days outside their term are never built: a term from a Wednesday to the Thursday after has no
// Monday or Tuesday in its first week and no Friday in its last. A term without weeks gets them
// first; one without dates cannot, and says so.
TEST_F(BuildDaysTest, DaysOutsideTheirTermAreNeverBuiltAndATermWithoutWeeksGetsThem) {
    // 2 September 2026 is a Wednesday and 10 September the Thursday after. Monday 31 August,
    // Tuesday 1 September and Friday 11 September fall outside the term, which leaves seven days.
    CTerm* autumn = year->NewTerm();
    autumn->SetAttributeValue("START_DATE", "20260902");
    autumn->SetAttributeValue("END_DATE", "20260910");
    // The term has no weeks yet, so BuildDays first builds them from its dates and then reports
    // success.
    EXPECT_TRUE(BuildDays(*autumn, *year));
    std::vector<std::string> days;
    for (const CStored* built : autumn->AssociationItems("WEEKS"))
        for (const std::string& day : LiveStarts(*built, "DAYS")) days.push_back(day);
    EXPECT_EQ(days, (std::vector<std::string>{"20260902", "20260903", "20260904", "20260907", "20260908", "20260909",
                                              "20260910"}));
    CTerm* undated = year->NewTerm();
    // An undated term cannot get weeks, so it returns false and nothing is added.
    EXPECT_FALSE(BuildDays(*undated, *year));
    EXPECT_EQ(undated->AssociationCount("WEEKS"), 0);
    // The year overload returns the terms it could not build. Only the undated term is expected
    // here.
    EXPECT_EQ(BuildDays(*year), std::vector<CTerm*>{undated});
    EXPECT_TRUE(AnyTeachingDay(*year));
    // AnyTeachingDay stays true while any one of the seven days teaches, and becomes false once
    // all of them are turned off.
    for (int day = 1; day <= 7; ++day) SetTeachingDay(*year, day, false);
    EXPECT_FALSE(AnyTeachingDay(*year));
}

TEST_F(BuildDaysTest, MakesMissingTeachingDays) {
    // A second store without the fixture's teaching days. BuildDays is expected to make all seven
    // days, none of them teaching, so the week gets no days.
    CYear* bare = factory.NewDataStore(false);
    CWeek* bareWeek = bare->NewTerm()->NewWeek();
    bareWeek->SetAttributeValue("START_DATE", "20070312");
    BuildDays(*bareWeek, *bare);
    EXPECT_EQ(bare->AssociationCount("TEACHING_DAYS"), 7);
    EXPECT_EQ(bareWeek->AssociationCount("DAYS"), 0);
}

TEST_F(BuildDaysTest, DoesNothingForAWeekWithoutAStart) {
    // Each pass adds a day, then clears the week's start. BuildDays must leave every existing day
    // live, with the new one still last.
    for (const char* missing : {"", "-2"}) {
        SCOPED_TRACE(missing);
        CDay* day = week->NewDay();
        week->SetAttributeValue("START_DATE", missing);
        BuildDays(*week, *year);
        EXPECT_EQ(week->AssociationItems("DAYS").back(), day);
        EXPECT_EQ(LiveStarts(*week, "DAYS"), std::vector<std::string>(week->AssociationCount("DAYS"), "20070315"));
    }
}

}  // namespace
}  // namespace vantaro::test

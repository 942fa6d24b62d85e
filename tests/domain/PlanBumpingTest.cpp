/*
 * Tests plan bumping on the PlanningYear calendar. It covers pushing lesson plans forward or back
 * over a lost day, moving one plan by swap or bump, the preview of a bump, and the two-week
 * timetable that bumps follow. The fixture builds the year, saves it and then turns history on, so
 * each command can be wrapped in one named step and undone. PlanContents and PlansOffTheirSlots
 * give the checks every bump must pass: a plan holds the same things wherever it lands, and no
 * plan sits on a day its subject is not taught. Plans pushed past the year's end go to an
 * unscheduled day, which WhereIs reports as kUnscheduled.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "domain/DomainFixture.h"
#include "domain/PlanBumping.h"
#include "domain/PlanningYear.h"
#include "domain/StoreState.h"
#include "support/TempDir.h"

namespace vantaro::test {
namespace {

// Matches the text WhereIs returns for a plan on the unscheduled day.
constexpr const char* kUnscheduled = "unscheduled";

// Everything a plan holds but its day: its own lines without DAY and the object blocks of what it
// owns, keyed by its label.
std::map<std::string, std::string> PlanContents(const PlanningYear& planned) {
    // DAY lines are skipped so that a plan that only moved still compares equal. Keying by
    // EVALUATION relies on each label being unique, as MakePlanningYear numbers them per subject.
    std::map<std::string, std::string> contents;
    for (CSubject* subject : planned.Subjects())
        for (CLessonPlan* plan : LiveLessonPlansOf(*subject)) {
            std::string text;
            for (int line = 0; line < plan->PropertyCount(); ++line)
                if (plan->PropertyName(line) != "DAY") text += plan->PropertyLine(line);
            for (const char* items : {"OBJECTIVES", "ACTIVITIES", "OUTCOMES"})
                for (CStored* item : plan->AssociationItems(items)) text += item->ToText();
            contents[plan->GetAttributeValue("EVALUATION")] = text;
        }
    return contents;
}

// The labels of plans on a day that is no slot of their subject, nor an unscheduled day.
std::vector<std::string> PlansOffTheirSlots(CYear& year, const PlanningYear& planned) {
    // The calendar is built from the year as it stands now, so it reflects the bump that was just
    // applied.
    const SchoolCalendar calendar(year);
    std::vector<std::string> off;
    for (CSubject* subject : planned.Subjects())
        for (CLessonPlan* plan : LiveLessonPlansOf(*subject)) {
            const CStored* day = plan->GetRelation("DAY");
            // Unscheduled plans have no slot to check. A day the calendar cannot find counts as
            // off the subject's slots.
            if (IsUnscheduledDay(day)) continue;
            const CalendarDay* inCalendar = calendar.Find(day);
            if (!inCalendar || !calendar.IsSlot(*inCalendar, *subject)) off.push_back(plan->GetAttributeValue("EVALUATION"));
        }
    return off;
}

// Public, for the table's commands.
class PlanBumpingTest : public DomainTest {
public:
    // The year is built and saved before history is enabled, so the undo history starts from the
    // finished year.
    PlanBumpingTest() : planned(MakePlanningYear(*year)) {
        factory.Save((dir / "Year.ods").string());
        factory.EnableHistory(true);
    }

    CDay* Day(const std::string& date) { return DayOn(*year, date); }
    CLessonPlan* Plan(const std::string& label) { return PlanNamed(planned, label); }

    // An empty list means every subject taught that day. PlanBump works out the moves and
    // ApplyBump carries them out, the same split the preview tests inspect without applying.
    void Bump(const std::string& date, std::vector<CSubject*> subjects, BumpDirection direction) {
        const SchoolCalendar calendar(*year);
        CDay* day = Day(date);
        // ASSERT in a void helper returns only from the helper, so a missing day skips the bump
        // and the caller's expectations then fail.
        ASSERT_NE(day, nullptr) << date;
        if (subjects.empty()) subjects = SubjectsTaughtThatDay(calendar, *day);
        ApplyBump(*year, PlanBump(calendar, *day, subjects, direction));
    }
    void MoveTo(const std::string& label, const std::string& date, MoveMode mode) {
        ASSERT_NE(Plan(label), nullptr) << label;
        MovePlanTo(*year, *Plan(label), *Day(date), mode);
    }

    TempDir dir;
    PlanningYear planned;
};

// One table row. Its name serves as both the undo step's name and the trace. The setup runs
// outside the step, the command inside it, and expected maps labels to dates.
struct BumpCase {
    const char* name;
    std::function<void(PlanBumpingTest&)> setup;  // before the step; may be empty
    std::function<void(PlanBumpingTest&)> command;
    std::map<std::string, std::string> expected;  // label: date, or kUnscheduled
};

// Each command is one step: every plan keeps all it holds, none is lost, none lands on a day
// that does not teach its subject, the plans named go where expected, and undo and redo give
// the store back byte for byte.
TEST_F(PlanBumpingTest, EveryBumpKeepsEachPlanWholeAndIsOneStep) {
    using enum BumpDirection;
    // Maths is taught daily, so losing Tuesday 4 September moves Maths 2 to Wednesday 5 and every
    // later maths plan one slot on, skipping the 12 September holiday. Maths 24, on the last day,
    // becomes unscheduled, and Art 1 stays. Losing Art on Thursday 6 September sends Art 6 from 20
    // September over half term to 2 October. Swap trades Maths 1 and Maths 3 between 3 and 5
    // September. Bump puts Maths 1 on 5 September and moves the plans from there one slot on,
    // leaving Monday 3 empty.
    const std::vector<BumpCase> cases = {
        {"one day lost for one subject", {},
         [](PlanBumpingTest& t) { t.Bump("20070904", {t.planned.maths}, Forward); },
         {{"Maths 1", "20070903"}, {"Maths 2", "20070905"}, {"Maths 6", "20070911"}, {"Maths 23", "20071012"},
          {"Maths 24", kUnscheduled}, {"Art 1", "20070904"}}},
        {"one day lost for all, across the holiday", {},
         [](PlanBumpingTest& t) { t.Bump("20070910", {}, Forward); },
         {{"Maths 5", "20070907"}, {"Maths 6", "20070911"}, {"French 4", "20070914"}, {"French 5", "20070917"},
          {"Art 3", "20070911"}, {"French 14", kUnscheduled}, {"Maths 24", kUnscheduled}}},
        {"a lesson of a subject taught twice a week lost, across the half term", {},
         [](PlanBumpingTest& t) { t.Bump("20070906", {t.planned.art}, Forward); },
         {{"Art 1", "20070904"}, {"Art 2", "20070911"}, {"Art 6", "20071002"}, {"Art 10", kUnscheduled},
          {"Maths 4", "20070906"}}},
        {"a bump across the term's end", {},
         [](PlanBumpingTest& t) { t.Bump("20070921", {t.planned.maths}, Forward); },
         {{"Maths 13", "20070920"}, {"Maths 14", "20071001"}, {"Maths 24", kUnscheduled}}},
        {"pull back brings every plan home, the unscheduled ones too",
         [](PlanBumpingTest& t) { t.Bump("20070903", {}, Forward); },
         [](PlanBumpingTest& t) { t.Bump("20070903", {}, Back); },
         {{"Maths 1", "20070903"}, {"Maths 24", "20071012"}, {"French 14", "20071012"}, {"Art 1", "20070904"},
          {"Art 10", "20071011"}}},
        {"plans pushed past the year's end twice keep their order",
         [](PlanBumpingTest& t) { t.Bump("20071011", {t.planned.maths}, Forward); },
         [](PlanBumpingTest& t) { t.Bump("20071010", {t.planned.maths}, Forward); },
         {{"Maths 21", "20071009"}, {"Maths 22", "20071011"}, {"Maths 23", kUnscheduled},
          {"Maths 24", kUnscheduled}}},
        {"an unscheduled plan dragged back",
         [](PlanBumpingTest& t) { t.Bump("20070904", {t.planned.maths}, Forward); },
         [](PlanBumpingTest& t) { t.MoveTo("Maths 24", "20070904", MoveMode::Bump); },
         {{"Maths 24", "20070904"}, {"Maths 2", "20070905"}, {"Maths 23", "20071012"}}},
        {"Move To with swap", {},
         [](PlanBumpingTest& t) { t.MoveTo("Maths 1", "20070905", MoveMode::Swap); },
         {{"Maths 1", "20070905"}, {"Maths 3", "20070903"}, {"Maths 2", "20070904"}, {"Maths 4", "20070906"}}},
        {"Move To with bump", {},
         [](PlanBumpingTest& t) { t.MoveTo("Maths 1", "20070905", MoveMode::Bump); },
         {{"Maths 1", "20070905"}, {"Maths 2", "20070904"}, {"Maths 3", "20070906"}, {"Maths 24", kUnscheduled}}},
    };
    for (const BumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // original is taken before setup runs, so the clean-up at the end can undo the setup's
        // changes too.
        const StoreState original = StateOf(factory);
        if (c.setup) c.setup(*this);
        // Contents are taken after setup, so the comparison judges only the command.
        const std::map<std::string, std::string> contents = PlanContents(planned);
        const StoreState before = StateOf(factory);

        // BeginStep and EndStep make the whole command a single undo entry named after the case,
        // which the UndoName check relies on.
        factory.BeginStep(c.name);
        c.command(*this);
        factory.EndStep();
        const StoreState after = StateOf(factory);

        EXPECT_EQ(PlanContents(planned), contents) << "a plan changed or went";
        EXPECT_EQ(PlansOffTheirSlots(*year, planned), std::vector<std::string>{});
        for (const auto& [label, where] : c.expected) {
            ASSERT_NE(Plan(label), nullptr) << label;
            EXPECT_EQ(WhereIs(*Plan(label)), where) << label;
        }
        ASSERT_EQ(factory.History().UndoName(), c.name);
        factory.Undo();
        // Difference gives empty text when two states match, so any text it returns is printed as
        // the failure.
        EXPECT_EQ(Difference(StateOf(factory), before), "") << "after undo";
        factory.Redo();
        EXPECT_EQ(Difference(StateOf(factory), after), "") << "after redo";

        // The first Undo removes the command again. The loop then undoes the setup until the state
        // matches original or history runs out, and the ASSERT stops the table if a case would
        // leak into the next one.
        factory.Undo();
        while (factory.History().CanUndo() && Difference(StateOf(factory), original) != "") factory.Undo();
        ASSERT_EQ(Difference(StateOf(factory), original), "") << "the next case starts afresh";
    }
}

// Losing Friday 21 September moves Maths 14 to 24, eleven plans. Maths 14 crosses half term to 1
// October. Maths 24 has no later slot, so its target is Monday 15 October, past the year. The two
// affected sessions are the Autumn 1 and Autumn 2 maths plans.
TEST_F(PlanBumpingTest, ThePreviewTellsEveryMoveThePlansPastTheYearAndTheSessionsLeft) {
    const SchoolCalendar calendar(*year);
    const PlannedBump bump = PlanBump(calendar, *Day("20070921"), {planned.maths}, BumpDirection::Forward);
    ASSERT_EQ(bump.subjects.size(), 1u);
    const std::vector<PlanMove>& moves = bump.subjects[0].moves;
    ASSERT_EQ(moves.size(), 11u) << "Maths 14 to 24";
    EXPECT_EQ(moves.front().plan, Plan("Maths 14"));
    EXPECT_EQ(FormatStoredDate(moves.front().fromDate), "20070921");
    EXPECT_EQ(FormatStoredDate(moves.front().toDate), "20071001");
    ASSERT_EQ(bump.PastTheYear().size(), 1u);
    EXPECT_EQ(bump.PastTheYear()[0]->plan, Plan("Maths 24"));
    EXPECT_EQ(FormatStoredDate(bump.PastTheYear()[0]->toDate), "20071015") << "the Monday after the year";
    ASSERT_EQ(bump.sessions.size(), 2u) << "Maths 14 leaves Autumn 1, Maths 24 Autumn 2";
    EXPECT_EQ(bump.sessions[0].session, planned.mathsAutumn1);
    EXPECT_EQ(bump.sessions[0].plans, 1);
    // PlanBump only plans the moves; the plans stay where they were until ApplyBump runs.
    EXPECT_EQ(WhereIs(*Plan("Maths 14")), "20070921") << "nothing moves before it is applied";
}

// After the forward bump Tuesday 4 September has no maths plan but still holds Art 1. A pull-back
// onto it therefore moves Maths 2 to 24, 23 plans, and blocks Art entirely.
TEST_F(PlanBumpingTest, PullBackOntoADayThatStillHasItsPlanMovesNothingOfThatSubject) {
    Bump("20070904", {planned.maths}, BumpDirection::Forward);
    const SchoolCalendar calendar(*year);
    const PlannedBump bump =
        PlanBump(calendar, *Day("20070904"), {planned.maths, planned.art}, BumpDirection::Back);
    ASSERT_EQ(bump.subjects.size(), 2u);
    EXPECT_FALSE(bump.subjects[0].blocked) << "Tuesday's Maths plan moved on";
    EXPECT_EQ(bump.subjects[0].moves.size(), 23u);
    EXPECT_TRUE(bump.subjects[1].blocked) << "Art 1 is still on Tuesday";
    EXPECT_TRUE(bump.subjects[1].moves.empty());
}

// The unscheduled plans and a week B are kept in the store's own classes: the integrity check
// finds nothing wrong, and a save and a read give them back as they were.
TEST_F(PlanBumpingTest, UnscheduledPlansAndWeekBPassTheIntegrityCheckAndSurviveASave) {
    // Two bumps on Monday 3 September push two plans of each subject taught that day past the
    // year. Maths 23 is listed before Maths 24, so the unscheduled order follows the original
    // order.
    SetTwoWeekTimetable(*year, true);
    Bump("20070903", {}, BumpDirection::Forward);
    Bump("20070903", {}, BumpDirection::Forward);
    ASSERT_EQ(UnscheduledPlansOf(*planned.maths).size(), 2u);
    EXPECT_EQ(UnscheduledPlansOf(*planned.maths)[0], Plan("Maths 23"));
    const std::map<std::string, std::string> contents = PlanContents(planned);

    // All four counts are printed on failure so the message shows which kind of error was found.
    const CFactory::IntegrityCounts counts = factory.FindIntegrityErrors();
    EXPECT_EQ(counts.Total(), 0) << "adoptions " << counts.adoptions << ", surrogates " << counts.surrogates
                                 << ", orphans " << counts.orphans << ", duplicates " << counts.duplicates;
    const std::string path = (dir / "Year.ods").string();
    factory.Save(path);
    // Open reloads the store, so year and the three subject pointers are looked up again by name
    // before PlanContents and PlanNamed use them.
    factory.Open(path);
    year = factory.Year();
    planned.maths = static_cast<CSubject*>(year->FindInAssociation("SUBJECTS", "Maths"));
    planned.french = static_cast<CSubject*>(year->FindInAssociation("SUBJECTS", "French"));
    planned.art = static_cast<CSubject*>(year->FindInAssociation("SUBJECTS", "Art"));
    EXPECT_EQ(PlanContents(planned), contents);
    EXPECT_EQ(WhereIs(*Plan("Maths 24")), kUnscheduled);
    EXPECT_EQ(UnscheduledPlansOf(*planned.french).size(), 2u);
    EXPECT_TRUE(TeachingTimetable(*year).TwoWeeks());
}

// Week A is the first week with days; weeks with days alternate, so the half-term week (no
// days) leaves the turn where it was. Build Days and bumps follow the turn.
TEST_F(PlanBumpingTest, ATwoWeekTimetableAlternatesOverTheWeeksThatHaveDays) {
    SetTwoWeekTimetable(*year, true);
    const TeachingTimetable copied(*year);
    EXPECT_TRUE(copied.TwoWeeks());
    EXPECT_TRUE(copied.Teaches(*planned.art, 2, TimetableWeek::B)) << "week B starts as a copy of week A";
    // Art moves to Wednesday in week B.
    CTeachingDay* tuesdayB = const_cast<CTeachingDay*>(copied.Day(2, TimetableWeek::B));
    CTeachingDay* wednesdayB = const_cast<CTeachingDay*>(copied.Day(3, TimetableWeek::B));
    // In week B, Tuesday stops teaching Art and Wednesday starts.
    SetTaught(*tuesdayB, *planned.art, false);
    SetTaught(*wednesdayB, *planned.art, true);

    const SchoolCalendar calendar(*year);
    std::vector<std::string> artDays;
    for (const CalendarDay* slot : calendar.SlotsOf(*planned.art)) artDays.push_back(FormatStoredDate(slot->date));
    EXPECT_EQ(artDays, (std::vector<std::string>{"20070904", "20070906",   // A
                                                 "20070913",               // B: Wednesday is the holiday
                                                 "20070918", "20070920",   // A
                                                 "20071003", "20071004",   // B, after half term
                                                 "20071009", "20071011"}));  // A
    // The last week, 8 October, is week A, so Monday 15 October, after the year, falls in week B.
    EXPECT_EQ(calendar.WeekOf(EncodeDate(2007, 10, 15)), TimetableWeek::B) << "after the year, week by week";

    // Autumn 2 is rebuilt with week B in force. Wednesday 3 October now teaches Art and gets a
    // plan, and Tuesday 9 October, in week A, keeps its existing Art 9.
    BuildDays(*planned.autumn2, *year);
    EXPECT_NE(LessonPlanFor(*planned.art, Day("20071003"), false), nullptr) << "Build Days follows week B";
    EXPECT_EQ(LessonPlanFor(*planned.art, Day("20071009"), false), Plan("Art 9"));

    // Turning the second week off and on again brings back week B with Art on Wednesday, not a
    // fresh copy of week A.
    SetTwoWeekTimetable(*year, false);
    EXPECT_FALSE(TeachingTimetable(*year).TwoWeeks());
    SetTwoWeekTimetable(*year, true);
    EXPECT_TRUE(TeachingTimetable(*year).Teaches(*planned.art, 3, TimetableWeek::B)) << "week B comes back as it was";
}

// A subject the timetable names nowhere, and a set ticked for its subject.
TEST_F(PlanBumpingTest, AnUntimetabledSubjectIsTaughtEveryDayAndASetTeachesItsSubject) {
    // No teaching day names music, so it counts as taught every day, even Saturday. Ticking its
    // set on Friday timetables it, and from then on it is taught only there.
    CSubject* music = year->NewSubject();
    CSet* choir = music->NewSet();
    const TeachingTimetable before(*year);
    EXPECT_FALSE(before.Timetabled(*music));
    EXPECT_TRUE(before.Teaches(*music, 6, TimetableWeek::A));
    SetTaught(*TeachingDayOf(*year, 5, false), *choir, true);
    const TeachingTimetable after(*year);
    EXPECT_TRUE(after.Teaches(*music, 5, TimetableWeek::A));
    EXPECT_FALSE(after.Teaches(*music, 4, TimetableWeek::A));
}

}  // namespace
}  // namespace vantaro::test

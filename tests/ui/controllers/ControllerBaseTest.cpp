// The window base: the cell context, actions by name, the cell menu, errors, and the actions that
// need no other window.

#include <QAction>
#include <QCalendarWidget>
#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "domain/Lookups.h"
#include "controllers/messages/TFormDateSelector.h"
#include "domain/Plans.h"
#include "routines/DateTime.h"
#include "domain/PupilRecords.h"
#include "domain/Subjects.h"
#include "domain/Timetable.h"
#include "grid/markup/CellMarkup.h"
#include "routines/Errors.h"
#include "ui/controllers/ControllerTestSupport.h"

namespace vantaro::test {
namespace {

// Uses the controller fixture as it is. Each test drives its single window directly.
class ControllerBaseTest : public ControllerTest {};

TEST_F(ControllerBaseTest, ACellGivesTargetSourceAndAnActionFoundByItsName) {
    CPupil* pupil = year->NewPupil();
    // The action name is written in lower case yet still finds ActionNewAbsence, so lookup by name
    // ignores case.
    window.SetCellContext(LinkCell(pupil, {.action = "actionnewabsence", .target = pupil, .source = year}));
    EXPECT_EQ(window.CurrentTarget(), pupil);
    EXPECT_EQ(window.CurrentSource(), year);
    ASSERT_NE(window.CurrentAction(), nullptr);
    EXPECT_EQ(window.CurrentAction()->objectName(), QStringLiteral("ActionNewAbsence"));
    EXPECT_EQ(window.ActionImageIndex("ACTIONNEWABSENCE"), 4);
    // An unknown action name gives no action and image index -1, not an error.
    window.SetCellContext(LabelCell("x", {.action = "ActionNoSuchThing"}));
    EXPECT_EQ(window.CurrentAction(), nullptr);
    EXPECT_EQ(window.ActionImageIndex("ACTIONNOSUCHTHING"), -1) << "no image for an unknown action";
    // An empty cell context clears the target.
    window.SetCellContext("");
    EXPECT_EQ(window.CurrentTarget(), nullptr);
}

TEST_F(ControllerBaseTest, TheCellMenuShowsWhatTheTargetAllows) {
    CSubject* subject = year->NewSubject();
    CLessonPlan* plan = LongTermPlanOf(*subject, true)->NewLessonPlan();
    struct Case {
        const char* name;
        std::string markup;
        bool defaultShown;
        bool propertiesShown;
        const char* deleteCaption;
    };
    // Each case gives the cell and which menu entries it should show. Delete is checked against
    // propertiesShown because here it is visible exactly when Properties is.
    const std::vector<Case> cases = {
        {"the year", LinkCell(year, {.action = "ActionNewPupil", .target = year}), true, false, nullptr},
        {"a teaching day", LinkCell(year->NewTeachingDay(), {.target = year->NewTeachingDay()}), false, false, nullptr},
        {"a lesson plan", LinkCell(plan, {.target = plan}), false, true, "Delete Lesson Plan"},
        {"no target", LabelCell("x"), false, false, nullptr},
    };
    for (const Case& c : cases) {
        window.ShowCellMenu(0, 0, c.markup);
        EXPECT_EQ(window.PopupItemDefaultAction()->isVisible(), c.defaultShown) << c.name;
        EXPECT_EQ(window.PopupItemProperties()->isVisible(), c.propertiesShown) << c.name;
        EXPECT_EQ(window.PopupItemDelete()->isVisible(), c.propertiesShown) << c.name;
        if (c.deleteCaption) {
            EXPECT_EQ(window.PopupItemDelete()->text().toStdString(), c.deleteCaption) << c.name;
        }
    }
    // The default entry takes its caption from the cell's action, here "New Pupil...".
    window.ShowCellMenu(0, 0, cases[0].markup);
    EXPECT_EQ(window.PopupItemDefaultAction()->text().toStdString(), "New Pupil...");
}

TEST_F(ControllerBaseTest, AnErrorInAnActionIsReportedAndTheWindowGoesOn) {
    // The action's handler throws. Run must catch the error and show its message as the only
    // prompt, so the window keeps working.
    window.AddAction("ActionFail", "Fail", -1, {}, [] { throw EConvertError("'x7' is not a valid integer value"); });
    Run(LabelCell("x", {.action = "ActionFail"}));
    ASSERT_EQ(platform.prompts.prompts.size(), 1u);
    EXPECT_EQ(platform.prompts.prompts[0].text, "'x7' is not a valid integer value");
}

TEST_F(ControllerBaseTest, AWindowMayGiveASharedActionItsOwnHandler) {
    int runs = 0;
    // The window's own handler replaces the shared one. No pupil is added to the year, which shows
    // the shared handler did not run.
    window.SetHandler("ActionNewPupil", [&runs] { ++runs; });
    Run(LabelCell("x", {.action = "ActionNewPupil", .target = year}));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(year->AssociationItems("PUPILS").empty());
}

TEST_F(ControllerBaseTest, SwopBooleanSetsTrueUnlessTheValueIsTrue) {
    CTeachingDay* day = year->NewTeachingDay();
    // Only the exact value "TRUE" turns to FALSE. Empty, FALSE and lower-case "true" all become
    // TRUE.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"FALSE", "TRUE"}, {"", "TRUE"}, {"true", "TRUE"}, {"TRUE", "FALSE"}};
    const std::string cell =
        ParameterDataCell(day, "INCLUDE_IN_LESSON_PLANING", {.action = "ActionSwopBoolean", .target = day});
    window.page->rows = {cell};
    window.page->Refresh(0);
    for (const auto& [before, after] : cases) {
        day->SetAttributeValue("INCLUDE_IN_LESSON_PLANING", before);
        // A double click at the cell's centre runs the cell's action. The page rows must be
        // refreshed first so the cell exists.
        QTest::mouseDClick(window.page->Grid().viewport(), Qt::LeftButton, {},
                           window.page->Grid().CellRect(0, 0).center());
        EXPECT_EQ(day->GetAttributeValue("INCLUDE_IN_LESSON_PLANING"), after) << '"' << before << '"';
    }
}

// The calendar opens on the date held, or for an empty date on the nearest one the term's place
// in the year suggests (today when the year has no dates); OK stores the day shown.
TEST_F(ControllerBaseTest, ChooseDateOpensOnTheDateHeldOrTheNearestSensibleOneAndStoresTheDayPicked) {
    CTerm* term = year->NewTerm();
    struct Case {
        const char* attribute;
        const char* start;
        const char* end;
        const char* yearStart;
        const char* opensOn;
    };
    // The first three rows expect the same opening as an empty start date. With no year start date
    // they open on 20070315, the fixture's today, which is the same day a new absence gets below.
    // With a year start of 20060904 an undated start opens there. An END_DATE with no end opens on
    // the start date, 20070108, and a held end, 20070330, opens on itself.
    const std::vector<Case> cases = {
        {"START_DATE", "-2", "-2", "", "20070315"},
        {"START_DATE", "-1", "-2", "", "20070315"},
        {"START_DATE", "", "-2", "", "20070315"},
        {"START_DATE", "20060901", "-2", "", "20060901"},
        {"START_DATE", "-2", "-2", "20060904", "20060904"},
        {"END_DATE", "20070108", "-2", "20060904", "20070108"},
        {"END_DATE", "20070108", "20070330", "20060904", "20070330"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + " of " + c.start + " to " + c.end + " in a year from " + c.yearStart);
        year->SetAttributeValue("ACADEMIC_YEAR_START_DATE", c.yearStart);
        term->SetAttributeValue("START_DATE", c.start);
        term->SetAttributeValue("END_DATE", c.end);
        window.page->rows = {ParameterDataCell(term, c.attribute, {.action = "ActionChooseDate", .target = term})};
        window.page->Refresh(0);
        std::string started;
        QDate page;
        WhenModal([&](QWidget& modal) {
            auto* selector = qobject_cast<TFormDateSelector*>(&modal);
            ASSERT_NE(selector, nullptr);
            started = FormatStoredDate(selector->Date());
            // The month shown is recorded separately from the selected date, so the calendar is
            // checked to display the right page too.
            page = QDate(selector->Calendar().yearShown(), selector->Calendar().monthShown(), 1);
            QTest::mouseClick(&selector->ButtonOK(), Qt::LeftButton);
        });
        QTest::mouseDClick(window.page->Grid().viewport(), Qt::LeftButton, {},
                           window.page->Grid().CellRect(0, 0).center());
        EXPECT_EQ(started, c.opensOn);
        EXPECT_EQ(page.toString(QStringLiteral("yyyyMM")).toStdString(), std::string(c.opensOn).substr(0, 6))
            << "the calendar shows that month";
        // OK stores the day that was shown, so each attribute ends up holding the date it opened
        // on.
        EXPECT_EQ(term->GetAttributeValue(c.attribute), c.opensOn);
    }
}

TEST_F(ControllerBaseTest, DeleteAsksAndTrashesButNeverTheYearOrATeachingDay) {
    CPupil* pupil = year->NewPupil();
    pupil->SetAttributeValue("FIRST_NAME", "Ann");
    Run(LinkCell(pupil, {.action = "ActionTargetDelete", .target = pupil}));
    ASSERT_EQ(platform.prompts.prompts.size(), 1u);
    // The question names the kind of object and its description, separated by ";\r\n".
    EXPECT_EQ(platform.prompts.prompts[0].caption, "Confirm Delete");
    EXPECT_EQ(platform.prompts.prompts[0].text, "Do you wish to delete the Pupil;\r\nAnn");
    EXPECT_EQ(pupil->Status(), StoredStatus::Deleted);
    CTeachingDay* day = year->NewTeachingDay();
    Run(LinkCell(day, {.action = "ActionTargetDelete", .target = day}));
    Run(LinkCell(year, {.action = "ActionTargetDelete", .target = year}));
    // A teaching day and the year are neither asked about nor deleted, so the prompt count stays
    // at one.
    EXPECT_EQ(platform.prompts.prompts.size(), 1u) << "not even asked";
    EXPECT_NE(day->Status(), StoredStatus::Deleted);
}

TEST_F(ControllerBaseTest, NotesAbsencesAndPlanItemsAreAddedToTheTarget) {
    CPupil* pupil = year->NewPupil();
    Run(LinkCell(pupil, {.action = "ActionNewAbsence", .target = pupil}));
    ASSERT_EQ(pupil->AssociationItems("ABSENCES").size(), 1u);
    // A new absence is dated at noon on the fixture's today.
    EXPECT_EQ(pupil->AssociationItems("ABSENCES")[0]->GetAttributeValue("DATE"), "20070315 12:00:00");
    Run(LinkCell(pupil, {.action = "ActionAddPupilNote", .target = pupil}));
    EXPECT_EQ(pupil->AssociationItems("NOTES").size(), 1u);
    Run(LinkCell(pupil, {.action = "ActionAddFormTeacherComment", .target = pupil}));
    ASSERT_EQ(pupil->AssociationItems("COMMENTS").size(), 1u);
    EXPECT_EQ(pupil->AssociationItems("COMMENTS")[0]->GetAttributeText("TITLE"), "Form Teacher's Comments");

    CSubject* subject = year->NewSubject();
    CDay* day = year->NewTerm()->NewWeek()->NewDay();
    // Creating a lesson plan asks first. Answering No makes no plan, and answering Yes makes one
    // for that subject and day.
    platform.prompts.answer = false;
    Run(LinkCell(subject, {.action = "ActionCreateLessonPlan", .target = subject, .source = day}));
    EXPECT_EQ(LessonPlanFor(*subject, day, false), nullptr) << "answered No";
    platform.prompts.answer = true;
    Run(LinkCell(subject, {.action = "ActionCreateLessonPlan", .target = subject, .source = day}));
    EXPECT_EQ(platform.prompts.prompts.back().caption, "Create New Plan");
    EXPECT_NE(LessonPlanFor(*subject, day, false), nullptr);
}

TEST_F(ControllerBaseTest, PreviewSwapsTheMenusAndToolBarForThePreviewsOwn) {
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
    window.ToolBar().addAction(window.FindAction("ACTIONVIEWREFRESH"));
    window.page->rows = {TextCell("printed")};
    window.page->Refresh(0);
    // Preview hides the window's own menus and tool bar and shows the print bar and print menu
    // instead.
    window.RunAction(window.FindAction("ACTIONPREVIEWVIEW"));
    EXPECT_TRUE(window.InPrintMode());
    EXPECT_TRUE(window.page->IsPreviewShowing());
    EXPECT_FALSE(file->menuAction()->isVisible());
    EXPECT_FALSE(window.ToolBar().isVisible());
    EXPECT_TRUE(window.PrintBar().isVisible());
    QStringList menu;
    // Separators are written as "-" so the menu's whole layout can be compared as one string.
    for (QAction* entry : window.PrintMenu().actions()) menu << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    EXPECT_EQ(menu.join(QLatin1Char(',')).toStdString(),
              "Landscape,Portrait,-,First Page,Prior Page,Next Page,Last Page,-,Zoom To Fit,Zoom To Page Width,-,"
              "Print,-,Close Preview");
    EXPECT_EQ(window.PrintBar().actions().size(), 10);
    // Running the print-form action again closes the preview and brings back the File menu and
    // tool bar.
    window.RunAction(window.FindAction("ACTIONPRINTFORMVIEW"));
    EXPECT_FALSE(window.page->IsPreviewShowing());
    EXPECT_TRUE(file->menuAction()->isVisible());
    EXPECT_TRUE(window.ToolBar().isVisible());
    EXPECT_FALSE(window.PrintBar().isVisible());
}

}  // namespace
}  // namespace vantaro::test

// The timetable page and plans that follow the calendar, driven in the real main window and plan
// window as a teacher would: ticks, a lost day chosen and previewed, Ctrl+Z, a plan dragged back
// from Unscheduled Plans, and Move To.

#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "controllers/messages/TFormDateSelector.h"
#include "domain/PlanBumping.h"
#include "domain/PlanningYear.h"
#include "domain/StoreState.h"
#include "e2e/WindowDriving.h"
#include "ui/organisers/OrganiserTestSupport.h"
#include "ui/windows/MainWindowFixture.h"
#include "windows/calendar/TFormBumpPlans.h"
#include "windows/calendar/TFrameBumpGrid.h"
#include "windows/organisers/TFramePlanningOverviewGrid.h"
#include "windows/plan/TFormPlanData.h"
#include "windows/plan/TFramePlanGrid.h"

namespace vantaro::test {
namespace {

void Save(QWidget& window, const char* name) {
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QStringLiteral(VANTARO_BINARY_DIR "/%1.png").arg(QLatin1String(name))));
}

// The planning year of PlanningYear.h in the main window, with the history on.
class PlanCalendarTest : public MainWindowFixture {
protected:
    PlanCalendarTest() {
        factory.NewDataStore(false);
        planned = MakePlanningYear(Year());
        factory.EndImplicitStep();
        factory.EnableHistory(true);
        main->resize(1100, 760);
        main->ActionFileDisplayFactoryExecute();
        main->ShowView(kPlanningView);
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    TFrameGridAncestor& View(int view) { return *main->Views()[view]; }
    TFramePlanningOverviewGrid& Planning() { return static_cast<TFramePlanningOverviewGrid&>(View(kPlanningView)); }
    CDay* Day(const std::string& date) { return DayOn(Year(), date); }
    CLessonPlan* Plan(const std::string& label) { return PlanNamed(planned, label); }
    // The organiser's cell of the subject on the day.
    QPoint Lesson(CSubject* subject, const std::string& date) {
        return {ColumnTargeting(Planning(), subject), RowTargeting(Planning(), Day(date))};
    }
    // A key pressed in the main window, which has the keyboard again once a modal window closed.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        QTest::keyClick(main.get(), key, modifiers);
    }

    PlanningYear planned;
};

// Where the timetable teaches a subject its lesson cells show; elsewhere only a plan does, or
// every lesson when the teacher asks for them all. The heading leads to the timetable.
TEST_F(PlanCalendarTest, LessonCellsFollowTheTimetableAndShowAllLessonsShowsThemAll) {
    const QPoint artOnMonday = Lesson(planned.art, "20070903");
    ASSERT_GT(artOnMonday.x(), 0);
    ASSERT_GT(artOnMonday.y(), 0);
    EXPECT_EQ(Planning().Cell(artOnMonday.x(), artOnMonday.y()), "") << "Art is not taught on Monday";
    const QPoint artOnTuesday = Lesson(planned.art, "20070904");
    EXPECT_EQ(CellTarget(Planning().Cell(artOnTuesday.x(), artOnTuesday.y())), Plan("Art 1"));

    main->RunAction(main->FindAction("ACTIONSHOWALLLESSONS"));
    EXPECT_TRUE(main->FindAction("ACTIONSHOWALLLESSONS")->isChecked());
    const std::string offered = Planning().Cell(artOnMonday.x(), artOnMonday.y());
    EXPECT_EQ(CellValue(offered, cell::kAction), "ACTIONCREATELESSONPLAN") << "a one-off lesson can be planned";
    EXPECT_EQ(CellSource(offered), Day("20070903"));

    const std::string link = Planning().Cell(0, 2);
    EXPECT_EQ(CellDisplayText(link), "Timetable");
    Activate(Planning(), {0, 2});
    EXPECT_EQ(main->CurrentViewIndex(), kTimetableView);
}

// The timetable page ticks where each subject (or set) is taught; a click turns a tick over as a
// step that Ctrl+Z takes back, Space does the same from the keyboard, and the second week adds
// its own columns.
TEST_F(PlanCalendarTest, TheTimetablePageTicksWhatIsTaughtWithTheKeysAndUndoOfEveryGrid) {
    CSet* group = planned.art->NewSet();
    group->SetAttributeValue("DESCRIPTION", "Group 1");
    factory.EndImplicitStep();
    main->ShowView(kTimetableView);
    TFrameGridAncestor& page = View(kTimetableView);
    EXPECT_EQ(RowLooks(page, 2), (std::vector<std::string>{"", "HEADING ROUND Monday", "HEADING ROUND Tuesday",
                                                           "HEADING ROUND Wednesday", "HEADING ROUND Thursday",
                                                           "HEADING ROUND Friday"}));
    const int artRow = RowTargeting(page, planned.art);
    ASSERT_GT(artRow, 0);
    const auto ticks = [&page](int row) {
        std::string marks;
        for (int column = 1; column < page.Grid().ColumnCount(); ++column)
            marks += CellValue(page.Cell(column, row), cell::kCheck) == "1" ? 'x' : '.';
        return marks;
    };
    EXPECT_EQ(ticks(RowTargeting(page, planned.maths)), "xxxxx");
    EXPECT_EQ(ticks(artRow), ".x.x.");
    EXPECT_EQ(RowTargeting(page, group), artRow + 1) << "a subject's sets follow it";
    Save(*main, "timetable-page");

    PressCell(page, {1, artRow});
    EXPECT_EQ(ticks(RowTargeting(page, planned.art)), "xx.x.");
    EXPECT_EQ(factory.History().UndoName(), "Change Timetable");
    Key(Qt::Key_Z);
    EXPECT_EQ(ticks(RowTargeting(page, planned.art)), ".x.x.");
    const int setRow = RowTargeting(page, group);
    page.Grid().SelectCell(5, setRow);
    QTest::keyClick(&page.Grid(), Qt::Key_Space);
    EXPECT_EQ(ticks(setRow), "....x") << "Space ticks the set on Friday";
    EXPECT_TRUE(TeachingTimetable(Year()).Teaches(*planned.art, 5, TimetableWeek::A)) << "a set teaches its subject";

    Activate(page, CellTargeting(page, &Year()) + QPoint(0, 1));
    ASSERT_TRUE(TeachingTimetable(Year()).TwoWeeks());
    EXPECT_EQ(page.Grid().ColumnCount(), 11) << "five weekdays in each week";
    EXPECT_EQ(Look(page.Cell(6, 1)), "INFO ROUNDLEFT Week B");
    Save(*main, "timetable-two-weeks");
}

// The teacher loses Monday 10 September for Maths alone, from the day's menu: the window
// previews every move, Move moves them, and Ctrl+Z and Ctrl+Y give the store back byte for byte.
// Maths 24, pushed past the year, is then dragged back onto the lost Monday.
TEST_F(PlanCalendarTest, ADayIsLostPreviewedUndoneAndAnUnscheduledPlanDraggedBack) {
    const StoreState before = StateOf(factory);
    OnModal<TFormBumpPlans>([this](TFormBumpPlans& window) {
        TFrameBumpGrid& page = window.Page();
        EXPECT_TRUE(page.Ticked(*planned.maths));
        EXPECT_TRUE(page.Ticked(*planned.french));
        EXPECT_FALSE(page.Ticked(*planned.art)) << "Art is not taught on Monday";
        EXPECT_EQ(page.Bump().MoveCount(), 19 + 11);
        PressCell(page, CellTargeting(page, planned.french));
        EXPECT_FALSE(page.Ticked(*planned.french));
        EXPECT_EQ(page.Bump().MoveCount(), 19) << "Maths 6 to 24";
        EXPECT_GE(RowShowing(page, "Past The Year's Last Teaching Day, Kept In Unscheduled Plans"), 0);
        EXPECT_GE(RowShowing(page, "Session 2 Maths Plan For Autumn 1"), 0) << "the session its plan leaves";
        window.resize(760, 560);
        Save(window, "lose-this-day");
        window.ButtonMove().click();
    });
    const int mondayRow = RowTargeting(Planning(), Day("20070910"));
    Press(Planning(), {0, mondayRow}, Qt::RightButton);
    ASSERT_TRUE(ChooseMenuEntry(main->PopupMenu(), QStringLiteral("Lose This Day...")));

    EXPECT_EQ(WhereIs(*Plan("Maths 6")), "20070911");
    EXPECT_EQ(WhereIs(*Plan("French 4")), "20070910") << "French was left out";
    EXPECT_EQ(WhereIs(*Plan("Maths 24")), "unscheduled");
    const QPoint onMonday = Lesson(planned.maths, "20070910");
    EXPECT_EQ(CellValue(Planning().Cell(onMonday.x(), onMonday.y()), cell::kAction), "ACTIONCREATELESSONPLAN");
    const QPoint unscheduled = CellTargeting(Planning(), Plan("Maths 24"));
    ASSERT_GT(unscheduled.y(), RowTargeting(Planning(), Day("20071012"))) << "listed after the terms";
    EXPECT_EQ(Look(Planning().Cell(0, unscheduled.y() - 1)), "HEADING ROUNDLEFT Unscheduled Plans");
    Planning().Grid().ScrollIntoView(unscheduled.x(), unscheduled.y());
    Save(*main, "organiser-unscheduled");
    const StoreState after = StateOf(factory);
    EXPECT_EQ(factory.History().UndoName(), "Lose This Day");

    Key(Qt::Key_Z);
    EXPECT_EQ(Difference(StateOf(factory), before), "");
    EXPECT_EQ(CellTarget(Planning().Cell(onMonday.x(), onMonday.y())), Plan("Maths 6"));
    Key(Qt::Key_Y);
    EXPECT_EQ(Difference(StateOf(factory), after), "");

    PressCell(Planning(), CellTargeting(Planning(), Plan("Maths 24")));
    DragOnto(Planning(), Planning(), Lesson(planned.maths, "20070910"));
    EXPECT_EQ(WhereIs(*Plan("Maths 24")), "20070910");
    EXPECT_LT(RowShowing(Planning(), "Unscheduled Plans"), 0) << "none is left";
    EXPECT_EQ(factory.History().UndoName(), "Move To");
}

// In the plan window, Move To a day that has its own plan asks what to do: Yes swaps them. The
// window then names the plan's new day.
TEST_F(PlanCalendarTest, MoveToFromThePlanWindowSwapsAndTheWindowNamesTheNewDay) {
    TFormPlanData* window = TFormPlanData::Open(*main, {Plan("Maths 1")});
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform.prompts.answers = {true};
    OnModal<TFormDateSelector>([](TFormDateSelector& selector) {
        selector.Calendar().setSelectedDate(QDate(2007, 9, 5));
        selector.ButtonOK().click();
    });
    TFramePlanGrid& page = window->PlanGrid();
    Press(page, {0, 0}, Qt::RightButton);
    ASSERT_TRUE(ChooseMenuEntry(window->PopupMenu(), QStringLiteral("Move To...")));

    ASSERT_FALSE(platform.prompts.prompts.empty());
    EXPECT_EQ(platform.prompts.prompts.back().caption, "Day Already Planned");
    EXPECT_EQ(WhereIs(*Plan("Maths 1")), "20070905");
    EXPECT_EQ(WhereIs(*Plan("Maths 3")), "20070903");
    EXPECT_EQ(window->Caption(), QStringLiteral("Maths Plan For Wednesday 05 Sep"));
    EXPECT_EQ(CellDisplayText(page.Cell(0, 0)), "Maths Plan For Wednesday 05 Sep");
    window->CloseWithoutAsking();
}

}  // namespace
}  // namespace vantaro::test

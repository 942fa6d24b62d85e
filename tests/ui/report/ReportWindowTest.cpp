// The report window: opening, the information panel kept in step with the report text clicked,
// its menus and the comments it adds; in the default double-click setting and with single clicks.

#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>

#include <memory>
#include <QTabBar>

#include "domain/Aptitudes.h"
#include "domain/Assessments.h"
#include "domain/Lookups.h"
#include "domain/PupilRecords.h"
#include "grid/CellEditor.h"
#ifdef VANTARO_HAS_SPELLING
#include "spelling/HunspellChecker.h"
#endif
#include "ui/plan/PlanWindowTestSupport.h"
#include "windows/report/TFormReportCheck.h"
#include "windows/report/TFormReportData.h"
#include "windows/report/TFrameInformation.h"
#include "windows/report/TFrameReportCheckGrid.h"
#include "windows/report/TFrameReportGrid.h"

namespace vantaro::test {
namespace {

// Tests the report window, once for each click setting given by the test parameter. The fixture
// links Anna's record on the plan's outcome to capabilities[2] and gives her a note. This way the
// information panel has an outcome row and a note row to drag from. Each test opens the window and
// works with the cell editor, the panel's tabs, the word count, Check Reports, the menus and drags
// into a report. The window is held in a QPointer so that the destructor closes it only if it
// still exists.
class ReportWindowTest : public ControllerTest, public ::testing::WithParamInterface<bool> {
protected:
    ReportWindowTest() {
        factory.SetDeletedCountsAsHidden(true);
        factory.Settings().SingleClick = GetParam();
        factory.Settings().AnnualReportFullTitle = false;
        main.widget.setGeometry(40, 40, 1000, 640);
        main.widget.show();
        plans.outcome->SetLink("ACHIEVEMENTS", plans.Anna(), plans.capabilities[2]);
        Anna()->NewNote()->SetAttributeValue("DESCRIPTION", "Helps others.");
    }
    ~ReportWindowTest() override {
        if (window) window->CloseWithoutAsking();
    }
    CPupil* Anna() { return static_cast<CPupil*>(plans.Anna()->GetRelation("PUPIL")); }

    FakeMain main;
    PlanFixture plans{*year};
    QPointer<TFormReportData> window;
};

TEST_P(ReportWindowTest, ClickingASubjectReportShowsThatAssessmentsOutcomesReadyToDrag) {
    window = TFormReportData::Open(main, {plans.week, Anna()});
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::processEvents();  // the splitter lays the panel and the page out
    EXPECT_EQ(window->Caption().toStdString(), Anna()->DisplayText() + " Report");
    TFrameInformation& panel = window->Information();
    EXPECT_EQ(panel.Tabs().tabText(0), QStringLiteral("Pupil Outcomes"));
    EXPECT_EQ(panel.Tabs().tabText(2), QStringLiteral("Pupil Notes"));
    TFrameGridAncestor& reports = window->ReportGrid();
    // CellOf finds Anna's heading cell. Her report text is in the row just below it, hence the
    // offset of (0, 1).
    EXPECT_EQ(reports.EditingCell(), CellOf(reports, plans.Anna(), Anna()) + QPoint(0, 1))
        << "the cursor waits in the first report";
    EXPECT_EQ(CellDisplayText(panel.CurrentFrame().Cell(0, 0)), Anna()->DisplayText() + " Maths Outcomes")
        << "the panel follows it";

    PressCell(reports, CellOf(reports, plans.Anna(), Anna()) + QPoint(0, 1));
    TFrameGridAncestor& outcomes = panel.CurrentFrame();
    const QPoint sentence = CellOf(outcomes, plans.outcome, plans.capabilities[2]);
    ASSERT_GE(sentence.y(), 0);
    // kDragSource set to "TRUE" marks the outcome's row as draggable into the report.
    EXPECT_EQ(CellValue(outcomes.Cell(0, sentence.y()), cell::kDragSource), "TRUE");

    panel.Tabs().setCurrentIndex(2);
    TFrameGridAncestor& notes = panel.CurrentFrame();
    EXPECT_EQ(CellTarget(notes.Cell(0, 0)), Anna());
    // An empty kAction means the notes tab offers no add action here.
    EXPECT_EQ(CellValue(notes.Cell(0, 0), cell::kAction), "") << "no adding notes from a report";
    EXPECT_EQ(CellValue(notes.Cell(0, 2), cell::kDragSource), "TRUE");
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().toImage().save(QStringLiteral(VANTARO_BINARY_DIR "/report-window.png")));
}

// The status bar counts the words of the report being typed and of all the pupil's reports.
TEST_P(ReportWindowTest, TheWordCountFollowsTheTyping) {
    plans.Anna()->SetAttributeValue("SUBJECT_REPORT", "Works hard.");
    CComment* comment = Anna()->NewComment();
    comment->SetAttributeValue("DESCRIPTION", "A kind friend.");
    window = TFormReportData::Open(main, {Anna()});
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::processEvents();
    TFrameGridAncestor& reports = window->ReportGrid();
    PressCell(reports, CellOf(reports, plans.Anna(), Anna()) + QPoint(0, 1));
    ASSERT_TRUE(reports.IsEditing());
    const std::string pupil = Anna()->DisplayText();
    // "Works hard." has 2 words and the comment "A kind friend." has 3, so Anna has 5 in all.
    EXPECT_EQ(window->WordCount().text().toStdString(), "Maths: 2 words. " + pupil + " in all: 5 words.");
    // Ctrl+End moves the cursor to the end of the text, so the new words are appended. This gives
    // 2 + 2 = 4 Maths words and 5 + 2 = 7 in all.
    QTest::keyClick(&reports.Editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&reports.Editor(), QStringLiteral(" Reads well."));
    EXPECT_EQ(window->WordCount().text().toStdString(), "Maths: 4 words. " + pupil + " in all: 7 words.");
    // The screenshot is taken only in the double-click run, so the file is written once.
    if (!GetParam()) {
        EXPECT_TRUE(window->grab().save(QStringLiteral(VANTARO_BINARY_DIR "/report-word-count.png")));
    }
}

// Check Reports from the report window lists the slips of the pupil's texts under the pupil and
// the subject, spelling included; a slip opens the pupil's report with the editor on the text and
// the slip selected.
TEST_P(ReportWindowTest, CheckReportsListsTheSlipsAndOneOpensTheReportAtIt) {
#ifndef VANTARO_HAS_SPELLING
    GTEST_SKIP() << "built without the spell checker";
#else
    // Hunspell with the en_GB dictionary from the system folders. The ScopedPlatform installs it
    // as the spelling service for this test's scope only.
    HunspellChecker spelling("en_GB", HunspellChecker::SystemFolders(), {});
    PlatformServices services = Platform::Installed();
    services.spelling = &spelling;
    const ScopedPlatform withSpelling(services);
    plans.Anna()->SetAttributeValue("SUBJECT_REPORT", "Anna works hard.\r\n<PUPIL> recieves  help.");
    window = TFormReportData::Open(main, {Anna()});
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::processEvents();
    // Collects the visible top-level windows of the given Qt class or of any class that inherits
    // it.
    const auto windowsOf = [](const QMetaObject& kind) {
        std::vector<QWidget*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->metaObject()->inherits(&kind)) found.push_back(widget);
        return found;
    };
    window->RunAction(window->FindAction("ACTIONCHECKREPORTS"));
    ASSERT_EQ(windowsOf(TFormReportCheck::staticMetaObject).size(), 1u);
    QPointer<TFormReportCheck> check = static_cast<TFormReportCheck*>(windowsOf(TFormReportCheck::staticMetaObject)[0]);
    TFrameGridAncestor& page = check->CheckGrid();
    std::vector<std::string> rows;
    // Starts at row 1 to skip the title with the counts.
    for (int row = 1; row < page.Grid().RowCount(); ++row) rows.push_back(CellDisplayText(page.Cell(0, row)));
    const std::vector<std::string> expected{"Maths", "Placeholder left in the text: \"<PUPIL>\"",
                                            "Misspelt word \"recieves\"", "Two spaces in a row"};
    // At least one row must come before the last four, so that front() is the pupil row.
    ASSERT_GE(rows.size(), expected.size() + 1);
    EXPECT_EQ(rows.front(), Anna()->DisplayText());
    EXPECT_EQ(std::vector<std::string>(rows.end() - 4, rows.end()), expected) << "spelt with the system's dictionary";

    if (!GetParam()) {
        QApplication::processEvents();
        EXPECT_TRUE(check->grab().save(QStringLiteral(VANTARO_BINARY_DIR "/report-check.png")));
    }
    const std::string placeholder = expected[1];
    // The click mode matches the parameter: a single click opens the slip in the single-click
    // setting and a double-click in the default one.
    if (GetParam()) ClickText(page, placeholder);
    else DoubleClickText(page, placeholder);
    QApplication::processEvents();
    std::vector<QWidget*> reports = windowsOf(TFormReportData::staticMetaObject);
    // Removing the window opened by the test leaves only the report window that the slip opened.
    std::erase(reports, window.data());
    ASSERT_EQ(reports.size(), 1u) << "the report opened in a window of its own";
    auto* opened = static_cast<TFormReportData*>(reports[0]);
    ASSERT_TRUE(opened->ReportGrid().IsEditing());
    EXPECT_EQ(opened->ReportGrid().Editor().textCursor().selectedText(), QStringLiteral("<PUPIL>"));
    opened->CloseWithoutAsking();
    // The check window may already be gone, in which case the QPointer is null.
    if (check) check->CloseWithoutAsking();
#endif
}

TEST_P(ReportWindowTest, APupilsMenuAddsCommentsAndNoPupilsMakesNoWindow) {
    window = TFormReportData::Open(main, {Anna()});
    window->show();
    QApplication::processEvents();  // the splitter lays the panel and the page out
    TFrameGridAncestor& reports = window->ReportGrid();
    // Right-clicking the top cell, Anna's heading, shows the pupil's menu: it adds a comment and
    // has no delete entry.
    PressCell(reports, {0, 0}, Qt::RightButton);
    EXPECT_TRUE(window->FindAction("ACTIONADDFORMTEACHERCOMMENT")->isVisible());
    EXPECT_FALSE(window->PopupItemDelete()->isVisible());
    // The menu is hidden before the action is run directly, in place of a click on it.
    window->PopupMenu().hide();
    window->RunAction(window->FindAction("ACTIONADDFORMTEACHERCOMMENT"));
    ASSERT_EQ(Anna()->AssociationCount("COMMENTS"), 1);
    EXPECT_GE(RowOf(reports, "Form Teacher's Comments"), 0);
    EXPECT_TRUE(reports.PagePerTitle()) << "each pupil's report prints on its own pages";
    // Print preview hides the information panel, and the print view brings it back.
    window->RunAction(window->FindAction("ACTIONPREVIEWVIEW"));
    EXPECT_FALSE(window->Information().isVisible()) << "the preview takes the panel's room";
    window->RunAction(window->FindAction("ACTIONPRINTFORMVIEW"));
    EXPECT_TRUE(window->Information().isVisible());

    // A list with no pupil gives no window, and the user is told with a "Missing Pupils" prompt.
    EXPECT_EQ(TFormReportData::Open(main, {plans.week}), nullptr);
    EXPECT_EQ(platform.prompts.prompts.back().caption, "Missing Pupils");
}

TEST_P(ReportWindowTest, AnOutcomeDraggedIntoTheOpenReportBecomesASentenceAboutThatPupil) {
    CGender* girl = year->NewGender();
    girl->SetAttributeValue("NAME_REPLACEMENT", "she");
    // The replacements give the pronouns used when an outcome is written as a sentence about Anna.
    girl->SetAttributeValue("GENITIVE_REPLACEMENT", "her");
    Anna()->SetRelation("GENDER", girl);
    CNote* empty = Anna()->NewNote();
    window = TFormReportData::Open(main, {Anna()});
    window->show();
    QApplication::processEvents();
    TFrameGridAncestor& reports = window->ReportGrid();
    PressCell(reports, CellOf(reports, plans.Anna(), Anna()) + QPoint(0, 1));
    ASSERT_TRUE(reports.IsEditing());
    // Typed in lowercase and without a full stop. The drag below turns this into "Anna works hard,
    // and she fully adds fractions." It capitalises the start, joins with ", and", writes "she"
    // for the pupil and ends the sentence.
    QTest::keyClicks(&reports.Editor(), QStringLiteral("anna works hard"));

    // Pressing the outcome makes it the window's current target; the pupil still comes from the
    // report being edited.
    TFrameGridAncestor& outcomes = window->Information().CurrentFrame();
    PressCell(outcomes, CellOf(outcomes, plans.outcome, plans.capabilities[2]));
    DragInto(outcomes, *reports.Editor().viewport());
    EXPECT_TRUE(reports.IsEditing()) << "the editor stays open for more";
    // The record already holds the merged text while the editor is still open.
    EXPECT_EQ(plans.Anna()->GetAttributeValue("SUBJECT_REPORT"), "Anna works hard, and she fully adds fractions.");

    // An empty note adds nothing.
    window->Information().Tabs().setCurrentIndex(2);
    TFrameGridAncestor& notes = window->Information().CurrentFrame();
    // Finds the row whose target is the empty note and that can be dragged. If there are several,
    // the last one is taken.
    int emptyRow = -1;
    for (int row = 0; row < notes.Grid().RowCount(); ++row)
        if (CellTarget(notes.Cell(0, row)) == empty && CellHas(notes.Cell(0, row), cell::kDragSource)) emptyRow = row;
    ASSERT_GE(emptyRow, 0);
    PressCell(notes, {0, emptyRow});
    DragInto(notes, *reports.Editor().viewport());
    EXPECT_EQ(plans.Anna()->GetAttributeValue("SUBJECT_REPORT"), "Anna works hard, and she fully adds fractions.");

    // Without a gender the pupil cannot be written about.
    Anna()->SetRelation("GENDER", nullptr);
    window->Information().Tabs().setCurrentIndex(0);
    // The frame is fetched again because CurrentFrame follows the tab just selected.
    TFrameGridAncestor& again = window->Information().CurrentFrame();
    PressCell(again, CellOf(again, plans.outcome, plans.capabilities[2]));
    DragInto(again, *reports.Editor().viewport());
    EXPECT_EQ(platform.prompts.prompts.back().caption, "Pupil Error");
    EXPECT_EQ(plans.Anna()->GetAttributeValue("SUBJECT_REPORT"), "Anna works hard, and she fully adds fractions.");
}

// An outcome dropped on a report text that is not being edited opens its editor, brings the
// panel to that pupil, and is merged in. (It used to be ignored without a word.)
TEST_P(ReportWindowTest, AnItemDroppedOnAReportTextNotBeingEditedIsMergedIntoIt) {
    CGender* girl = year->NewGender();
    girl->SetAttributeValue("NAME_REPLACEMENT", "she");
    Anna()->SetRelation("GENDER", girl);
    window = TFormReportData::Open(main, {Anna()});
    window->show();
    QApplication::processEvents();
    TFrameGridAncestor& reports = window->ReportGrid();
    const QPoint report = CellOf(reports, plans.Anna(), Anna()) + QPoint(0, 1);
    PressCell(reports, report);  // the panel now shows Anna's outcomes
    // Ending the edit makes the drop below land on a report text that is not being edited.
    reports.EndEdit();
    ASSERT_FALSE(reports.IsEditing());
    TFrameGridAncestor& outcomes = window->Information().CurrentFrame();
    PressCell(outcomes, CellOf(outcomes, plans.outcome, plans.capabilities[2]));
    DragOnto(outcomes, reports, report);
    EXPECT_TRUE(reports.IsEditing());
    EXPECT_EQ(reports.EditingCell(), report);
    // The report was empty, so the sentence opens with the pupil's name rather than "she".
    EXPECT_EQ(plans.Anna()->GetAttributeValue("SUBJECT_REPORT"), "Anna fully adds fractions.");
}

// Runs each test with false and then true. The two runs are named DoubleClick and SingleClick.
INSTANTIATE_TEST_SUITE_P(ClickSettings, ReportWindowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "SingleClick" : "DoubleClick");
                         });

}  // namespace
}  // namespace vantaro::test

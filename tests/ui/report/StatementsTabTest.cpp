// The report window's Statements tab and Save as Statement, driven as a teacher would, in the
// default double-click setting and with single clicks: the bank's statements for the report's
// subject written for the pupil, narrowed as she types, put into the report by Enter, a
// double-click or a drag, each one step to undo; words of a report kept as a statement.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

#include "grid/CellEditor.h"

#include "domain/StatementBankFile.h"
#include "support/TempDir.h"
#include "ui/plan/PlanWindowTestSupport.h"
#include "windows/report/TFormReportData.h"
#include "windows/report/TFormSaveStatement.h"
#include "windows/report/TFrameInformation.h"
#include "windows/report/TFrameReportGrid.h"
#include "windows/report/TFrameStatements.h"
#include "windows/report/TFrameStatementsGrid.h"

namespace vantaro::test {
namespace {

// Each test runs twice, as set at the end of the file: the bool parameter becomes the SingleClick
// setting, false being the default double-click behaviour.
class StatementsTabTest : public ControllerTest, public ::testing::WithParamInterface<bool> {
protected:
    // bankFile's path is built from folder, so folder must stay declared before bankFile among the
    // members, or the path would be taken from a TempDir not yet made.
    StatementsTabTest() : bankFile((folder / "statement-bank.txt").string()) {
        factory.SetDeletedCountsAsHidden(true);
        // History is on so that ACTIONEDITUNDO in the first test has a recorded step to take back.
        factory.EnableHistory(true);
        factory.Settings().SingleClick = GetParam();
        main.widget.setGeometry(40, 40, 1100, 700);
        main.widget.show();
        // These replacements are what turn "<They> <is/are> a kind friend to others." into "She is
        // a kind friend to others." for Anna.
        CGender* girl = year->NewGender();
        girl->SetAttributeValue("NAME_REPLACEMENT", "she");
        girl->SetAttributeValue("GENITIVE_REPLACEMENT", "her");
        Anna()->SetRelation("GENDER", girl);
        // Reached the level aimed at: the middle band.
        CAttainmentTarget* target = plans.Anna()->NewAttainmentTarget();
        // Target and final grading are equal, which the first test expects to show as "Expected
        // (suggested)" in the band box.
        target->SetAttributeValue("TARGET_GRADING", "3B");
        target->SetAttributeValue("FINAL_GRADING", "3B");

        // Two Maths statements in different bands, one English statement that a Maths report never
        // lists, and one with no subject or band that the tests expect listed beside the suggested
        // band.
        StatementBank bank;
        bank.Insert(0, {"Maths", "Expected", "<Name> adds fractions with different denominators.", {"number"}});
        bank.Insert(1, {"Maths", "Greater depth", "<They> <explains/explain> <their> reasoning clearly.", {}});
        bank.Insert(2, {"English", "Expected", "<Name> reads widely.", {}});
        bank.Insert(3, {"", "", "<They> <is/are> a kind friend to others.", {"friendship"}});
        bankFile.Change(bank);
        // The destructor installs nullptr again, so no later test reaches this file once its
        // TempDir has gone.
        StatementBankFile::Install(&bankFile);
    }
    ~StatementsTabTest() override {
        // The window is closed first, while the bank it lists from is still installed.
        if (window) window->CloseWithoutAsking();
        StatementBankFile::Install(nullptr);
    }
    // plans.Anna() is the assessment that holds the report text; its PUPIL relation is the pupil
    // who is listed and named.
    CPupil* Anna() { return static_cast<CPupil*>(plans.Anna()->GetRelation("PUPIL")); }
    std::string Report() { return plans.Anna()->GetAttributeValue("SUBJECT_REPORT"); }

    // Opens the window, clicks Anna's Maths report and the Statements tab.
    TFrameStatements& OpenStatements() {
        // The window is opened on Anna alone, so every listed statement is written for her.
        window = TFormReportData::Open(main, {Anna()});
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        TFrameGridAncestor& reports = window->ReportGrid();
        // The press lands one row below the cell found for Anna's assessment, and editing must
        // begin there for the tab to follow the report.
        PressCell(reports, CellOf(reports, plans.Anna(), Anna()) + QPoint(0, 1));
        EXPECT_TRUE(reports.IsEditing());
        QTabBar& tabs = window->Information().Tabs();
        // Tab 3 is the Statements tab, as the first test checks by its text.
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(3).center());
        return window->Information().Statements();
    }
    std::vector<std::string> Listed(const TFrameStatementsGrid& grid) {
        std::vector<std::string> texts;
        // Row 0 is the heading, and only rows that can be dragged count as statements.
        for (int row = 1; row < grid.Grid().RowCount(); ++row)
            if (CellHas(grid.Cell(0, row), cell::kDragSource)) texts.push_back(CellDisplayText(grid.Cell(0, row)));
        return texts;
    }

    TempDir folder;
    StatementBankFile bankFile;
    FakeMain main;
    PlanFixture plans{*year};
    QPointer<TFormReportData> window;
};

TEST_P(StatementsTabTest, TheSubjectsStatementsAreWrittenForThePupilNarrowedAndPutIn) {
    TFrameStatements& tab = OpenStatements();
    EXPECT_EQ(window->Information().Tabs().tabText(3), QStringLiteral("Statements"));
    EXPECT_EQ(tab.BandBox().currentText(), QStringLiteral("Expected (suggested)"));
    TFrameStatementsGrid& grid = tab.Grid();
    EXPECT_EQ(CellDisplayText(grid.Cell(0, 0)), "Maths Statements For " + Anna()->DisplayText());
    EXPECT_EQ(Listed(grid), (std::vector<std::string>{"Anna adds fractions with different denominators.",
                                                      "She is a kind friend to others."}))
        << "the subject's first, then any subject's, of the suggested band";
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand; index 0 holds
    // all bands, giving 3 rows, with English still left out.
    tab.BandBox().setCurrentIndex(0);
    emit tab.BandBox().activated(0);
    EXPECT_EQ(Listed(grid).size(), 3u) << "all bands";

    QTest::mouseClick(&tab.Filter(), Qt::LeftButton);
    // Upper-case "REASON" still finds "reasoning", so the filter ignores case.
    QTest::keyClicks(&tab.Filter(), QStringLiteral("REASON"));
    EXPECT_EQ(Listed(grid), std::vector<std::string>{"She explains her reasoning clearly."});
    // Enter puts the only listed statement into the empty report.
    QTest::keyClick(&tab.Filter(), Qt::Key_Return);
    EXPECT_EQ(Report(), "She explains her reasoning clearly.");
    ASSERT_TRUE(window->ReportGrid().IsEditing());
    EXPECT_TRUE(window->ReportGrid().Editor().isVisible()) << "the teacher types on";

    tab.Filter().clear();
    QTest::keyClicks(&tab.Filter(), QStringLiteral("friendship"));
    ASSERT_EQ(Listed(grid).size(), 1u) << "found by its keyword";
    // Row 1 is the one statement left under the keyword filter.
    QTest::mouseDClick(grid.Grid().viewport(), Qt::LeftButton, {}, grid.Grid().CellRect(0, 1).center());
    // A second statement is joined to the first: its full stop becomes ", and " and "She" becomes
    // "she".
    EXPECT_EQ(Report(), "She explains her reasoning clearly, and she is a kind friend to others.");

    // One step each: Undo takes the last statement back whole.
    window->ReportGrid().EndEdit();
    // Undo takes back only the statement added by the double-click.
    window->RunAction(window->FindAction("ACTIONEDITUNDO"));
    EXPECT_EQ(Report(), "She explains her reasoning clearly.");

    // Dragged into the report text, and the bank's statements for another pupil.
    tab.Filter().clear();
    QTest::keyClicks(&tab.Filter(), QStringLiteral("fractions"));
    // The report cell is pressed again so that an editor is open to drop into.
    PressCell(window->ReportGrid(), CellOf(window->ReportGrid(), plans.Anna(), Anna()) + QPoint(0, 1));
    PressCell(grid, {0, 1});
    DragInto(grid, *window->ReportGrid().Editor().viewport());
    EXPECT_EQ(Report(), "She explains her reasoning clearly, and Anna adds fractions with different denominators.");
    // The screenshot is saved only in the double-click run, so one file is written rather than
    // two.
    if (!GetParam()) {
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(QStringLiteral(VANTARO_BINARY_DIR "/report-statements.png")));
    }
}

// The words chosen come back with the pupil's codes; the teacher picks the subject and band.
TEST_P(StatementsTabTest, SaveAsStatementKeepsTheSelectedWordsForEveryPupil) {
    OpenStatements();
    CellEditor& editor = window->ReportGrid().Editor();
    QTest::keyClicks(&editor, QStringLiteral("Well done. Anna is proud of her work and helps her friends."));
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
    // Eleven steps pass "Well done. " (ten characters and a space); Ctrl+Shift+End then selects
    // from "Anna" to the end.
    for (int i = 0; i < 11; ++i) QTest::keyClick(&editor, Qt::Key_Right);
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    // The handler is set before the action runs, because the modal form blocks until it is
    // accepted.
    WhenModal([](QWidget& modal) {
        auto* form = qobject_cast<TFormSaveStatement*>(&modal);
        ASSERT_NE(form, nullptr);
        // "Anna" comes back as <Name> and each "her" as <their>, from the pupil's codes.
        EXPECT_EQ(form->TextBox().toPlainText(),
                  QStringLiteral("<Name> is proud of <their> work and helps <their> friends."));
        EXPECT_EQ(form->SubjectBox().currentText(), QStringLiteral("Maths"));
        EXPECT_EQ(form->BandBox().currentText(), QStringLiteral("Expected"));
        EXPECT_EQ(form->Preview().text(), QStringLiteral("Anna is proud of her work and helps her friends."));
        // The comma-separated keywords are expected to be kept as two separate keywords.
        QTest::keyClicks(&form->KeywordsBox(), QStringLiteral("pride, effort"));
        form->accept();
    });
    window->RunAction(window->FindAction("ACTIONSAVEASSTATEMENT"));
    const StatementBank& bank = bankFile.Bank();
    // The four statements inserted in the fixture plus the new one, placed last at index 4.
    ASSERT_EQ(bank.Size(), 5u);
    EXPECT_EQ(bank.At(4), (BankStatement{"Maths", "Expected", "<Name> is proud of <their> work and helps <their> friends.",
                                         {"pride", "effort"}}));
    // A fresh StatementBankFile read from the same path shows the change was written to disk.
    EXPECT_EQ(StatementBankFile(bankFile.Path()).Bank(), bank) << "written to the teacher's file at once";
    EXPECT_NE(RowShowing(window->Information().Statements().Grid(), "Anna is proud of her work and helps her friends."),
              -1);

    // Nothing selected: the teacher is told what to do.
    window->ReportGrid().EndEdit();
    // After EndEdit no text is selected, so a prompt is shown instead of the form.
    window->RunAction(window->FindAction("ACTIONSAVEASSTATEMENT"));
    EXPECT_EQ(platform.prompts.prompts.back().caption, "Save as Statement");
}

INSTANTIATE_TEST_SUITE_P(ClickSettings, StatementsTabTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The names mark each run by its click setting.
                             return std::string(info.param ? "SingleClick" : "DoubleClick");
                         });

}  // namespace
}  // namespace vantaro::test

// Check Reports as a teacher works through it: a slip opens the report with its words selected
// and the cursor there, the page narrows to a kind of slip and a subject, and a slip mended in the
// report is gone when the teacher comes back.

#include <QComboBox>
#include <QToolButton>

#include "domain/Assessments.h"
#include "domain/PupilRecords.h"
#include "grid/CellEditor.h"
#include "ui/plan/PlanWindowTestSupport.h"
#include "windows/report/TFormReportCheck.h"
#include "windows/report/TFormReportData.h"
#include "windows/report/TFrameReportCheckGrid.h"
#include "windows/report/TFrameReportGrid.h"

namespace vantaro::test {
namespace {

// Tests the Check Reports window over two pupils' report texts, each text seeded with known slips.
// The fixture builds the year, puts the slips in the texts and turns spelling off, so the count
// stays fixed at five. OpenCheck stores the window in a QPointer that Lines reads. Choose drives
// the filter boxes. OpenedReport finds the report window that a double-click opened. The tests
// open a slip, filter the page, mend a slip in its report and dismiss slips. The destructor closes
// every data window still open.
class ReportCheckWindowTest : public ControllerTest {
protected:
    ReportCheckWindowTest() {
        factory.SetDeletedCountsAsHidden(true);
        factory.Settings().CheckSpelling = false;
        main.widget.setGeometry(40, 40, 1000, 640);
        main.widget.show();
        plans.Anna()->SetAttributeValue("SUBJECT_REPORT", "Anna works hard.  she reads <PUPIL>.");
        plans.Ben()->SetAttributeValue("SUBJECT_REPORT", "Ben works  hard.");
        art->SetAttributeValue("DESCRIPTION", "Art");
        CGender* girl = year->NewGender();
        girl->SetAttributeValue("NAME_REPLACEMENT", "she");
        for (CPupil* pupil : {Anna(), Ben()}) pupil->SetRelation("GENDER", girl);
        AssessmentFor(*art, Anna(), true)->SetAttributeValue("SUBJECT_REPORT", "Anna paints  well.");
    }
    // Closes every open data window without asking, including any report window opened by a
    // double-click, so no window outlives the fixture's year.
    ~ReportCheckWindowTest() override {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* data = qobject_cast<TFormDataControler*>(widget)) data->CloseWithoutAsking();
    }
    // plans.Anna() is the record that holds Anna's Maths report. Its PUPIL relation gives the
    // pupil the windows are opened for.
    CPupil* Anna() { return static_cast<CPupil*>(plans.Anna()->GetRelation("PUPIL")); }
    CPupil* Ben() { return static_cast<CPupil*>(plans.Ben()->GetRelation("PUPIL")); }
    // processEvents lets the newly active window fill its page before Lines reads it. The QPointer
    // becomes null if the window is deleted.
    TFormReportCheck& OpenCheck() {
        check = TFormReportCheck::Open(main, {Anna(), Ben()});
        check->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(check));
        QApplication::processEvents();
        return *check;
    }
    // Reads column 0 of every row. Row 0 is the title with the counts, followed by the pupil,
    // subject and slip rows.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        TFrameGridAncestor& page = check->CheckGrid();
        for (int row = 0; row < page.Grid().RowCount(); ++row) lines.push_back(CellDisplayText(page.Cell(0, row)));
        return lines;
    }
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand, as a user's
    // pick would emit it.
    static void Choose(QComboBox& combo, const QString& text) {
        const int index = combo.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo.setCurrentIndex(index);
        emit combo.activated(index);
    }
    // Returns the first visible report window, or null if none is visible.
    static TFormReportData* OpenedReport() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* report = qobject_cast<TFormReportData*>(widget); report && report->isVisible()) return report;
        return nullptr;
    }

    FakeMain main;
    // Members are built in declaration order, before the constructor body runs. So plans and art
    // already exist, made from the base's year, when the body fills them in.
    PlanFixture plans{*year};
    CSubject* art = year->NewSubject();
    QPointer<TFormReportCheck> check;
};

TEST_F(ReportCheckWindowTest, ASlipOpensItsWordsSelectedWithTheCursorThere) {
    OpenCheck();
    // Double-clicking a slip opens that pupil's report with the slip's words selected in the
    // editor.
    DoubleClickText(check->CheckGrid(), "Placeholder left in the text: \"<PUPIL>\"");
    QApplication::processEvents();
    TFormReportData* report = OpenedReport();
    ASSERT_NE(report, nullptr);
    CellEditor& editor = report->ReportGrid().Editor();
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("<PUPIL>"));
    EXPECT_EQ(QApplication::focusWidget(), &editor) << "typing replaces the words selected";
    // Typing replaces only the selected placeholder. The other two slips in Anna's text remain.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("well"));
    // EndEdit writes the editor's text back to the record that is checked next.
    report->ReportGrid().EndEdit();
    EXPECT_EQ(plans.Anna()->GetAttributeValue("SUBJECT_REPORT"), "Anna works hard.  she reads well.");
}

TEST_F(ReportCheckWindowTest, ThePageNarrowsToAKindAndASubject) {
    OpenCheck();
    QComboBox* kinds = check->findChild<QComboBox*>(QStringLiteral("ComboKind"));
    QComboBox* subjects = check->findChild<QComboBox*>(QStringLiteral("ComboSubject"));
    ASSERT_TRUE(kinds && subjects);
    // There are five slips in all: three in Anna's Maths text, one in Ben's and one in Anna's Art
    // text.
    EXPECT_EQ(Lines().front(), "2 pupils checked: 5 things to look at");
    Choose(*kinds, QStringLiteral("Two spaces"));
    // The "two spaces" filter keeps one slip from each of the three texts, so 3 of 5 are shown.
    EXPECT_EQ(Lines().front(), "2 pupils checked: 3 of 5 things to look at");
    Choose(*subjects, QStringLiteral("Art"));
    const std::string pupil = Anna()->DisplayText();
    // Both filters together leave Anna's Art slip alone. It is listed under its pupil and subject
    // rows.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"2 pupils checked: 1 of 5 things to look at", pupil, "Art",
                                                 "Two spaces in a row"}));
    Choose(*kinds, QStringLiteral("All kinds"));
    Choose(*subjects, QStringLiteral("All subjects"));
    EXPECT_EQ(Lines().front(), "2 pupils checked: 5 things to look at");
}

// The page follows the reports: a slip mended in the report window is gone on coming back.
TEST_F(ReportCheckWindowTest, ASlipMendedInTheReportIsGoneOnComingBack) {
    OpenCheck();
    ASSERT_GE(RowOf(check->CheckGrid(), "A sentence starts without a capital: \"she\""), 0);
    DoubleClickText(check->CheckGrid(), "A sentence starts without a capital: \"she\"");
    QApplication::processEvents();
    TFormReportData* report = OpenedReport();
    ASSERT_NE(report, nullptr);
    // The typed "She" replaces the selected lowercase "she".
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("She"));
    check->activateWindow();  // the report keeps its text as it loses the keyboard
    ASSERT_TRUE(QTest::qWaitForWindowActive(check));
    QApplication::processEvents();
    EXPECT_LT(RowOf(check->CheckGrid(), "A sentence starts without a capital: \"she\""), 0);
    // Mending one slip leaves 5 - 1 = 4 things to look at.
    EXPECT_EQ(Lines().front(), "2 pupils checked: 4 things to look at");
}

// "Not a slip" leaves a slip out, counted in the title, in a later check too, until its text changes.
TEST_F(ReportCheckWindowTest, ASlipDismissedStaysOutUntilItsTextChanges) {
    OpenCheck();
    const std::string slip = "Two spaces in a row";
    // RowOf takes the first row with this text, the first of the three "two spaces" slips.
    const int row = RowOf(check->CheckGrid(), slip);
    ASSERT_GE(row, 0);
    PressCell(check->CheckGrid(), {0, row}, Qt::RightButton);
    ASSERT_TRUE(check->PopupMenu().isVisible());
    ASSERT_TRUE(ChooseMenuEntry(check->PopupMenu(), QStringLiteral("Not a slip")));
    // The dismissed slip drops from the shown count, 4, but is still counted in the title as
    // dismissed, so the total stays at five.
    EXPECT_EQ(Lines().front(), "2 pupils checked: 4 things to look at, 1 dismissed as not a slip");
    // Saves a screenshot to the build folder. The check only asserts that the file was written.
    EXPECT_TRUE(check->grab().save(QStringLiteral(VANTARO_BINARY_DIR "/report-check-dismissed.png")));
    check->CloseWithoutAsking();
    // A new check window still counts the dismissal, so the dismissal is kept beyond the closed
    // window.
    OpenCheck();
    EXPECT_EQ(Lines().front(), "2 pupils checked: 4 things to look at, 1 dismissed as not a slip") << "a new check";
    // Capitalising "she" removes one slip, leaving four in all. The dismissed slip comes back
    // because its text changed. The title shows 4 slips with none dismissed.
    plans.Anna()->SetAttributeValue("SUBJECT_REPORT", "Anna works hard.  She reads <PUPIL>.");
    // Rebuilds the page from the changed record before it is read.
    check->CheckGrid().Refresh(1);
    EXPECT_EQ(Lines().front(), "2 pupils checked: 4 things to look at") << "the slip's text changed";

    // The tool bar's button dismisses the slip clicked last.
    ClickText(check->CheckGrid(), "Placeholder left in the text: \"<PUPIL>\"");
    QToolButton* button = check->findChild<QToolButton*>(QStringLiteral("ButtonNotASlip"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    // Dismissing the placeholder slip moves one more slip out of the shown count, from 4 to 3, and
    // into the dismissed count.
    EXPECT_EQ(Lines().front(), "2 pupils checked: 3 things to look at, 1 dismissed as not a slip");
    EXPECT_LT(RowOf(check->CheckGrid(), "Placeholder left in the text: \"<PUPIL>\""), 0);
}

}  // namespace
}  // namespace vantaro::test

// Typing in the report window as a teacher does: the keys go where the cursor is, from box to
// box, and what was typed is kept however the box is left.

#include <QTabBar>
#include <QTimer>

#include "domain/PupilRecords.h"
#include "grid/CellEditor.h"
#include "ui/plan/PlanWindowTestSupport.h"
#include "windows/report/TFormReportData.h"
#include "windows/report/TFrameInformation.h"
#include "windows/report/TFrameReportGrid.h"

namespace vantaro::test {
namespace {

// Types as a keyboard does: into whatever has the focus.
void TypeIntoFocus(const QString& text) {
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the cursor";
        QTest::keyClick(focus, c.toLatin1());
    }
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the cursor";
    QTest::keyClick(focus, key, modifiers);
}

// Clicks a cell of a page where the user sees it: on whatever lies over it there (an open editor).
void ClickWhereShown(TFrameGridAncestor& page, QPoint cell) {
    QWidget* viewport = page.Grid().viewport();
    const QPoint at = page.Grid().CellRect(cell.x(), cell.y()).center();
    QWidget* shown = viewport->childAt(at);
    QWidget* target = shown ? shown : viewport;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(viewport, at));
}

class ReportTypingTest : public ControllerTest {
protected:
    ReportTypingTest() {
        factory.SetDeletedCountsAsHidden(true);
        main.widget.setGeometry(40, 40, 1000, 640);
        main.widget.show();
        comment = Anna()->NewComment();
        comment->SetAttributeValue("TITLE", "Form Teacher's Comments");
    }
    ~ReportTypingTest() override {
        if (window) window->CloseWithoutAsking();
    }
    CPupil* Anna() { return static_cast<CPupil*>(plans.Anna()->GetRelation("PUPIL")); }
    void Open() {
        window = TFormReportData::Open(main, {Anna()});
        ASSERT_NE(window, nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QApplication::processEvents();
    }

    FakeMain main;
    PlanFixture plans{*year};
    CComment* comment = nullptr;
    QPointer<TFormReportData> window;
};

// Tab moves from the subject report to the comment, as in the plan window; the text typed in
// each box is kept and nothing typed lands in the information panel.
TEST_F(ReportTypingTest, TabMovesFromReportBoxToReportBox) {
    Open();
    TFrameReportGrid& reports = window->ReportGrid();
    PressCell(reports, CellOf(reports, plans.Anna(), Anna()) + QPoint(0, 1));
    ASSERT_TRUE(reports.IsEditing());
    TypeIntoFocus(QStringLiteral("Works hard."));
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &reports.Editor()) << "the cursor stays in the report page";
    TypeIntoFocus(QStringLiteral("A kind friend."));
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    TypeIntoFocus(QStringLiteral(" Reads well."));
    reports.EndEdit();
    EXPECT_EQ(plans.Anna()->GetAttributeValue("SUBJECT_REPORT"), "Works hard. Reads well.");
    EXPECT_EQ(comment->GetAttributeValue("DESCRIPTION"), "A kind friend.");
}

// Clicking elsewhere, here in the information panel, keeps what was typed though the box was not
// closed.
TEST_F(ReportTypingTest, LeavingABoxKeepsItsText) {
    Open();
    TFrameReportGrid& reports = window->ReportGrid();
    ClickWhereShown(reports, CellOf(reports, plans.Anna(), Anna()) + QPoint(0, 1));
    TypeIntoFocus(QStringLiteral("Works hard."));
    TFrameGridAncestor& panel = window->Information().CurrentFrame();
    QTest::mouseClick(panel.Grid().viewport(), Qt::LeftButton, {}, panel.Grid().CellRect(0, 0).center());
    EXPECT_NE(QApplication::focusWidget(), &reports.Editor());
    EXPECT_EQ(plans.Anna()->GetAttributeValue("SUBJECT_REPORT"), "Works hard.");
}

// A box that starts empty grows with its text while the teacher types, as a box with text does.
TEST_F(ReportTypingTest, AnEmptyBoxGrowsWhileTyping) {
    Open();
    TFrameReportGrid& reports = window->ReportGrid();
    const QPoint box = CellOf(reports, plans.Anna(), Anna()) + QPoint(0, 1);
    const int oneLine = reports.Grid().RowHeight(box.y());
    ClickWhereShown(reports, box);
    for (int word = 0; word < 40; ++word) TypeIntoFocus(QStringLiteral("word "));
    ASSERT_TRUE(reports.IsEditing());
    EXPECT_GT(reports.Editor().VisualLineCount(), 2);
    EXPECT_GT(reports.Grid().RowHeight(box.y()), oneLine * 2) << "the row grew with the text";
    EXPECT_GE(reports.Editor().height(), reports.Grid().RowHeight(box.y()) - 16) << "the editor shows every line";
}

// A right click in the text opens the editor's own menu (the spelling's entries, cut and paste)
// and nothing else: the text stays open under it, and no cell menu follows.
TEST_F(ReportTypingTest, ARightClickInTheTextOpensOnlyTheEditorsMenu) {
    Open();
    TFrameReportGrid& reports = window->ReportGrid();
    const QPoint box = CellOf(reports, plans.Anna(), Anna()) + QPoint(0, 1);
    ClickWhereShown(reports, box);
    TypeIntoFocus(QStringLiteral("Works hard"));
    QTimer::singleShot(0, [] {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    CellEditor& editor = reports.Editor();
    QTest::mouseClick(editor.viewport(), Qt::RightButton, {}, editor.cursorRect().center());
    QApplication::processEvents();
    EXPECT_FALSE(window->PopupMenu().isVisible()) << "no cell menu over the text";
    EXPECT_TRUE(reports.IsEditing());
    EXPECT_EQ(reports.EditingCell(), box);
    EXPECT_TRUE(editor.isVisible());
    TypeIntoFocus(QStringLiteral("."));
    reports.EndEdit();
    EXPECT_EQ(plans.Anna()->GetAttributeValue("SUBJECT_REPORT"), "Works hard.");
}

// After an outcome is dragged into the report, the teacher goes on typing, at once or after a
// click on the box.
TEST_F(ReportTypingTest, TypingGoesOnAfterAnOutcomeIsDraggedIn) {
    CGender* girl = year->NewGender();
    girl->SetAttributeValue("NAME_REPLACEMENT", "she");
    Anna()->SetRelation("GENDER", girl);
    plans.outcome->SetLink("ACHIEVEMENTS", plans.Anna(), plans.capabilities[2]);
    Open();
    TFrameReportGrid& reports = window->ReportGrid();
    const QPoint box = CellOf(reports, plans.Anna(), Anna()) + QPoint(0, 1);
    ClickWhereShown(reports, box);
    TypeIntoFocus(QStringLiteral("Anna works hard"));
    TFrameGridAncestor& outcomes = window->Information().CurrentFrame();
    PressCell(outcomes, CellOf(outcomes, plans.outcome, plans.capabilities[2]));
    DragInto(outcomes, *reports.Editor().viewport());
    TypeIntoFocus(QStringLiteral(" Yes."));
    PressCell(outcomes, CellOf(outcomes, plans.outcome, plans.capabilities[2]));
    ClickWhereShown(reports, box);
    PressKey(Qt::Key_End, Qt::ControlModifier);
    TypeIntoFocus(QStringLiteral(" Well done."));
    reports.EndEdit();
    EXPECT_EQ(plans.Anna()->GetAttributeValue("SUBJECT_REPORT"),
              "Anna works hard, and she fully adds fractions. Yes. Well done.");
}

}  // namespace
}  // namespace vantaro::test

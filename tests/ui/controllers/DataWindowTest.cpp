// The data window base, with a test window of two views over a pupil.

#include <QAction>

#include "controllers/data/TFormDataControler.h"
#include "grid/CellEditor.h"
#include "grid/markup/CellMarkup.h"
#include "ui/controllers/ControllerTestSupport.h"

namespace vantaro::test {
namespace {

// A data window with two single-cell pages over one pupil: the first edits FIRST_NAME and the
// second LAST_NAME, so a test can tell which view wrote a typed value.
class TwoViewWindow : public TFormDataControler {
public:
    TwoViewWindow(MainWindowCommands& main, CStored* pupil) : TFormDataControler("TFormTwoViews", main) {
        // Each page is a child of the window, so it is deleted along with the window.
        first = new CellsPage(this);
        first->rows = {DataCell(pupil, "FIRST_NAME")};
        second = new CellsPage(this);
        second->rows = {DataCell(pupil, "LAST_NAME")};
        // Both views are added before SetupViews. The tests find their actions by the names in
        // capitals, as in ACTIONVIEWFIRST.
        AddView(first, "ActionViewFirst", "First");
        AddView(second, "ActionViewSecond", "Second");
        SetupViews();
        // Runs the first view's action, so the window opens on the first page with that action
        // checked, as the first test expects.
        ActionView(FindAction("ACTIONVIEWFIRST"));
    }
    CellsPage* first;
    CellsPage* second;
};

// The main widget's geometry is set and shown first because the data window takes its place at
// that geometry.
class DataWindowTest : public ControllerTest {
protected:
    DataWindowTest() {
        main.widget.setGeometry(100, 120, 700, 500);
        main.widget.show();
        data = new TwoViewWindow(main, pupil);
        data->show();
    }
    ~DataWindowTest() override {
        // A test that closes the window leaves data null once the window is deleted, so only a
        // window still alive is closed here.
        if (data) data->CloseWithoutAsking();
    }

    // A single click on cell (0, 0) opens its editor, and the keys reach only the editor. The
    // pupil gets the text when something ends the edit, such as switching view, saving or closing.
    // Typing again into the same cell adds to its text: Cy then ril gives Cyril.
    void TypeInto(CellsPage& page, const QString& text) {
        QTest::mouseClick(page.Grid().viewport(), Qt::LeftButton, {}, page.Grid().CellRect(0, 0).center());
        ASSERT_TRUE(page.IsEditing());
        QTest::keyClicks(&page.Editor(), text);
    }

    FakeMain main;
    CPupil* pupil = year->NewPupil();
    QPointer<TwoViewWindow> data;
};

TEST_F(DataWindowTest, ItTakesTheMainWindowsPlaceAndRegistersWithIt) {
    EXPECT_EQ(main.registered, 1);
    EXPECT_FALSE(main.widget.isVisible());
    EXPECT_EQ(data->geometry(), QRect(100, 120, 700, 500));
    EXPECT_EQ(data->CurrentView(), data->first);
    EXPECT_TRUE(data->FindAction("ACTIONVIEWFIRST")->isChecked());
}

TEST_F(DataWindowTest, SwitchingViewsWritesWhatWasBeingTypedAndEndsAPreview) {
    TypeInto(*data->first, QStringLiteral("Ann"));
    data->RunAction(data->FindAction("ACTIONPREVIEWVIEW"));
    ASSERT_TRUE(data->InPrintMode());
    data->RunAction(data->FindAction("ACTIONVIEWSECOND"));
    EXPECT_EQ(pupil->GetAttributeText("FIRST_NAME"), "Ann");
    EXPECT_FALSE(data->InPrintMode());
    EXPECT_FALSE(data->first->IsPreviewShowing());
    EXPECT_EQ(data->CurrentView(), data->second);
    EXPECT_FALSE(data->FindAction("ACTIONVIEWFIRST")->isChecked());
}

TEST_F(DataWindowTest, WhatAViewPrintsIsNamedByTheWindowsCaption) {
    data->SetCaption(QStringLiteral("D&T Plans"));
    EXPECT_EQ(data->first->ReportTitle(), QStringLiteral("D&T Plans"));
}

TEST_F(DataWindowTest, F5DuringAPreviewRebuildsThePreviewAlone) {
    data->RunAction(data->FindAction("ACTIONPREVIEWVIEW"));
    ASSERT_TRUE(data->first->IsPreviewShowing());
    data->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(data));
    QTest::keyClick(data, Qt::Key_F5);
    EXPECT_TRUE(data->first->IsPreviewShowing());
    EXPECT_FALSE(data->first->Grid().isVisible()) << "the grid stays hidden behind the preview";
    EXPECT_TRUE(data->InPrintMode());
}

// Three larger steps from 10 give 13. From one above kSmallestFontSize, the first smaller step
// reaches the limit and the second leaves it there; then the smaller action is disabled and the
// larger one stays enabled.
TEST_F(DataWindowTest, TheFontGrowsAndShrinksWithinItsLimits) {
    CFontDescription& font = factory.Settings().Font;
    font.Size = 10;
    for (int i = 0; i < 3; ++i) data->RunAction(data->FindAction("ACTIONVIEWLARGERFONT"));
    EXPECT_EQ(font.Size, 13);
    font.Size = kSmallestFontSize + 1;
    data->RunAction(data->FindAction("ACTIONVIEWSMALLERFONT"));
    data->RunAction(data->FindAction("ACTIONVIEWSMALLERFONT"));
    EXPECT_EQ(font.Size, kSmallestFontSize);
    EXPECT_FALSE(data->FindAction("ACTIONVIEWSMALLERFONT")->isEnabled());
    EXPECT_TRUE(data->FindAction("ACTIONVIEWLARGERFONT")->isEnabled());
}

// Closing the window ends the program: the main window asks its one question, and a Cancel
// there keeps this window.
TEST_F(DataWindowTest, ClosingEndsTheProgramUnlessTheMainWindowsQuestionIsCancelled) {
    // With mayEnd false, FakeMain::CloseApplication answers false, so the close is refused and the
    // window stays shown.
    main.mayEnd = false;
    data->close();
    EXPECT_TRUE(platform.prompts.prompts.empty()) << "the window asks nothing itself";
    EXPECT_TRUE(data->isVisible());
    EXPECT_EQ(main.applicationClosed, 1);
    main.mayEnd = true;
    data->close();
    // Deferred deletes are flushed before checking the count and the pointer, since the QPointer
    // only turns null once the window is actually deleted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.applicationClosed, 2);
    EXPECT_EQ(main.registered, 0);
    EXPECT_TRUE(data.isNull()) << "a closed data window is destroyed";
}

TEST_F(DataWindowTest, GoingBackToAnOrganiserClosesWithoutAskingAndKeepsTheTypedText) {
    TypeInto(*data->first, QStringLiteral("Bob"));
    data->RunAction(data->FindAction("ACTIONFORMSHOWMAINPLANNING"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(platform.prompts.prompts.empty());
    EXPECT_EQ(pupil->GetAttributeText("FIRST_NAME"), "Bob");
    EXPECT_EQ(main.shown, Organiser::Planning);
    EXPECT_TRUE(main.widget.isVisible());
    EXPECT_TRUE(data.isNull());
}

// Save writes the open edit before FakeMain counts the save. The second typing goes on after Cy,
// and Close writes Cyril without a prompt.
TEST_F(DataWindowTest, CloseAndSaveWriteWhatWasBeingTyped) {
    TypeInto(*data->first, QStringLiteral("Cy"));
    data->RunAction(data->FindAction("ACTIONFORMSAVE"));
    EXPECT_EQ(main.saves, 1);
    EXPECT_EQ(pupil->GetAttributeText("FIRST_NAME"), "Cy");
    TypeInto(*data->first, QStringLiteral("ril"));
    data->RunAction(data->FindAction("ACTIONFORMCLOSE"));
    EXPECT_EQ(pupil->GetAttributeText("FIRST_NAME"), "Cyril");
    EXPECT_TRUE(platform.prompts.prompts.empty()) << "Close asks nothing";
}

}  // namespace
}  // namespace vantaro::test

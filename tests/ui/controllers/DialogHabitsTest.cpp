// What every desktop dialog does: it stays above the window it belongs to; Return presses a
// property window's default button, except while a value is typed; Escape cancels a chooser.

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "controllers/messages/TFormDateSelector.h"
#include "controllers/property/TFormPropertyControler.h"
#include "controllers/property/TFramePropertyGrid.h"
#include "controllers/selection/TFormSelectionControler.h"
#include "grid/CellEditor.h"
#include "domain/People.h"
#include "ui/controllers/ControllerTestSupport.h"

namespace vantaro::test {
namespace {

using DialogHabitsTest = ControllerTest;

// Keys go where the user's would: to the widget with the focus.
void PressKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

TEST_F(DialogHabitsTest, ReturnEndsTheTypingFirstAndThenPressesTheDefaultButton) {
    CPupil* pupil = year->NewPupil();
    bool stillOpenAfterTyping = false;
    WhenModal([&stillOpenAfterTyping](QWidget& modal) {
        auto& properties = static_cast<TFormPropertyControler&>(modal);
        TFramePropertyGrid& page = properties.Page();
        QTest::mouseClick(page.Grid().viewport(), Qt::LeftButton, {},
                          page.Grid().CellRect(0, RowOf(page, "First Name") + 1).center());
        QTest::keyClicks(&page.Editor(), QStringLiteral("Ann"));
        PressKey(Qt::Key_Return);
        stillOpenAfterTyping = properties.isVisible() && !page.IsEditing();
        PressKey(Qt::Key_Enter);
    });
    TFormPropertyControler properties(&window);
    EXPECT_TRUE(properties.ShowProperties(pupil, &window, false)) << "closed as Close does";
    EXPECT_TRUE(stillOpenAfterTyping);
    EXPECT_EQ(pupil->GetAttributeText("FIRST_NAME"), "Ann");
}

// The date selector over a property window over the main window: each is a dialog the window
// system keeps above the one it belongs to.
TEST_F(DialogHabitsTest, AModalWindowIsADialogKeptAboveTheWindowItBelongsTo) {
    CPupil* pupil = year->NewPupil();
    const QWindow* mainWindow = window.windowHandle();
    WhenModal([mainWindow](QWidget& properties) {
        EXPECT_EQ(properties.windowType(), Qt::Dialog);
        EXPECT_EQ(properties.windowHandle()->transientParent(), mainWindow);
        const QWindow* propertiesWindow = properties.windowHandle();
        WhenModal([propertiesWindow](QWidget& selector) {
            EXPECT_EQ(selector.windowType(), Qt::Dialog);
            EXPECT_EQ(selector.windowHandle()->transientParent(), propertiesWindow);
            selector.close();
        });
        TFormDateSelector selector;
        EXPECT_FALSE(selector.Execute(&properties));
        properties.close();
    });
    TFormPropertyControler properties(&window);
    EXPECT_TRUE(properties.ShowProperties(pupil, &window, false));
}

TEST_F(DialogHabitsTest, EscapeCancelsAChooser) {
    year->NewPupil()->SetAttributeValue("FIRST_NAME", "Ann");
    WhenModal([](QWidget&) { PressKey(Qt::Key_Escape); });
    TFormSelectionControler chooser;
    chooser.AddLevel(year, "PUPILS", "", "PUPILS", "PUPILS");
    EXPECT_FALSE(chooser.Execute(false, false, false, &window));
    EXPECT_FALSE(chooser.isVisible());
}

}  // namespace
}  // namespace vantaro::test

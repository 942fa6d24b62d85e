// The keys every desktop dialog answers to: Return presses a property window's default button,
// except while a value is typed; Escape cancels a chooser.

#include <QApplication>
#include <QTest>

#include "controllers/property/TFormPropertyControler.h"
#include "controllers/property/TFramePropertyGrid.h"
#include "controllers/selection/TFormSelectionControler.h"
#include "grid/CellEditor.h"
#include "domain/People.h"
#include "ui/controllers/ControllerTestSupport.h"

namespace vantaro::test {
namespace {

using DialogKeysTest = ControllerTest;

// Keys go where the user's would: to the widget with the focus.
void PressKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

TEST_F(DialogKeysTest, ReturnEndsTheTypingFirstAndThenPressesTheDefaultButton) {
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

TEST_F(DialogKeysTest, EscapeCancelsAChooser) {
    year->NewPupil()->SetAttributeValue("FIRST_NAME", "Ann");
    WhenModal([](QWidget&) { PressKey(Qt::Key_Escape); });
    TFormSelectionControler chooser;
    chooser.AddLevel(year, "PUPILS", "", "PUPILS", "PUPILS");
    EXPECT_FALSE(chooser.Execute(false, false, false, &window));
    EXPECT_FALSE(chooser.isVisible());
}

}  // namespace
}  // namespace vantaro::test

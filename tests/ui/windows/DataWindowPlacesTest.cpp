// Data windows as the window list and the screen show them: each takes the main window's place,
// and each is listed by its caption, as written.

#include <QAction>
#include <QMenu>

#include "domain/Plans.h"
#include "domain/Subjects.h"
#include "routines/XMLRoutines.h"
#include "ui/windows/MainWindowFixture.h"
#include "ui/windows/TestDataWindows.h"
#include "windows/DataWindowCaption.h"

namespace vantaro::test {
namespace {

class DataWindowPlacesTest : public MainWindowFixture {
protected:
    // The window list's entries as shown, blank ones too.
    std::vector<std::string> WindowList() {
        // The window list is the navigator menu's entries after a separator, hidden entries left
        // out.
        auto* navigator = main->findChild<QMenu*>(QStringLiteral("PopupMenuViewNavigator"));
        std::vector<std::string> entries;
        bool windows = false;
        for (const QAction* entry : navigator->actions()) {
            if (entry->isSeparator()) windows = true;
            else if (windows && entry->isVisible()) entries.push_back(entry->text().toStdString());
        }
        return entries;
    }
};

TEST_F(DataWindowPlacesTest, EveryDataWindowTakesTheMainWindowsPlaceAndIsListedByItsCaption) {
    // A set place for the main window; each data window shown must take exactly this geometry.
    main->setGeometry(120, 80, 900, 640);
    const QRect place = main->geometry();
    CSubject* subject = Year().NewSubject();
    // The description is stored escaped; the caption must show the plain text.
    subject->SetAttributeValue("DESCRIPTION", EscapeText("D&T"));
    CLongTermPlan* plan = subject->NewLongTermPlan();
    const std::vector<CStored*> lessons{plan->NewLessonPlan(), plan->NewLessonPlan()};

    auto* first = new ListWindow(*main, lessons);
    // Each window frees itself when closed, so the test never deletes it.
    first->setAttribute(Qt::WA_DeleteOnClose);
    first->SetCaption(QString::fromLatin1(DataWindowCaption(lessons, "Plans")));
    first->show();
    // Showing a data window hides the main window in its place.
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(first->geometry(), place);
    // The second window gets no caption of its own and is listed as "List".
    auto* second = new ListWindow(*main, {lessons[0]});
    second->setAttribute(Qt::WA_DeleteOnClose);
    second->show();
    EXPECT_EQ(second->geometry(), place) << "the second takes the same place";

    EXPECT_EQ(first->Caption().toStdString(), "D&T Plans") << "display text, not the stored escape";
    // A QAction's text treats "&" as a mnemonic marker, so "D&T" is listed as "D&&T" to show the
    // ampersand.
    EXPECT_EQ(WindowList(), (std::vector<std::string>{"D&&T Plans", "List"})) << "no blank entry";
    // Closes without the question a data window may ask, leaving no window open for the next test.
    first->CloseWithoutAsking();
    second->CloseWithoutAsking();
}

}  // namespace
}  // namespace vantaro::test

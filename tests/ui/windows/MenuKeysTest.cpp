// Menus as the keyboard reaches them: Alt and a letter opens a menu, every entry has a letter
// of its own, and a command's shortcut shows beside it.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include "ui/controllers/ControllerTestSupport.h"
#include "ui/windows/MainWindowFixture.h"

namespace vantaro::test {
namespace {

class MenuKeysTest : public MainWindowFixture {
protected:
    // Keystrokes from QTest go to the main window, so each test starts only after that window has
    // become the active one; a failed wait is recorded but the test still runs.
    MenuKeysTest() { EXPECT_TRUE(QTest::qWaitForWindowActive(main.get())); }

    // Returns the submenu of the first menu-bar title whose caption, as ReadCaption gives it,
    // equals the one asked for. When none matches, it records a non-fatal failure and returns
    // null, so callers check the result with ASSERT_NE before using it.
    QMenu* Menu(const QString& caption) {
        for (QAction* title : main->menuBar()->actions())
            if (ReadCaption(*title) == caption) return title->menu();
        ADD_FAILURE() << "no menu " << caption.toStdString();
        return nullptr;
    }
};

// The letter after a single '&', lower-cased, or a null character.
QChar AccessKey(const QString& text) {
    // Stopping at size() - 1 keeps text[i + 1] in range. A lone '&' at the very end, or empty
    // text, yields the null character. For example, "Fish && &Chips" yields 'c'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
            // Skips the second '&' of a doubled "&&", so "&&x" is read as a literal ampersand and
            // not as the key 'x'.
            ++i;
        }
    return {};
}

TEST_F(MenuKeysTest, AltAndALetterOpensAMenuWhoseEntriesEachHaveALetterOfTheirOwn) {
    QTest::keyClick(main.get(), Qt::Key_F, Qt::AltModifier);
    QMenu* file = Menu(QStringLiteral("File"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), file) << "Alt+F opens File";
    // Closes the popup that Alt+F opened, so it is no longer the active popup while the menus are
    // examined one by one.
    file->hide();
    for (const char* caption : {"File", "Edit", "View", "Info"}) {
        SCOPED_TRACE(caption);
        QMenu* menu = Menu(QLatin1String(caption));
        ASSERT_NE(menu, nullptr);
        // Emitting aboutToShow runs whatever handlers fill, hide or enable the entries, so the
        // actions read below are the ones a user would see.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        // A fresh set for each menu, so two different menus may use the same letter; only a repeat
        // within one menu fails.
        QSet<QChar> keys;
        for (const QAction* entry : menu->actions()) {
            if (entry->isSeparator() || !entry->isVisible()) continue;
            const QChar key = AccessKey(entry->text());
            EXPECT_FALSE(key.isNull()) << entry->text().toStdString();
            // Keys are lower-cased, so "&Save" and "&save" in the same menu count as a repeat.
            EXPECT_FALSE(keys.contains(key)) << entry->text().toStdString() << " repeats a letter";
            keys.insert(key);
        }
    }
}

TEST_F(MenuKeysTest, TheCommonCommandsHaveTheirUsualShortcuts) {
    const struct {
        const char* action;
        QKeySequence shortcut;
    } commands[] = {
        {"ActionFileNew", QKeySequence::New},
        {"ActionFileOpen", QKeySequence::Open},
        {"ActionFileSave", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"ActionFileSaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"ActionPrint", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"ActionFileExit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"ActionViewRefresh", QKeySequence(Qt::Key_F5)},
        {"ActionViewSmallerFont", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {"ActionViewLargerFont", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
        {"ActionShowSearchWizard", QKeySequence(Qt::CTRL | Qt::Key_F)},
    };
    // shortcut() is only the action's first shortcut, so an extra shortcut on an action is neither
    // required nor checked. QKeySequence::New and ::Open are the platform's standard keys, not
    // fixed combinations.
    for (const auto& command : commands) {
        const QAction* action = main->Action(QLatin1String(command.action));
        ASSERT_NE(action, nullptr) << command.action;
        EXPECT_EQ(action->shortcut(), command.shortcut) << command.action;
    }
}

TEST_F(MenuKeysTest, CtrlMinusMakesTheFontSmaller) {
    const int before = factory.Settings().Font.Size;
    QTest::keyClick(main.get(), Qt::Key_Minus, Qt::ControlModifier);
    // Exactly one step smaller, measured from the size read before the key.
    EXPECT_EQ(factory.Settings().Font.Size, before - 1);
}

}  // namespace
}  // namespace vantaro::test

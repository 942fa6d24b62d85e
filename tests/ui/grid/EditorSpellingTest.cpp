// The in-place editor's spelling: misspelt words underlined as typed, and the right-click
// choices: a suggestion written in, a word added to the dictionary or ignored.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>

#include <set>
#include <utility>

#include "grid/CellEditor.h"
#include "routines/Platform.h"
#include "support/FakePlatform.h"

namespace vantaro::test {
namespace {

// Knows every word but those listed, offers "receive" for "recieve", and keeps what it accepts.
class ListedSpelling final : public Spelling {
public:
    // Any word not listed in wrong counts as known, so a word holding a digit is known unless it
    // is listed.
    bool IsKnown(std::string_view word) const override { return !wrong.contains(std::string(word)); }
    std::vector<std::string> Suggestions(std::string_view word) const override {
        // Only "recieve" has suggestions, and their order is the order the menu test expects.
        return word == "recieve" ? std::vector<std::string>{"receive", "relieve"} : std::vector<std::string>{};
    }
    void Accept(std::string_view word, bool forEver) override {
        // The word leaves wrong, so it is known from then on; forEver decides whether it goes to
        // kept (the dictionary) or to ignored (this run only).
        wrong.erase(std::string(word));
        (forEver ? kept : ignored).insert(std::string(word));
    }
    // std::exchange hands back the pending notice and leaves an empty one, so a second call
    // returns nothing.
    std::string TakeNotice() override { return std::exchange(notice, {}); }

    // Two of these words, "recieve" and "Wensday", appear in the text the constructor prepares.
    std::set<std::string> wrong{"recieve", "Wensday", "teh"};
    std::set<std::string> kept, ignored;
    std::string notice;
};

class EditorSpellingTest : public ::testing::Test {
protected:
    // Each test starts from this text: "Amy will " is 9 characters, so "recieve" spans 9 to 15,
    // and "Amy will recieve help on " is 25 characters, so "Wensday" starts at 25.
    EditorSpellingTest() { editor.Prepare(QStringLiteral("Amy will recieve help on Wensday."), true, QFont(), Qt::white); }

    // The underlined words of the first paragraph, as start and length.
    std::vector<std::pair<int, int>> Underlined() const {
        std::vector<std::pair<int, int>> spans;
        // The spans are read from the first block's layout formats, and only those drawn with
        // SpellCheckUnderline are kept.
        for (const QTextLayout::FormatRange& range : editor.document()->firstBlock().layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                spans.emplace_back(range.start, range.length);
        return spans;
    }

    ListedSpelling spelling;
    // This is declared after spelling and before editor, so the fake is installed before the
    // editor is built. Members are destroyed in reverse order, so the editor goes first, then the
    // platform is restored, then the fake.
    ScopedPlatform withSpelling{[this] {
        PlatformServices services = Platform::Installed();
        services.spelling = &spelling;
        return services;
    }()};
    QWidget host;
    // The editor is destroyed before host, which takes it out of host's children, so it is not
    // deleted twice.
    CellEditor editor{&host};
};

TEST_F(EditorSpellingTest, MisspeltWordsAreUnderlinedAsTyped) {
    EXPECT_EQ(Underlined(), (std::vector<std::pair<int, int>>{{9, 7}, {25, 7}}));
    // Position 12 lies inside "recieve" (9 to 15).
    EXPECT_EQ(editor.MisspeltWordAt(12), QStringLiteral("recieve"));
    EXPECT_TRUE(editor.MisspeltWordAt(1).isEmpty()) << "Amy is known";
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    editor.setTextCursor(end);
    // " teh 2nd's" adds "teh", a listed word, and "2nd's", which holds a digit; only "teh" joins
    // the two earlier underlines.
    QTest::keyClicks(&editor, QStringLiteral(" teh 2nd's"));
    EXPECT_EQ(Underlined().size(), 3u) << "the word typed, not the one holding a digit";
}

TEST_F(EditorSpellingTest, ASuggestionReplacesTheWordAndAcceptedWordsAreNoLongerUnderlined) {
    // "receive" is as long as "recieve", so "Wensday" still starts at 25.
    editor.ReplaceWordAt(12, QStringLiteral("receive"));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Amy will receive help on Wensday."));
    EXPECT_EQ(Underlined(), (std::vector<std::pair<int, int>>{{25, 7}}));
    // Position 27 lies inside "Wensday" (25 to 31), and true sends the word to the dictionary.
    editor.AcceptWordAt(27, true);
    EXPECT_TRUE(Underlined().empty());
    EXPECT_EQ(spelling.kept, (std::set<std::string>{"Wensday"})) << "added to the dictionary";
}

// The right-click on a misspelt word offers the suggestions, "Add To Dictionary" and "Ignore"
// above the editor's own entries; Ignore keeps the word known for the run only.
TEST_F(EditorSpellingTest, TheRightClickMenuOffersSuggestionsAndTheDictionary) {
    // The editor is given a real size and shown, so cursorRect yields a point inside its viewport
    // to click on.
    host.resize(400, 200);
    editor.setGeometry(0, 0, 400, 100);
    host.show();
    editor.show();
    QTextCursor at(editor.document());
    at.setPosition(12);
    const QPoint point = editor.cursorRect(at).center();
    EXPECT_TRUE(host.grab().save(QStringLiteral(VANTARO_BINARY_DIR "/editor-spelling.png")));
    std::vector<QString> entries;
    // The zero-delay timer is queued before the event is sent, so it runs from the loop that shows
    // the popup, finds the menu as the active popup, reads its entries and triggers Ignore.
    QTimer::singleShot(0, [&entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* entry : menu->actions())
            if (!entry->isSeparator()) entries.push_back(entry->text());
        for (QAction* entry : menu->actions())
            if (entry->text() == QStringLiteral("Ignore")) {
                // The menu is hidden before Ignore is triggered, which lets sendEvent return.
                menu->hide();
                entry->trigger();
                return;
            }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, editor.viewport()->mapToGlobal(point));
    QApplication::sendEvent(editor.viewport(), &event);
    // Only the first four entries are checked; the editor's own entries follow them.
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(std::vector<QString>(entries.begin(), entries.begin() + 4),
              (std::vector<QString>{QStringLiteral("receive"), QStringLiteral("relieve"),
                                    QStringLiteral("Add To Dictionary"), QStringLiteral("Ignore")}));
    // Ignore passes forEver as false, so the word lands in ignored and not in kept.
    EXPECT_EQ(spelling.ignored, (std::set<std::string>{"recieve"}));
    EXPECT_EQ(Underlined(), (std::vector<std::pair<int, int>>{{25, 7}}));
}

// What the spelling has to tell (no dictionary) is told when the teacher first types, once: a
// window that opens with the cursor in a text says nothing until then.
TEST_F(EditorSpellingTest, TheSpellingsNoticeIsToldWhenTypingBeginsOnce) {
    RecordingPrompts prompts;
    PlatformServices services = Platform::Installed();
    services.prompts = &prompts;
    const ScopedPlatform withPrompts(services);
    spelling.notice = "No en_GB dictionary was found.";
    editor.Prepare(QStringLiteral("Amy"), true, QFont(), Qt::white);
    // Prepare alone, with the cursor in the text, must tell nothing.
    EXPECT_TRUE(prompts.prompts.empty());
    QTest::keyClick(&editor, Qt::Key_S);
    // A fresh Prepare and a second keystroke must not tell again; ListedSpelling's TakeNotice has
    // already emptied the notice.
    editor.Prepare(QStringLiteral("Amy"), true, QFont(), Qt::white);
    QTest::keyClick(&editor, Qt::Key_S);
    ASSERT_EQ(prompts.prompts.size(), 1u);
    EXPECT_EQ(prompts.prompts[0].caption, "Spelling");
    EXPECT_EQ(prompts.prompts[0].text, "No en_GB dictionary was found.");
}

TEST_F(EditorSpellingTest, SwitchedOffNothingIsUnderlinedUntilSwitchedOnAgain) {
    editor.SetSpellingOn(false);
    EXPECT_TRUE(Underlined().empty());
    EXPECT_TRUE(editor.MisspeltWordAt(12).isEmpty());
    editor.SetSpellingOn(true);
    // Switching back on checks the existing text again, restoring both underlines.
    EXPECT_EQ(Underlined().size(), 2u);
}

TEST(EditorWithoutSpellingTest, WithoutADictionaryNothingIsUnderlined) {
    // No ScopedPlatform installs a spelling here, so the editor works with whatever the installed
    // platform provides.
    QWidget host;
    CellEditor editor(&host);
    editor.Prepare(QStringLiteral("Amy will recieve help."), true, QFont(), Qt::white);
    for (const QTextLayout::FormatRange& range : editor.document()->firstBlock().layout()->formats())
        EXPECT_NE(range.format.underlineStyle(), QTextCharFormat::SpellCheckUnderline);
    EXPECT_TRUE(editor.MisspeltWordAt(12).isEmpty());
}

}  // namespace
}  // namespace vantaro::test

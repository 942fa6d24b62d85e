// The statement bank window, driven with the grid's keys as a teacher would: statements added,
// typed, moved, deleted and typed away, each change undone and done again, the preview written for
// a pupil chosen, bands named, and a department's bank imported and exported.

#include <QComboBox>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include "domain/StatementBankFile.h"
#include "grid/CellEditor.h"
#include "support/TempDir.h"
#include "ui/controllers/ControllerTestSupport.h"
#include "ui/windows/ScriptedDialogs.h"
#include "windows/statements/TFormStatementBank.h"
#include "windows/statements/TFrameStatementBankGrid.h"

namespace vantaro::test {
namespace {

using Grid = TFrameStatementBankGrid;

class StatementBankWindowTest : public ControllerTest {
protected:
    // Members are built in declaration order, so folder exists before bankFile forms its path
    // inside it; moving bankFile above folder would build the path from a folder not yet made.
    StatementBankWindowTest() : bankFile((folder / "statement-bank.txt").string()) {
        // This gender's replacements make the second statement's preview read "She is kind." for
        // Ann, as the first test checks.
        CGender* girl = year->NewGender();
        girl->SetAttributeValue("NAME_REPLACEMENT", "she");
        girl->SetAttributeValue("GENITIVE_REPLACEMENT", "her");
        CPupil* ann = year->NewPupil();
        ann->SetAttributeValue("FIRST_NAME", "Ann");
        ann->SetAttributeValue("LAST_NAME", "Lee");
        ann->SetRelation("GENDER", girl);
        StatementBank bank;
        bank.Insert(0, {"Maths", "Expected", "<Name> adds up.", {}});
        // An empty subject and band mean the statement applies anywhere; the grid shows its
        // subject as "Any subject".
        bank.Insert(1, {"", "", "<They> <is/are> kind.", {}});
        // Writes the two statements to the temp file, which is then installed as the bank the
        // window loads.
        bankFile.Change(bank);
        StatementBankFile::Install(&bankFile);
    }
    // Clears the installed bank file before bankFile, a member of this fixture, is destroyed, so
    // no later test finds it still installed.
    ~StatementBankWindowTest() override { StatementBankFile::Install(nullptr); }

    // Runs the bank window over the test's window, the user acting on it, then closing it.
    bool RunBank(std::function<void(TFormStatementBank&)> user) {
        // Registered before ShowBank because ShowBank blocks while the window is modal; the
        // callback runs once it is up, and clicking Close is what lets ShowBank return.
        WhenModal([user = std::move(user)](QWidget& modal) {
            auto& bank = static_cast<TFormStatementBank&>(modal);
            user(bank);
            QTest::mouseClick(&bank.ButtonClose(), Qt::LeftButton);
        });
        // The scripted dialogs answer the window's file choosers, so import and export need no
        // real dialog.
        TFormStatementBank bank(dialogs);
        return bank.ShowBank(&window);
    }
    // Collects just the texts in bank order, which is enough to check moves, deletions and undo.
    static std::vector<std::string> Texts(const StatementBank& bank) {
        std::vector<std::string> texts;
        for (const BankStatement& statement : bank.Statements()) texts.push_back(statement.text);
        return texts;
    }
    // Keys go to the grid widget itself, not the cell editor; the int is cast back to Qt::Key for
    // QTest.
    static void Key(Grid& page, int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&page.Grid(), static_cast<Qt::Key>(key), modifiers);
    }

    TempDir folder;
    StatementBankFile bankFile;
    ScriptedDialogs dialogs;
};

TEST_F(StatementBankWindowTest, TheGridsKeysEditTheBankAndEachChangeIsUndone) {
    const bool changed = RunBank([&](TFormStatementBank& window) {
        Grid& page = window.BankPage();
        // Row 0 of the preview column heads it with the chosen pupil, so statement i sits on row i
        // + 1: row 1 is the first statement, row 2 the second.
        EXPECT_EQ(CellDisplayText(page.Cell(Grid::kPreview, 0)), "For Ann Lee");
        EXPECT_EQ(CellDisplayText(page.Cell(Grid::kPreview, 1)), "Ann adds up.");
        EXPECT_EQ(CellDisplayText(page.Cell(Grid::kPreview, 2)), "She is kind.");
        EXPECT_EQ(CellDisplayText(page.Cell(Grid::kSubject, 2)), "Any subject");

        // Insert below the first statement: its subject and band, the name to start with.
        PressCell(page, {Grid::kText, 1});
        // Pressing a text cell opens its editor; Escape closes it and leaves row 1 current, so
        // Insert adds the new statement below the first.
        QTest::keyClick(&page.Editor(), Qt::Key_Escape);
        Key(page, Qt::Key_Insert);
        ASSERT_TRUE(page.IsEditing());
        QTest::keyClicks(&page.Editor(), QStringLiteral("counts in tens."));
        // The editor opened by Insert holds the text column of new row 2; one Tab skips the
        // read-only preview and lands on the subject.
        QTest::keyClick(&page.Editor(), Qt::Key_Tab);
        EXPECT_EQ(page.EditingCell(), QPoint(Grid::kSubject, 2)) << "Tab passes the preview by";
        QTest::keyClick(&page.Editor(), Qt::Key_Tab);
        // Two more Tabs pass the band and reach the keywords, which are split at the comma into
        // "number" and "tens".
        QTest::keyClick(&page.Editor(), Qt::Key_Tab);
        QTest::keyClicks(&page.Editor(), QStringLiteral("number, tens"));
        QTest::keyClick(&page.Editor(), Qt::Key_Escape);
        // The inserted statement takes "Maths" and "Expected" from the row above and its text
        // starts with "<Name> ", so the typed words follow it.
        EXPECT_EQ(window.Bank().At(1), (BankStatement{"Maths", "Expected", "<Name> counts in tens.", {"number", "tens"}}));
        EXPECT_EQ(CellDisplayText(page.Cell(Grid::kPreview, 2)), "Ann counts in tens.");

        // Moved up, deleted, then each change taken back and done again.
        Key(page, Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(Texts(window.Bank()), (std::vector<std::string>{"<Name> counts in tens.", "<Name> adds up.", "<They> <is/are> kind."}));
        Key(page, Qt::Key_Delete);
        EXPECT_EQ(Texts(window.Bank()), (std::vector<std::string>{"<Name> adds up.", "<They> <is/are> kind."}));
        // The first undo restores the deletion and the second the move, putting the statement back
        // at index 1.
        Key(page, Qt::Key_Z, Qt::ControlModifier);
        Key(page, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Texts(window.Bank()), (std::vector<std::string>{"<Name> adds up.", "<Name> counts in tens.", "<They> <is/are> kind."}));
        // Redo takes the move again, so the new statement is first once more.
        Key(page, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Texts(window.Bank()).front(), "<Name> counts in tens.");
        // A fresh StatementBankFile reads the file from disk, so this compares saved content, not
        // the window's copy.
        EXPECT_EQ(StatementBankFile(bankFile.Path()).Bank(), window.Bank()) << "every change is written at once";

        // A statement whose words are typed away goes.
        PressCell(page, {Grid::kText, 3});
        ASSERT_TRUE(page.IsEditing());
        QTest::keyClick(&page.Editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&page.Editor(), Qt::Key_Delete);
        QTest::keyClick(&page.Editor(), Qt::Key_Escape);
        // Lets queued events run before the bank size is read.
        QApplication::processEvents();
        EXPECT_EQ(window.Bank().Size(), 2u);

        // The preview for a sample pupil who uses "they".
        QComboBox& preview = window.PreviewBox();
        const int they = preview.findText(QStringLiteral("Alex (they)"));
        ASSERT_GE(they, 0);
        preview.setCurrentIndex(they);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is emitted by hand to make the window redraw its previews.
        emit preview.activated(they);
        EXPECT_EQ(CellDisplayText(page.Cell(Grid::kPreview, 1)), "Alex counts in tens.");
        // Undo brings back the statement typed away; with the "they" pupil, "<is/are>" resolves to
        // "are".
        Key(page, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(CellDisplayText(page.Cell(Grid::kPreview, 3)), "They are kind.");
        EXPECT_TRUE(window.grab().save(QStringLiteral(VANTARO_BINARY_DIR "/statement-bank.png")));
    });
    // ShowBank reports true here because the bank was changed while it was open.
    EXPECT_TRUE(changed);
    // After the final undo the file holds three statements: the inserted one plus the two
    // original.
    EXPECT_EQ(StatementBankFile(bankFile.Path()).Bank().Size(), 3u);
}

// A department's bank merges in both ways; the bands are the teacher's to name.
TEST_F(StatementBankWindowTest, BandsAreNamedAndADepartmentsBankIsMergedBothWays) {
    StatementBank department;
    // Differs from the installed first statement only in letter case, yet the import below adds
    // just one statement, so this one counts as already present.
    department.Insert(0, {"Maths", "Expected", "<name> ADDS up.", {}});
    department.Insert(1, {"History", "Expected", "<Name> uses sources.", {}});
    StatementBankFile((folder / "department.txt").string()).Change(department);
    // Open and save both point at the department file, so import reads it and export writes back
    // into it.
    dialogs.open = QString::fromStdString((folder / "department.txt").string());
    dialogs.save = dialogs.open;
    RunBank([&](TFormStatementBank& window) {
        // A second modal handler, for the input dialog the bands action opens while the bank
        // window is already up.
        WhenModal([](QWidget& modal) {
            auto* bands = qobject_cast<QInputDialog*>(&modal);
            ASSERT_NE(bands, nullptr);
            // The current bands are given one per line, with a trailing newline; the replacement
            // without one still yields exactly three bands.
            EXPECT_EQ(bands->textValue(), QStringLiteral("Working towards\nExpected\nGreater depth\n"));
            bands->setTextValue(QStringLiteral("Emerging\nExpected\nExceeding"));
            bands->accept();
        });
        window.RunAction(window.FindAction("ACTIONCHOOSEBANDS"));
        EXPECT_EQ(window.Bank().Bands(), (std::vector<std::string>{"Emerging", "Expected", "Exceeding"}));

        window.RunAction(window.FindAction("ACTIONIMPORTSTATEMENTS"));
        EXPECT_EQ(Texts(window.Bank()).back(), "<Name> uses sources.") << "only what was not there";
        EXPECT_EQ(window.Bank().Size(), 3u);
        // Each merge reports through a prompt how many statements it added.
        EXPECT_NE(platform.prompts.prompts.back().text.find("1 statement was added from"), std::string::npos);
        window.RunAction(window.FindAction("ACTIONEXPORTSTATEMENTS"));
        // Exporting adds only "<They> <is/are> kind.", the one statement the department file
        // lacks, bringing it to three.
        EXPECT_NE(platform.prompts.prompts.back().text.find("1 statement was added to"), std::string::npos);
        // Undo takes back the import alone; the export already written stays, as the last check
        // shows.
        window.RunAction(window.FindAction("ACTIONBANKUNDO"));
        EXPECT_EQ(window.Bank().Size(), 2u) << "the import undone";
    });
    EXPECT_EQ(StatementBankFile((folder / "department.txt").string()).Bank().Size(), 3u);
}

}  // namespace
}  // namespace vantaro::test

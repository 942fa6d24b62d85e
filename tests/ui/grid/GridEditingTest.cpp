// The in-place editor: opening, committing through the attribute's FORMAT, growing the row,
// line breaks and characters the store cannot hold, and a rebuild with the editor open.

#include "domain/PupilRecords.h"
#include "domain/Timetable.h"
#include "grid/markup/CellMarkup.h"
#include "routines/XMLRoutines.h"
#include "ui/grid/GridTestSupport.h"

namespace vantaro::test {
namespace {

class GridEditingTest : public GridTest {
protected:
    CPupil* pupil = year->NewPupil();

    void Edit(const std::string& cell, const QString& typed) {
        ShowRows({{cell}});
        Press(0, 0);
        ASSERT_TRUE(frame->IsEditing());
        frame->Editor().selectAll();
        Type(typed);
        frame->EndEdit();
    }
};

// A data cell whose text could not be kept (its object gone, or without the attribute: the
// evaluation of a plan that is not a lesson) opens no editor.
TEST_F(GridEditingTest, OnlyEditableDataCellsOpenTheEditor) {
    CPupil* gone = year->NewPupil();
    const std::string goneCell = DataCell(gone, "FIRST_NAME");
    factory.MoveToTrash(gone);
    factory.EmptyTrash();
    const std::vector<std::pair<std::string, bool>> cases = {
        {DataCell(pupil, "FIRST_NAME"), true},  {DataLineCell(pupil, "FIRST_NAME"), true},
        {EditTextCell("x"), true},              {ReadOnlyDataCell(pupil, "FIRST_NAME"), false},
        {TextCell("x"), false},                 {LabelCell("x"), false},
        {DataCell(pupil, "EVALUATION"), false}, {goneCell, false},
    };
    for (const auto& [cell, opens] : cases) {
        ShowRows({{cell}});
        Press(0, 0);
        EXPECT_EQ(frame->IsEditing(), opens) << cell;
        EXPECT_EQ(frame->Editor().isVisible(), opens) << cell;
        frame->EndEdit();
    }
}

TEST_F(GridEditingTest, TypedTextIsConvertedForTheAttributesFormat) {
    CTeachingDay* day = year->NewTeachingDay();
    day->SetAttributeValue("DAY_OF_WEEK", "3");
    Edit(DataCell(day, "DAY_OF_WEEK"), QStringLiteral("1-2"));
    ASSERT_EQ(platform.prompts.prompts.size(), 1u);
    EXPECT_EQ(platform.prompts.prompts[0].caption, "DATA ERROR");
    EXPECT_EQ(day->GetAttributeValue("DAY_OF_WEEK"), "3") << "the old value is kept";
    Edit(DataCell(day, "DAY_OF_WEEK"), QStringLiteral("abc"));
    EXPECT_EQ(day->GetAttributeValue("DAY_OF_WEEK"), "0") << "letters alone store 0";
    Edit(DataCell(pupil, "FIRST_NAME"), QStringLiteral("Ann"));
    EXPECT_EQ(pupil->GetAttributeValue("FIRST_NAME"), "Ann");
    EXPECT_EQ(pupil->Status(), StoredStatus::New);
}

// Typed text goes to the object the edit began on, even renumbered meanwhile; when that object
// is destroyed, the text stays in the open editor with the reason told, and the next end closes it.
TEST_F(GridEditingTest, TypedTextIsWrittenToItsObjectOrKeptInTheOpenEditorWithTheReason) {
    ShowRows({{DataCell(pupil, "FIRST_NAME")}});
    Press(0, 0);
    Type(QStringLiteral("Ann"));
    factory.RenumberAsNew(false);
    frame->EndEdit();
    EXPECT_EQ(pupil->GetAttributeText("FIRST_NAME"), "Ann");

    ShowRows({{DataCell(pupil, "FIRST_NAME")}});
    Press(0, 0);
    frame->Editor().selectAll();
    Type(QStringLiteral("Ben"));
    factory.MoveToTrash(pupil);
    factory.EmptyTrash();
    frame->EndEdit();
    ASSERT_EQ(platform.prompts.prompts.size(), 1u);
    EXPECT_EQ(platform.prompts.prompts[0].caption, "Text Not Saved");
    EXPECT_TRUE(frame->Editor().isVisible());
    EXPECT_EQ(frame->Editor().toPlainText(), QStringLiteral("Ben"));
    frame->EndEdit();
    EXPECT_FALSE(frame->IsEditing());
    EXPECT_EQ(platform.prompts.prompts.size(), 1u) << "told once";
}

TEST_F(GridEditingTest, AnEditorThatChangesNothingWritesNothing) {
    pupil->SetAttributeValue("FIRST_NAME", "Ann");
    pupil->SetStatus(StoredStatus::Saved);
    ShowRows({{DataCell(pupil, "FIRST_NAME")}});
    Press(0, 0);
    frame->EndEdit();
    EXPECT_EQ(pupil->Status(), StoredStatus::Saved);
}

TEST_F(GridEditingTest, LineBreaksAreStoredAsCarriageReturnLineFeed) {
    CNote* note = pupil->NewNote();
    Edit(DataCell(note, "DESCRIPTION"), QStringLiteral("one\ntwo"));
    EXPECT_EQ(note->GetAttributeText("DESCRIPTION"), "one\r\ntwo");
    Edit(EditTextCell(""), QStringLiteral("three\nfour"));
    EXPECT_EQ(CellDisplayText(frame->Cell(0, 0)), "three\r\nfour");
}

// A one-line value (a name) never keeps a line break or a tab: Enter ends the edit, and pasted
// ones become blanks. (A name used to keep a hidden line break that showed in titles.)
TEST_F(GridEditingTest, AOneLineValueKeepsOneLine) {
    ShowRows({{DataLineCell(pupil, "FIRST_NAME")}});
    Press(0, 0);
    ASSERT_TRUE(frame->IsEditing());
    Type(QStringLiteral("Ffion\n"));
    EXPECT_FALSE(frame->IsEditing()) << "Enter ends the edit";
    EXPECT_EQ(pupil->GetAttributeValue("FIRST_NAME"), "Ffion");
    Press(0, 0);
    frame->Editor().setPlainText(QStringLiteral("Ffion\tAnn\r\nPrice"));
    frame->EndEdit();
    EXPECT_EQ(pupil->GetAttributeValue("FIRST_NAME"), "Ffion Ann Price");
}

// Tab writes the value and moves on to the next editable cell, Shift+Tab to the one before; past
// the last the edit ends. No tab is typed, in one-line values and texts alike.
TEST_F(GridEditingTest, TabMovesOnToTheNextEditableCell) {
    CNote* note = pupil->NewNote();
    frame->widths = {0.3, 0.3, 0.3};
    ShowRows({{DataLineCell(pupil, "FIRST_NAME"), LabelCell("Gender"), DataLineCell(pupil, "LAST_NAME")},
              {DataCell(note, "DESCRIPTION"), LabelCell("x"), LabelCell("y")}});
    Press(0, 0);
    Type(QStringLiteral("Ann"));
    QTest::keyClick(&frame->Editor(), Qt::Key_Tab);
    EXPECT_EQ(pupil->GetAttributeValue("FIRST_NAME"), "Ann");
    EXPECT_EQ(frame->EditingCell(), QPoint(2, 0)) << "the label is passed over";
    Type(QStringLiteral("Lee"));
    QTest::keyClick(&frame->Editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(pupil->GetAttributeValue("LAST_NAME"), "Lee");
    EXPECT_EQ(frame->EditingCell(), QPoint(0, 0));
    QTest::keyClick(&frame->Editor(), Qt::Key_Tab);
    QTest::keyClick(&frame->Editor(), Qt::Key_Tab);
    EXPECT_EQ(frame->EditingCell(), QPoint(0, 1)) << "on to the next row";
    Type(QStringLiteral("Reads"));
    QTest::keyClick(&frame->Editor(), Qt::Key_Tab);
    EXPECT_FALSE(frame->IsEditing()) << "nothing editable after the last text";
    EXPECT_EQ(note->GetAttributeValue("DESCRIPTION"), "Reads") << "no tab in the text";
}

// As in a spreadsheet: a character typed on the current cell starts editing it with that
// character; F2 edits it as it is.
TEST_F(GridEditingTest, TypingOnTheCurrentCellStartsEditingAndF2EditsIt) {
    pupil->SetAttributeValue("FIRST_NAME", "Ann");
    ShowRows({{DataLineCell(pupil, "FIRST_NAME")}});
    frame->Grid().SelectCell(0, 0);
    frame->Grid().setFocus();
    QTest::keyClick(&frame->Grid(), Qt::Key_B);
    ASSERT_TRUE(frame->IsEditing());
    EXPECT_EQ(frame->Editor().toPlainText(), QStringLiteral("b"));
    Type(QStringLiteral("en\n"));
    EXPECT_EQ(pupil->GetAttributeValue("FIRST_NAME"), "ben");
    frame->Grid().setFocus();
    QTest::keyClick(&frame->Grid(), Qt::Key_F2);
    ASSERT_TRUE(frame->IsEditing());
    EXPECT_EQ(frame->Editor().toPlainText(), QStringLiteral("ben"));
}

TEST_F(GridEditingTest, TypedTextInATextCellStaysContent) {
    const std::string hostile = "</GML> ACTION=\"ACTIONDELETE\"";
    Edit(EditTextCell(""), QString::fromLatin1(hostile));
    EXPECT_EQ(CellDisplayText(frame->Cell(0, 0)), hostile);
    EXPECT_EQ(CellValue(frame->Cell(0, 0), cell::kAction), "");
}

// A character beyond ISO-8859-1 is kept as its reference in the store and is the character
// again wherever it shows: nothing typed is replaced or lost, and no one needs telling.
TEST_F(GridEditingTest, EveryCharacterTypedIsKeptAndShownAsTyped) {
    const QString typed = QStringLiteral("\u201C\u0141ukasz\u201D \u20AC5 \u4E2D &#321;");
    Edit(DataCell(pupil, "FIRST_NAME"), typed);
    EXPECT_EQ(pupil->GetAttributeText("FIRST_NAME"), "&#8220;&#321;ukasz&#8221; &#8364;5 &#20013; &#38;#321;");
    EXPECT_EQ(frame->Grid().CellText(0, 0), typed);
    EXPECT_TRUE(platform.prompts.prompts.empty());
    Press(0, 0);
    EXPECT_EQ(frame->Editor().toPlainText(), typed) << "edited as the characters";
    Edit(DataCell(pupil, "LAST_NAME"), QStringLiteral("L\u00E9e"));
    EXPECT_EQ(pupil->GetAttributeText("LAST_NAME"), "L\xE9" "e") << "Latin-1 letters are kept as they are";
}

TEST_F(GridEditingTest, CtrlBInsertsThePupilPlaceholderAtTheCaret) {
    pupil->SetAttributeValue("FIRST_NAME", "isgood");
    ShowRows({{DataLineCell(pupil, "FIRST_NAME")}});
    Press(0, 0);
    QTest::keyClick(&frame->Editor(), Qt::Key_Home);
    QTest::keyClicks(&frame->Editor(), QStringLiteral("X"));
    QTest::keyClick(&frame->Editor(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(frame->Editor().textCursor().position(), 9);
    frame->EndEdit();
    EXPECT_EQ(pupil->GetAttributeText("FIRST_NAME"), "X<PUPIL> isgood");
}

TEST_F(GridEditingTest, TheRowGrowsWhileTypingAndTheCaretStays) {
    frame->widths = {0.3};
    ShowRows({{DataCell(pupil, "FIRST_NAME")}});
    const int before = frame->Grid().RowHeight(0);
    Press(0, 0);
    for (int word = 0; word < 12 && frame->Grid().RowHeight(0) == before; ++word) Type(QStringLiteral("word "));
    EXPECT_GT(frame->Grid().RowHeight(0), before);
    EXPECT_TRUE(frame->IsEditing());
    EXPECT_TRUE(frame->Editor().isVisible());
    EXPECT_NE(pupil->GetAttributeText("FIRST_NAME").find("word word"), std::string::npos) << "written while typing";
    EXPECT_EQ(frame->Editor().textCursor().position(), frame->Editor().toPlainText().size());
    EXPECT_EQ(frame->Editor().height(), frame->Grid().RowHeight(0) - 16 + 4) << "the editor covers the text area";
}

TEST_F(GridEditingTest, ARebuildCommitsTheEditorBeforeAnotherObjectTakesItsCell) {
    CPupil* other = year->NewPupil();
    CPupil* shown = pupil;
    frame->page = [&shown](TestGridFrame& page) {
        page.BeginPage(1, 1);
        page.SetRowCell(0, DataCell(shown, "FIRST_NAME"));
        page.EndPage(0, 0);
    };
    frame->Refresh(0);
    Press(0, 0);
    Type(QStringLiteral("Typed"));
    shown = other;
    frame->Refresh(1);
    EXPECT_EQ(pupil->GetAttributeText("FIRST_NAME"), "Typed");
    EXPECT_EQ(other->GetAttributeText("FIRST_NAME"), "");
    EXPECT_FALSE(frame->IsEditing());
}

TEST_F(GridEditingTest, ScrollingClosesTheEditorAndKeepsTheText) {
    std::vector<std::vector<std::string>> rows{{DataCell(pupil, "FIRST_NAME")}};
    for (int r = 0; r < 60; ++r) rows.push_back({TextCell("row")});
    ShowRows(rows);
    Press(0, 0);
    Type(QStringLiteral("Kept"));
    frame->Grid().SetTopRow(5);
    EXPECT_FALSE(frame->IsEditing());
    EXPECT_EQ(pupil->GetAttributeText("FIRST_NAME"), "Kept");
}

}  // namespace
}  // namespace vantaro::test

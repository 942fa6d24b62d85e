// The grid frame's in-place editor: opening it over a cell, writing its text back to the cell's
// object or the cell itself, and growing the row while the text gains lines.

#include <QRegularExpression>
#include <QTimer>

#include <optional>

#include "factory/CFactory.h"
#include "factory/CStored.h"
#include "grid/CellEditor.h"
#include "grid/CellText.h"
#include "grid/EditorDraftKeeper.h"
#include "grid/GridController.h"
#include "grid/GridErrors.h"
#include "grid/TFrameGridAncestor.h"

#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

// Sets a flag for the lifetime of a scope, so a handler that shows a message box is not entered
// again from the events of that box.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

// An attribute cell whose object cannot be found, or has no such attribute, opens no editor:
// nothing typed there could be kept.
void TFrameGridAncestor::BeginEdit(int column, int row) {
    editColumn_ = -1;
    editRow_ = -1;
    const std::string& markup = cells_.Cell(column, row);
    const CellFacts facts = ReadCellFacts(markup);
    if (!facts.IsEditable()) return;
    editObject_ = {};
    editAttribute_.clear();
    if (CellValue(markup, cell::kContent) == cell::kAttribute) {
        CStored* object = CellObject(markup, Factory());
        editAttribute_ = CellAttributeName(markup);
        if (!object || object->IndexOfProperty("ATTRIBUTE", editAttribute_) < 0) return;
        editObject_ = StoredRef(object);
    }
    const QRect rect = grid_->CellRect(column, row);
    if (rect.isEmpty()) return;
    const CellLayout layout = LayOut(facts, rect);
    const PixelRect& area = layout.text;
    const TColor background = facts.dragTarget ? Settings().DragBackgroundColor : Settings().BackgroundColor;
    editor_->SetSpellingOn(Settings().CheckSpelling);
    editor_->Prepare(FromStoredText(CellDisplayText(markup, Factory())), facts.style == cell::kData, GridFont(),
                     ResolveColor(background, palette()));
    PlaceEditor(area);
    editor_->raise();
    editor_->show();
    editColumn_ = column;
    editRow_ = row;
    unstoredTold_ = false;
    if (window()->isWindow()) editor_->setFocus();
    if (Controller()) {
        const std::string opened = markup;
        ReportErrors([&] { Controller()->EditorOpened(opened); });
    }
}

// The editor lies exactly over the cell's text area.
void TFrameGridAncestor::PlaceEditor(const PixelRect& area) {
    editor_->setGeometry(area.left, area.top, std::max(area.Width(), 1), std::max(area.Height(), 1));
}

void TFrameGridAncestor::CommitEdit() {
    if (!IsEditing() || !editor_->isVisible() || !editor_->IsModified()) return;
    if (StoreTyping()) editor_->hide();
}

void TFrameGridAncestor::KeepTyping() {
    if (!IsEditing() || !editor_->isVisible() || !editor_->IsModified() || storing_) return;
    StoreTyping();
}

// Text that cannot be written stays in the open editor, and the user is told why, once per edit.
// A message shown while writing takes the keyboard from the editor: that must not write again.
bool TFrameGridAncestor::StoreTyping() {
    const ScopedFlag storing(storing_);
    if (WriteEditorText()) return true;
    if (unstoredTold_) return false;
    unstoredTold_ = true;
    Platform::Prompts().Ask("Text Not Saved",
                            "The text typed could not be saved: the item it belongs to no longer exists. It stays "
                            "in the editor, where it can be copied, until the editor is closed again.",
                            MessageButtons::Close);
    return false;
}

// Writes the typed text to the attribute the edit began on, converted for its FORMAT, or into a
// TEXT cell's content. False when the object or its attribute no longer exists (the editor then
// stays as it is). A value that cannot be converted is reported by the conversion and not
// written.
bool TFrameGridAncestor::WriteEditorText() {
    const std::string text = EditorText();
    const std::string markup = cells_.Cell(editColumn_, editRow_);
    if (!editAttribute_.empty()) {
        CStored* object = editObject_.Get();
        const int index = object ? object->IndexOfProperty("ATTRIBUTE", editAttribute_) : -1;
        if (index < 0) return false;
        std::string value = text;
        if (!InputToStored(object->PropertyFormat(index), value)) return true;
        if (value != object->PropertyContent(index)) {
            // A typed edit is a step of the history, or part of the command that wrote it.
            std::optional<CStepScope> typing;
            if (CFactory* factory = object->GetFactory()) typing.emplace(*factory, "Typing");
            object->SetAttributeValue(editAttribute_, value);
            valueTyped_ = true;
        }
    } else if (CellValue(markup, cell::kContent) == cell::kText) {
        cells_.SetCell(editColumn_, editRow_, ReplaceTagContent(markup, EscapeText(text)));
    }
    editor_->document()->setModified(false);
    DropEditorDraft();
    return true;
}

// The editor's text as the program keeps text: a one-line value keeps no line break or tab, even
// pasted ones.
std::string TFrameGridAncestor::EditorText() const {
    QString typed = editor_->toPlainText();
    if (!editor_->IsMultiLine()) typed.replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]+")), QStringLiteral(" "));
    return ToStoredText(typed);
}

// Puts the text typed so far in the change journal, as the value a commit would store, so a crash
// does not lose it. Only texts have drafts: a number or a date is typed in a moment, and its
// conversion may have to ask.
void TFrameGridAncestor::WriteEditorDraft() {
    if (!IsEditing() || editAttribute_.empty() || !editor_->IsModified()) return;
    CStored* object = editObject_.Get();
    CFactory* factory = object ? object->GetFactory() : nullptr;
    const int index = object ? object->IndexOfProperty("ATTRIBUTE", editAttribute_) : -1;
    if (!factory || index < 0) return;
    const std::string format = object->PropertyFormat(index);
    if (format != "STRING" && format != "LINE") return;
    std::string value = EditorText();
    InputToStored(format, value);
    ReportErrors([&] { factory->JournalDraft(*object, editAttribute_, value); });
    draftOf_ = StoredRef(object);
}

// The draft gives way to the value written, or to none when the edit is given up.
void TFrameGridAncestor::DropEditorDraft() {
    drafts_->Stop();
    CStored* object = draftOf_.Get();
    draftOf_ = {};
    if (CFactory* factory = object ? object->GetFactory() : nullptr) ReportErrors([&] { factory->DropDraft(*object); });
}

// Text that could not be stored keeps the editor open the first time, with the reason told; the
// next end closes it.
void TFrameGridAncestor::EndEdit() {
    if (ending_ || !IsEditing()) return;
    const ScopedFlag ending(ending_);
    const bool hadFocus = editor_->hasFocus();
    const bool toldBefore = unstoredTold_;
    CommitEdit();
    if (unstoredTold_ && !toldBefore) return;
    DropEditorDraft();
    editor_->hide();
    if (hadFocus) grid_->setFocus();
    editColumn_ = -1;
    editRow_ = -1;
    grid_->viewport()->update();
    // Told once control returns to the event loop, unless the user is editing again by then: a
    // click into another cell ends this edit and opens the next one at once.
    if (valueTyped_) QTimer::singleShot(0, this, [this] { TellValueTyped(); });
}

void TFrameGridAncestor::TellValueTyped() {
    if (!valueTyped_ || IsEditing() || !Controller()) return;
    valueTyped_ = false;
    ReportErrors([this] { Controller()->ValueTyped(); });
}

void TFrameGridAncestor::EditNextCell(int step) {
    if (!IsEditing()) return;
    const QPoint from = EditingCell();
    CommitEdit();
    if (editor_->IsModified()) return;  // the text could not be written: the editor stays open
    if (EditCellFrom(from.y() * grid_->ColumnCount() + from.x() + step, step)) return;
    ReportErrors([this] { EndEdit(); });
    grid_->setFocus();
}

bool TFrameGridAncestor::EditCellFrom(int from, int step) {
    const int columns = grid_->ColumnCount();
    const int cells = columns * grid_->RowCount();
    for (int at = from; at >= 0 && at < cells; at += step)
        if (OpenEditorOn(at % columns, at / columns)) return true;
    return false;
}

bool TFrameGridAncestor::EditCellAt(int column, int row) {
    return column >= 0 && row >= 0 && column < grid_->ColumnCount() && row < grid_->RowCount() &&
           OpenEditorOn(column, row);
}

bool TFrameGridAncestor::OpenEditorOn(int column, int row) {
    if (!ReadCellFacts(cells_.Cell(column, row)).IsEditable()) return false;
    grid_->SelectCell(column, row);
    grid_->ScrollIntoView(column, row);
    TakePressedCell(column, row);
    return IsEditing();
}

void TFrameGridAncestor::EditFirstCell() {
    if (!IsEditing()) EditCellFrom(0, 1);
}

bool TFrameGridAncestor::TypeIntoPage(const QString& typed) {
    const QPoint current = grid_->Current();
    const int at = std::max(current.y(), 0) * grid_->ColumnCount() + std::max(current.x(), 0);
    if (!EditCellFrom(at, 1) && !EditCellFrom(at - 1, -1)) return false;
    if (typed.isEmpty()) return true;
    QTextCursor cursor = editor_->textCursor();
    if (editor_->IsMultiLine()) cursor.movePosition(QTextCursor::End);
    else cursor.select(QTextCursor::Document);
    cursor.insertText(typed);
    editor_->setTextCursor(cursor);
    return true;
}

void TFrameGridAncestor::CancelEdit() {
    if (!IsEditing()) return;
    DropEditorDraft();
    editor_->hide();
    editColumn_ = -1;
    editRow_ = -1;
    grid_->viewport()->update();
}

// Called on every change of the editor's text. When the text has gained or lost a line the row
// is measured again, so the cell grows while the teacher types; the text typed so far is written
// first so the measure sees it.
void TFrameGridAncestor::MemoEditChange() {
    if (growing_ || !IsEditing() || !editor_->isVisible()) return;
    if (editor_->IsModified()) drafts_->Typed();
    if (editor_->VisualLineCount() == editor_->RecordedLineCount()) return;
    const ScopedFlag growing(growing_);
    const int column = editColumn_;
    const int row = editRow_;
    const int caret = editor_->textCursor().position();
    ReportErrors([&] {
        CommitEdit();
        grid_->SetRowHeight(row, RowHeight(row));
        const QRect rect = grid_->CellRect(column, row);
        if (!rect.isEmpty() && rect.bottom() + 1 >= grid_->ClientHeight()) grid_->SetTopRow(grid_->TopRow() + 1);
        if (!IsEditing()) {
            BeginEdit(column, row);
            QTextCursor cursor = editor_->textCursor();
            cursor.setPosition(std::min(caret, static_cast<int>(editor_->document()->characterCount()) - 1));
            editor_->setTextCursor(cursor);
        } else {
            PlaceEditor(LayOut(ReadCellFacts(cells_.Cell(column, row)), grid_->CellRect(column, row)).text);
        }
    });
    if (!IsEditing()) return;
    editor_->show();
    editor_->raise();
    editor_->setFocus();
}

}  // namespace vantaro

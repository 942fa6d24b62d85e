/*
 * The in-place editor over a cell, built on a plain-text edit. Prepare fills it for each edit. The
 * key, shortcut, mouse and focus handlers turn Tab, Escape and Return into the frame's
 * MoveRequested and FinishRequested signals, and a loss of focus into FocusLeft. Drags of grid
 * items go to the gridDrop_ handler, and the right-click menu gains spelling entries and a
 * window's own. multiLine_ decides what Return does. recordedLineCount_ is refreshed by Prepare,
 * by each key press before the key acts, and as the menu opens.
 */
#include "grid/CellEditor.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>

#include <memory>

#include "grid/CellText.h"
#include "grid/GridDragData.h"
#include "grid/SpellingHighlighter.h"
#include "routines/Platform.h"

namespace vantaro {

// The highlighter is attached to the document from the start, matching spellingOn_'s default of
// true.
CellEditor::CellEditor(QWidget* parent) : QPlainTextEdit(parent), spelling_(new SpellingHighlighter(document())) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(false);  // Tab is the frame's: it moves on to the next cell
    // The same padding the painter leaves around a cell's text, so text being edited sits where
    // the painted text was.
    document()->setDocumentMargin(kTextPadding);
    hide();
}

void CellEditor::Prepare(const QString& text, bool multiLine, const QFont& font, const QColor& background) {
    multiLine_ = multiLine;
    // A one-line value never wraps; a multi-line text wraps at the editor's width, and a word too
    // long for a line is broken anywhere.
    setLineWrapMode(multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setFont(font);
    QPalette colors = palette();
    colors.setColor(QPalette::Base, background);
    setPalette(colors);
    // Paragraphs turns "\r\n" and lone "\r" into single breaks, so "a\r\nb" shows as two lines,
    // not three.
    setPlainText(Paragraphs(text).join(QLatin1Char('\n')));
    document()->setDocumentMargin(kTextPadding);
    moveCursor(QTextCursor::End);
    // Marked unmodified after filling, so IsModified reports only what is typed from here on.
    document()->setModified(false);
    recordedLineCount_ = VisualLineCount();
}

bool CellEditor::IsModified() const { return document()->isModified(); }

// A grid item is taken whole by the handler, never inserted as text where the mouse is.
void CellEditor::dragEnterEvent(QDragEnterEvent* event) {
    // Other data, such as plain text, keeps the text edit's own behaviour of inserting at the
    // mouse.
    if (!qobject_cast<const GridDragData*>(event->mimeData())) return QPlainTextEdit::dragEnterEvent(event);
    // The handler is only asked here (drop false); with no handler set, grid items are refused.
    if (gridDrop_ && gridDrop_(event->mimeData(), false)) event->acceptProposedAction();
    else event->ignore();
}

void CellEditor::dragMoveEvent(QDragMoveEvent* event) {
    if (!qobject_cast<const GridDragData*>(event->mimeData())) return QPlainTextEdit::dragMoveEvent(event);
    if (gridDrop_ && gridDrop_(event->mimeData(), false)) event->acceptProposedAction();
    else event->ignore();
}

void CellEditor::dropEvent(QDropEvent* event) {
    if (!qobject_cast<const GridDragData*>(event->mimeData())) return QPlainTextEdit::dropEvent(event);
    // Only now is the handler told to take the item; a refusal leaves the drop ignored.
    if (!gridDrop_ || !gridDrop_(event->mimeData(), true)) return event->ignore();
    event->acceptProposedAction();
}

int CellEditor::VisualLineCount() const {
    // Each block counts at least one line, so an empty paragraph still counts: unwrapped "a\n\nb"
    // gives 3.
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += std::max(block.lineCount(), 1);
    return lines;
}

// While editing, Return is the editor's (a line break, or the end of a one-line edit), not that
// of a window's default button.
// With nothing typed to take back (or do again), Undo and Redo are the window's: they take back
// its last step, as when no editor is open.
bool CellEditor::event(QEvent* event) {
    // ShortcutOverride comes before a shortcut fires: ignoring it lets the window's Undo or Redo
    // shortcut run, while accepting it keeps the key for keyPressEvent.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if ((keyEvent->matches(QKeySequence::Undo) && !document()->isUndoAvailable()) ||
            (keyEvent->matches(QKeySequence::Redo) && !document()->isRedoAvailable())) {
            event->ignore();
            return true;
        }
        const int key = keyEvent->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    // Any key that types text asks the spelling for a notice, and a non-empty notice is shown with
    // a Close button.
    if (spellingOn_ && !event->text().isEmpty()) {
        const std::string notice = Platform::CurrentSpelling().TakeNotice();
        if (!notice.empty()) Platform::Prompts().Ask("Spelling", notice, MessageButtons::Close);
    }
    // Taken before the key changes the text, so RecordedLineCount holds the count from before this
    // key.
    recordedLineCount_ = VisualLineCount();
    // Only Ctrl with no other modifier inserts the placeholder; Ctrl+Shift+B falls through.
    if (event->key() == Qt::Key_B && event->modifiers() == Qt::ControlModifier) {
        insertPlainText(QString::fromLatin1(kPupilPlaceholder));
        return;
    }
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // Shift+Tab usually arrives as Key_Backtab; either form, or Tab with Shift held, steps
        // back by -1.
        emit MoveRequested(event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier) ? -1 : 1);
        return;
    }
    // Escape always finishes; Return or Enter finishes only a one-line edit, and in a multi-line
    // one reaches the base class as a line break.
    if (event->key() == Qt::Key_Escape ||
        (!multiLine_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))) {
        emit FinishRequested();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// A press in the editor is the editor's, whatever the button: a right press opens its own menu
// and must not reach the cell beneath, which would close the edit and open the cell's menu too.
void CellEditor::mousePressEvent(QMouseEvent* event) {
    // Accepted even after the base class has handled it, so the press never reaches the widget
    // beneath.
    QPlainTextEdit::mousePressEvent(event);
    event->accept();
}

void CellEditor::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // Focus moving to the editor's own context menu arrives with PopupFocusReason and does not end
    // the edit.
    if (event->reason() != Qt::PopupFocusReason) emit FocusLeft();
}

void CellEditor::contextMenuEvent(QContextMenuEvent* event) {
    recordedLineCount_ = VisualLineCount();
    // The menu is deleted when exec returns; the spelling actions are its children and go with it.
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    // The word under the click is used, not the one at the text cursor.
    AddSpellingEntries(*menu, cursorForPosition(event->pos()).position());
    if (menuExtender_) menuExtender_(*menu);
    menu->exec(event->globalPos());
}

void CellEditor::SetSpellingOn(bool on) {
    if (on == spellingOn_) return;
    spellingOn_ = on;
    // Detaching the document removes the underlines; re-attaching needs a rehighlight to show them
    // again.
    spelling_->setDocument(on ? document() : nullptr);
    if (on) spelling_->rehighlight();
}

QString CellEditor::MisspeltWordAt(int position) const {
    if (!spellingOn_) return {};
    const QString text = toPlainText();
    const SpellingHighlighter::WordSpan span = SpellingHighlighter::WordAt(text, position);
    const QString word = text.mid(span.start, span.length);
    // Empty when spelling is off, when no word is at the position, or when the word is known.
    return span.length == 0 || SpellingHighlighter::IsKnown(word) ? QString() : word;
}

void CellEditor::ReplaceWordAt(int position, const QString& replacement) {
    const SpellingHighlighter::WordSpan span = SpellingHighlighter::WordAt(toPlainText(), position);
    // Replaces whether or not spelling is on; with no word at the position, nothing changes.
    if (span.length == 0) return;
    QTextCursor cursor(document());
    cursor.setPosition(span.start);
    cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
    cursor.insertText(replacement);
}

void CellEditor::AcceptWordAt(int position, bool forEver) {
    const QString word = MisspeltWordAt(position);
    if (word.isEmpty()) return;
    Platform::CurrentSpelling().Accept(ToStoredText(word), forEver);
    // Rehighlighting drops the underline from the word just accepted, and from any other place it
    // appears.
    spelling_->rehighlight();
}

void CellEditor::AddSpellingEntries(QMenu& menu, int position) {
    const QString word = MisspeltWordAt(position);
    if (word.isEmpty()) return;
    // Each entry goes before the menu's first standard action, so in the end the order is
    // suggestions, Add To Dictionary, Ignore, a separator, then the standard entries. With an
    // empty menu, first is null and entries are appended.
    QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().front();
    const auto add = [&](const QString& caption, std::function<void()> run) {
        auto* entry = new QAction(caption, &menu);
        connect(entry, &QAction::triggered, this, std::move(run));
        menu.insertAction(first, entry);
    };
    for (const std::string& suggestion : Platform::CurrentSpelling().Suggestions(ToStoredText(word))) {
        const QString replacement = FromStoredText(suggestion);
        // The position is captured by value; the menu is modal, so the text does not change before
        // an entry runs.
        add(replacement, [this, position, replacement] { ReplaceWordAt(position, replacement); });
    }
    add(QStringLiteral("Add To Dictionary"), [this, position] { AcceptWordAt(position, true); });
    add(QStringLiteral("Ignore"), [this, position] { AcceptWordAt(position, false); });
    menu.insertSeparator(first);
}

}  // namespace vantaro

#pragma once

#include <QPlainTextEdit>

#include <functional>

class QMenu;

namespace vantaro {

class SpellingHighlighter;

// The in-place editor over a cell's text area: multi-line and word-wrapped for texts, one line
// without wrapping for one-line values. Ctrl+B inserts the pupil placeholder; Escape (and Return
// on one line) asks the frame to finish the edit; Tab and Shift+Tab ask it to move on to the next
// or the previous editable cell, so no tab is ever typed into a value. Misspelt words are
// underlined as they are typed; the right-click menu offers what to write instead, "Add To
// Dictionary" and "Ignore".
class CellEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr const char* kPupilPlaceholder = "<PUPIL> ";

    explicit CellEditor(QWidget* parent);

    // Fills the editor for one edit; the text counts as unmodified afterwards. With spelling on,
    // what the spelling has to tell the teacher (no dictionary) is told when she first types.
    void Prepare(const QString& text, bool multiLine, const QFont& font, const QColor& background);
    bool IsMultiLine() const { return multiLine_; }
    bool IsModified() const;

    // Lines as shown, wrapped lines counted.
    int VisualLineCount() const;
    int RecordedLineCount() const { return recordedLineCount_; }

    // Decides on an item dragged from a grid: asked with drop unset whether it would be taken,
    // then with drop set to take it. Other drags are the text editor's own.
    using GridDropHandler = std::function<bool(const QMimeData* data, bool drop)>;
    void SetGridDropHandler(GridDropHandler handler) { gridDrop_ = std::move(handler); }
    // Adds a window's own entries at the end of the right-click menu, as it opens.
    using MenuExtender = std::function<void(QMenu& menu)>;
    void SetMenuExtender(MenuExtender extender) { menuExtender_ = std::move(extender); }

    // Spelling at a position of the text: the misspelt word there (empty when the word there is
    // known, or there is none), the word replaced, and the word accepted for this run or for ever.
    // Spelling is checked while it is on (the default).
    void SetSpellingOn(bool on);
    QString MisspeltWordAt(int position) const;
    void ReplaceWordAt(int position, const QString& replacement);
    void AcceptWordAt(int position, bool forEver);

signals:
    void FinishRequested();
    // step is 1 for the next editable cell, -1 for the previous one.
    void MoveRequested(int step);
    // The keyboard went elsewhere (another widget or window), not to the editor's own menus.
    void FocusLeft();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Puts the spelling entries at the head of the menu for a misspelt word at the position.
    void AddSpellingEntries(QMenu& menu, int position);

    SpellingHighlighter* spelling_;
    bool spellingOn_ = true;
    bool multiLine_ = true;
    int recordedLineCount_ = 0;
    GridDropHandler gridDrop_;
    MenuExtender menuExtender_;
};

}  // namespace vantaro

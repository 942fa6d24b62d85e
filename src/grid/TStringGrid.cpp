/*
 * Lays out a grid with fixed leading rows and columns and a scrolling rest that moves by whole
 * rows and columns, and leaves every cell's drawing, tool tip, mouse and drop handling to the
 * TStringGridHost. The only geometry it keeps is column widths and row heights. CellRect, CellAt
 * and ForEachVisibleCell derive positions from those sizes plus topRow_ and leftColumn_, so every
 * change of size or shape goes through SizesChanged, which reclamps the scroll position and
 * resyncs the scroll bars. The scroll bars count rows and columns, not pixels, and feed back into
 * SetTopRow and SetLeftColumn. Keys move the current cell through Step, MoveCurrent and
 * ScrollIntoView, and a screen reader is told of each move.
 */
#include "grid/TStringGrid.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <functional>

#include "grid/GridAccessible.h"

namespace vantaro {
namespace {

constexpr int kDefaultWidth = 64;
constexpr int kDefaultHeight = 24;
// One step of a common mouse wheel in angleDelta units; the default sizes above are pixels.
constexpr int kWheelNotch = 120;

// Sizes for every column (or row): missing ones take the default, negative ones 0.
std::vector<int> Sizes(std::vector<int> sizes, std::size_t count, int fallback) {
    // Resizing also drops any sizes beyond count, so the column or row count never changes here;
    // e.g. widths {80, -5} for 3 columns become {80, 0, 64}.
    sizes.resize(count, fallback);
    for (int& size : sizes) size = std::max(size, 0);
    return sizes;
}

}  // namespace

TStringGrid::TStringGrid(TStringGridHost& host, QWidget* parent) : QAbstractScrollArea(parent), host_(host) {
    GridAccessible::Install();
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // updatingScrollBars_ is set while UpdateScrollBars moves the bars itself, so only a user's
    // scrolling reaches SetTopRow; without the guard, SetTopRow would re-enter itself through
    // UpdateScrollBars.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!updatingScrollBars_) SetTopRow(value);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!updatingScrollBars_) SetLeftColumn(value);
    });
    // Starts with one scrolling cell, so widths_ and heights_ are never empty and RowCount() - 1
    // is always a usable clamp bound.
    SetShape(1, 1, 0, 0);
}

void TStringGrid::SetShape(int columns, int rows, int fixedRows, int fixedColumns) {
    // Keeps at least one column and one row; existing sizes stay and added ones get the defaults.
    widths_.resize(std::max(columns, 1), kDefaultWidth);
    heights_.resize(std::max(rows, 1), kDefaultHeight);
    // The fixed counts stop one short of the totals so at least one row and one column can scroll;
    // every std::clamp from fixedRows_ to RowCount() - 1 needs this to keep its low bound under
    // its high bound.
    fixedRows_ = std::clamp(fixedRows, 0, RowCount() - 1);
    fixedColumns_ = std::clamp(fixedColumns, 0, ColumnCount() - 1);
    // Moves the anchor and current cell off the fixed cells and inside the new counts; e.g.
    // current (5, 9) after shrinking to 4 columns and 6 rows becomes (3, 5).
    const auto clampCell = [this](QPoint cell) {
        return QPoint(std::clamp(cell.x(), fixedColumns_, ColumnCount() - 1),
                      std::clamp(cell.y(), fixedRows_, RowCount() - 1));
    };
    anchor_ = clampCell(anchor_);
    current_ = clampCell(current_);
    if (!rangeSelect_) anchor_ = current_;
    SizesChanged();
}

void TStringGrid::SetColumnWidths(std::vector<int> widths) {
    widths_ = Sizes(std::move(widths), widths_.size(), kDefaultWidth);
    SizesChanged();
}

void TStringGrid::SetRowHeights(std::vector<int> heights) {
    heights_ = Sizes(std::move(heights), heights_.size(), kDefaultHeight);
    SizesChanged();
}

// Keeps the scroll position within the new sizes and shows them.
void TStringGrid::SizesChanged() {
    // New sizes can leave the old top row past the last one that still fills the view. The host
    // hears of it only when the position really moved, and only after the bars and repaint are
    // updated.
    const int top = std::clamp(topRow_, fixedRows_, MaxTopRow());
    const int left = std::clamp(leftColumn_, fixedColumns_, MaxLeftColumn());
    const bool moved = top != topRow_ || left != leftColumn_;
    topRow_ = top;
    leftColumn_ = left;
    UpdateScrollBars();
    viewport()->update();
    if (moved) host_.GridScrolled();
}

void TStringGrid::SetRowHeight(int row, int height) {
    if (row < 0 || row >= RowCount()) return;
    // A negative height hides the row, as 0 does; rows out of range are ignored above.
    heights_[row] = std::max(height, 0);
    SizesChanged();
}

int TStringGrid::ColumnWidth(int column) const {
    // Out-of-range indices give 0, which IsShown and Step treat as a hidden cell.
    return column >= 0 && column < ColumnCount() ? widths_[column] : 0;
}

int TStringGrid::RowHeight(int row) const { return row >= 0 && row < RowCount() ? heights_[row] : 0; }

int TStringGrid::ClientHeight() const { return viewport()->height(); }

int TStringGrid::FixedHeight() const {
    int height = 0;
    for (int row = 0; row < fixedRows_; ++row) height += heights_[row];
    return height;
}

int TStringGrid::FixedWidth() const {
    int width = 0;
    for (int column = 0; column < fixedColumns_; ++column) width += widths_[column];
    return width;
}

void TStringGrid::SetTopRow(int row) {
    row = std::clamp(row, fixedRows_, MaxTopRow());
    // An unchanged row returns early, so the host hears only of real scrolls.
    if (row == topRow_) return;
    topRow_ = row;
    UpdateScrollBars();
    viewport()->update();
    host_.GridScrolled();
}

void TStringGrid::SetLeftColumn(int column) {
    column = std::clamp(column, fixedColumns_, MaxLeftColumn());
    if (column == leftColumn_) return;
    leftColumn_ = column;
    UpdateScrollBars();
    viewport()->update();
    host_.GridScrolled();
}

int TStringGrid::MaxTopRow() const {
    const int room = viewport()->height() - FixedHeight();
    int top = RowCount();
    // Walks up from the last row while the rows still fit below the fixed rows, giving the
    // smallest top row whose view still ends at the last row. E.g. 10 rows of 24 pixels, one fixed
    // row and a 100-pixel view: the room of 76 takes rows 9, 8 and 7 (72 pixels), so the result is
    // 7. When even the last row does not fit, top stays at RowCount() and the clamp makes it the
    // last row.
    for (int used = 0; top > fixedRows_ && used + heights_[top - 1] <= room;) used += heights_[--top];
    return std::clamp(top, fixedRows_, RowCount() - 1);
}

int TStringGrid::MaxLeftColumn() const {
    const int room = viewport()->width() - FixedWidth();
    int left = ColumnCount();
    // Same walk as MaxTopRow, over column widths and the view's width.
    for (int used = 0; left > fixedColumns_ && used + widths_[left - 1] <= room;) used += widths_[--left];
    return std::clamp(left, fixedColumns_, ColumnCount() - 1);
}

int TStringGrid::VisibleRowCount() const {
    const int bottom = viewport()->height();
    int count = 0;
    // Only rows that end within the view count, so a partly shown last row does not; this feeds
    // the page step and Page Up/Down.
    for (int row = topRow_, y = FixedHeight(); row < RowCount() && y + heights_[row] <= bottom; ++row) {
        y += heights_[row];
        ++count;
    }
    return count;
}

void TStringGrid::ScrollIntoView(int column, int row) {
    // Each axis is handled on its own; a fixed or out-of-range index leaves that axis unscrolled.
    if (row >= fixedRows_ && row < RowCount()) {
        if (row < topRow_) {
            SetTopRow(row);
        } else {
            const int bottom = viewport()->height();
            int y = FixedHeight();
            // y ends at the target row's top edge. The loop below then drops rows off the top
            // until the row's bottom fits, or until the row is itself the top row when it is
            // taller than the view.
            for (int r = topRow_; r < row; ++r) y += heights_[r];
            int top = topRow_;
            while (top < row && y + heights_[row] > bottom) y -= heights_[top++];
            // SetTopRow still clamps to MaxTopRow, so this never scrolls past the last full view.
            SetTopRow(top);
        }
    }
    if (column >= fixedColumns_ && column < ColumnCount()) {
        if (column < leftColumn_) {
            SetLeftColumn(column);
        } else {
            const int right = viewport()->width();
            int x = FixedWidth();
            for (int c = leftColumn_; c < column; ++c) x += widths_[c];
            int left = leftColumn_;
            while (left < column && x + widths_[column] > right) x -= widths_[left++];
            SetLeftColumn(left);
        }
    }
}

QRect TStringGrid::CellRect(int column, int row) const {
    if (column < 0 || row < 0 || column >= ColumnCount() || row >= RowCount()) return {};
    // A scrolling cell before the top row or left column has no place on screen, so it gets an
    // empty rectangle, which callers take as out of view.
    if ((row >= fixedRows_ && row < topRow_) || (column >= fixedColumns_ && column < leftColumn_)) return {};
    int y = 0;
    // Fixed rows are measured from 0; scrolling rows are measured from topRow_ and then moved
    // below the fixed height. Columns work the same way.
    for (int r = row < fixedRows_ ? 0 : topRow_; r < row; ++r) y += heights_[r];
    if (row >= fixedRows_) y += FixedHeight();
    int x = 0;
    for (int c = column < fixedColumns_ ? 0 : leftColumn_; c < column; ++c) x += widths_[c];
    if (column >= fixedColumns_) x += FixedWidth();
    const QRect rect(x, y, widths_[column], heights_[row]);
    // A cell lying wholly past the viewport's right or bottom edge is empty too.
    return rect.intersects(viewport()->rect()) ? rect : QRect();
}

// A cell whose text is cut shows the whole text as a tool tip.
bool TStringGrid::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QPoint cell = CellAt(help->pos());
    // The pointer position is passed on so a chart can name the mark under it.
    const QString tip = cell.x() < 0 ? QString() : host_.GridCellToolTip(cell.x(), cell.y(), help->pos());
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        // Giving the cell's rectangle lets Qt hide the tip once the pointer leaves that cell, so
        // the next cell is asked afresh.
        QToolTip::showText(help->globalPos(), tip, viewport(), CellRect(cell.x(), cell.y()));
        event->accept();
    }
    // The event counts as handled either way, so the scroll area shows no tip of its own.
    return true;
}

QPoint TStringGrid::CellAt(const QPoint& position) const {
    // Scans the fixed cells from the origin first, then the scrolling cells from the first shown
    // one, adding sizes until the position falls inside a cell; a position past the last cell
    // gives -1.
    const auto find = [](int at, const std::vector<int>& sizes, int fixed, int first) {
        int edge = 0;
        for (int i = 0; i < fixed; ++i) {
            if (at < edge + sizes[i]) return i;
            edge += sizes[i];
        }
        for (int i = first; i < static_cast<int>(sizes.size()); ++i) {
            if (at < edge + sizes[i]) return sizes[i] > 0 ? i : -1;
            edge += sizes[i];
        }
        return -1;
    };
    if (!viewport()->rect().contains(position)) return {-1, -1};
    const int column = find(position.x(), widths_, fixedColumns_, leftColumn_);
    const int row = find(position.y(), heights_, fixedRows_, topRow_);
    if (column < 0 || row < 0) return {-1, -1};
    return {column, row};
}

QRect TStringGrid::Selection() const {
    // Normalised so the anchor may lie on either side of the current cell; both corners are
    // inclusive, as QRect's two-point constructor keeps them.
    return QRect(QPoint(std::min(anchor_.x(), current_.x()), std::min(anchor_.y(), current_.y())),
                 QPoint(std::max(anchor_.x(), current_.x()), std::max(anchor_.y(), current_.y())));
}

void TStringGrid::SelectCell(int column, int row, bool extend) {
    if (column < fixedColumns_ || row < fixedRows_ || column >= ColumnCount() || row >= RowCount()) return;
    current_ = {column, row};
    // extend has an effect only with range selection on; fixed and out-of-range cells were refused
    // above.
    if (!extend || !rangeSelect_) anchor_ = current_;
    viewport()->update();
}

bool TStringGrid::IsShown(int column, int row) const {
    return ColumnWidth(column) > 0 && RowHeight(row) > 0;
}

// The next row (or column) from `from` in the step's direction that has a size, within the
// scrolling cells; `from` itself when there is none.
int TStringGrid::Step(int from, int step, bool rows) const {
    // Counts |step| sized cells and skips zero-sized ones, stopping at the scrolling range's ends
    // with the last sized cell found. E.g. with one fixed row and row 2 of height 0, from row 4: a
    // step of -2 passes row 3, skips row 2 and lands on row 1, and a step of -9 also gives 1.
    const int first = rows ? fixedRows_ : fixedColumns_;
    const int last = (rows ? RowCount() : ColumnCount()) - 1;
    const int direction = step < 0 ? -1 : 1;
    int found = from;
    for (int at = from, moved = 0; moved < std::abs(step);) {
        at += direction;
        if (at < first || at > last) break;
        if (rows ? RowHeight(at) > 0 : ColumnWidth(at) > 0) {
            found = at;
            ++moved;
        }
    }
    return found;
}

void TStringGrid::MoveCurrent(int columnStep, int rowStep, bool extend) {
    const int column = columnStep ? Step(current_.x(), columnStep, false) : current_.x();
    const int row = rowStep ? Step(current_.y(), rowStep, true) : current_.y();
    keyboardFocusShown_ = true;
    SelectCell(column, row, extend);
    ScrollIntoView(column, row);
    viewport()->update();
    // Screen readers learn the new focused cell by its child index; when the grid's accessible
    // interface is not a GridAccessible, nothing is sent.
    if (QAccessible::isActive()) {
        if (auto* grid = dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(this))) {
            QAccessibleEvent event(this, QAccessible::Focus);
            event.setChild(grid->IndexOfCell(column, row));
            QAccessible::updateAccessibility(&event);
        }
    }
}

void TStringGrid::UpdateScrollBars() {
    // Setting the range and value makes the bars emit valueChanged. The flag keeps those signals
    // from calling SetTopRow and SetLeftColumn, which would call back into this method.
    updatingScrollBars_ = true;
    verticalScrollBar()->setRange(fixedRows_, MaxTopRow());
    // A page click moves by the rows wholly visible, at least 1; the horizontal bar moves one
    // column at a time.
    verticalScrollBar()->setPageStep(std::max(VisibleRowCount(), 1));
    verticalScrollBar()->setValue(topRow_);
    horizontalScrollBar()->setRange(fixedColumns_, MaxLeftColumn());
    horizontalScrollBar()->setPageStep(1);
    horizontalScrollBar()->setValue(leftColumn_);
    updatingScrollBars_ = false;
}

void TStringGrid::ForEachVisibleCell(const std::function<void(int, int, const QRect&)>& visit) const {
    const QRect area = viewport()->rect();
    // Index i counts drawn rows: the first fixedRows_ are the fixed rows and the rest continue
    // from topRow_. E.g. with two fixed rows and topRow_ 5, i = 0, 1, 2, 3 give rows 0, 1, 5, 6.
    const auto rowAt = [this](int i) { return i < fixedRows_ ? i : topRow_ + i - fixedRows_; };
    const auto columnAt = [this](int i) { return i < fixedColumns_ ? i : leftColumn_ + i - fixedColumns_; };
    const int rows = fixedRows_ + RowCount() - topRow_;
    const int columns = fixedColumns_ + ColumnCount() - leftColumn_;
    // The loops stop once y or x passes the viewport's last pixel, so the last cell visited may be
    // only partly in view; its rectangle is not clipped.
    for (int i = 0, y = 0; i < rows && y <= area.bottom(); ++i) {
        const int row = rowAt(i);
        const int height = heights_[row];
        // A zero-height row skips all its columns, and a zero-width column is stepped over without
        // a visit.
        for (int j = 0, x = 0; height > 0 && j < columns && x <= area.right(); ++j) {
            const int column = columnAt(j);
            const int width = widths_[column];
            if (width > 0) visit(column, row, QRect(x, y, width, height));
            x += width;
        }
        y += height;
    }
}

void TStringGrid::paintEvent(QPaintEvent*) {
    // The host is told before any cell is drawn. The background fill covers whatever the cells
    // leave, and the focus outline is drawn last so no cell covers it.
    host_.GridPaintBegin();
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), host_.GridBackground());
    ForEachVisibleCell([&](int column, int row, const QRect& rect) { host_.DrawGridCell(painter, column, row, rect); });
    PaintFocus(painter);
}

// The current cell is outlined only while the keyboard moves it, so a mouse user sees the page
// exactly as drawn.
void TStringGrid::PaintFocus(QPainter& painter) {
    if (!keyboardFocusShown_ || !hasFocus()) return;
    const QRect rect = CellRect(current_.x(), current_.y());
    if (rect.isEmpty()) return;
    QPen pen(palette().color(QPalette::Highlight), 2, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1.5-pixel inset keeps the 2-pixel pen inside the cell's own rectangle.
    painter.drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
}

void TStringGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The scroll bars are redone after the host hears of the resize, because MaxTopRow,
    // MaxLeftColumn and VisibleRowCount all depend on the viewport's size.
    host_.GridResized();
    UpdateScrollBars();
}

void TStringGrid::wheelEvent(QWheelEvent* event) {
    // Deltas add up across events, so small high-resolution steps scroll a row only once they
    // reach a notch. A negative delta, the wheel turned toward the user, scrolls down.
    wheelRemainder_ += event->angleDelta().y();
    while (wheelRemainder_ <= -kWheelNotch) {
        wheelRemainder_ += kWheelNotch;
        // The remainder is drained even at either end, so turning past the end builds up no
        // backlog.
        if (topRow_ < RowCount() - 1) SetTopRow(topRow_ + 1);
    }
    while (wheelRemainder_ >= kWheelNotch) {
        wheelRemainder_ -= kWheelNotch;
        if (topRow_ > fixedRows_) SetTopRow(topRow_ - 1);
    }
    event->accept();
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        host_.GridCopy();
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool toEnd = event->modifiers() & Qt::ControlModifier;
    // Page keys move one row fewer than VisibleRowCount, at least 1; e.g. with 10 rows visible,
    // the current cell moves 9 sized rows.
    const int page = std::max(VisibleRowCount() - 1, 1);
    switch (event->key()) {
        case Qt::Key_Up: MoveCurrent(0, -1, extend); return;
        case Qt::Key_Down: MoveCurrent(0, 1, extend); return;
        case Qt::Key_Left: MoveCurrent(-1, 0, extend); return;
        case Qt::Key_Right: MoveCurrent(1, 0, extend); return;
        case Qt::Key_PageUp: MoveCurrent(0, -page, extend); return;
        case Qt::Key_PageDown: MoveCurrent(0, page, extend); return;
        // A step as large as the count reaches the first shown scrolling column through Step; with
        // Ctrl, the row also goes to the first shown scrolling row. End works the same way toward
        // the last cells.
        case Qt::Key_Home: MoveCurrent(-ColumnCount(), toEnd ? -RowCount() : 0, extend); return;
        case Qt::Key_End: MoveCurrent(ColumnCount(), toEnd ? RowCount() : 0, extend); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            keyboardFocusShown_ = true;
            host_.GridActivateCurrent();
            return;
        case Qt::Key_F2:
            keyboardFocusShown_ = true;
            host_.GridEditCurrent({});
            return;
        default:
            // Typing on a cell starts editing it with what was typed, as in a spreadsheet; on a
            // page that takes no text the window hears of it.
            if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                !event->text().isEmpty() && event->text().front().isPrint()) {
                // An ignored key event is passed on by Qt to the parent widgets.
                if (!host_.GridEditCurrent(event->text())) event->ignore();
                return;
            }
            QAbstractScrollArea::keyPressEvent(event);
    }
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    // A mouse press hides the keyboard outline until a key next moves or acts on the current cell.
    keyboardFocusShown_ = false;
    host_.GridMousePress(*event);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event) { host_.GridMouseMove(*event); }
void TStringGrid::mouseReleaseEvent(QMouseEvent* event) { host_.GridMouseRelease(*event); }
void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event) { host_.GridDoubleClick(*event); }
// Entering and moving share one host call; QDragEnterEvent derives from QDragMoveEvent, so it
// binds to the same reference.
void TStringGrid::dragEnterEvent(QDragEnterEvent* event) { host_.GridDragMove(*event); }
void TStringGrid::dragMoveEvent(QDragMoveEvent* event) { host_.GridDragMove(*event); }
void TStringGrid::dropEvent(QDropEvent* event) { host_.GridDrop(*event); }

void TStringGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // Repaints so that PaintFocus, which needs focus, drops the outline.
    viewport()->update();
}

}  // namespace vantaro

/*
 * Gives screen readers a table view of a TStringGrid. A factory, installed once, hands each grid a
 * GridAccessible whose children are the cells ForEachVisibleCell reports, in that order. The child
 * list is rebuilt from the visible cells on every query, so an index holds only until the grid
 * scrolls or resizes. Each cell's CellAccessible is made on first request, registered with
 * QAccessible and kept by column and row in cells_, so a cell keeps one interface; the destructor
 * deletes them all. A cell reads its name, text, rectangle and state from the grid each time it is
 * asked.
 */
#include "grid/GridAccessible.h"

#include <QPointer>
#include <QWidget>

#include "grid/TStringGrid.h"

namespace vantaro {
namespace {

class CellAccessible : public QAccessibleInterface {
public:
    // The grid is held by QPointer, so once the grid is destroyed it reads as null, and each
    // method then reports invalid or returns an empty answer.
    CellAccessible(TStringGrid* grid, int column, int row) : grid_(grid), column_(column), row_(row) {}

    bool isValid() const override { return grid_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // A cell that runs an action is named for what it does; what it shows is its value.
    QString text(QAccessible::Text kind) const override {
        if (!grid_) return {};
        if (kind == QAccessible::Name) return grid_->CellName(column_, row_);
        // The value is left empty when it equals the name, so a cell named by its own text is not
        // read out twice.
        if (kind != QAccessible::Value) return {};
        const QString shown = grid_->CellText(column_, row_);
        return shown == grid_->CellName(column_, row_) ? QString() : shown;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!grid_) return {};
        const QRect cell = grid_->CellRect(column_, row_);
        // CellRect is in viewport coordinates. Only the top left corner is mapped to the screen;
        // the size is kept as it is.
        return QRect(grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!grid_) return state;
        state.focusable = true;
        state.selectable = true;
        state.focused = grid_->hasFocus() && grid_->Current() == QPoint(column_, row_);
        state.selected = grid_->IsSelected(column_, row_);
        // A cell whose rectangle is empty, because it is scrolled out or has no size, is reported
        // invisible.
        state.invisible = grid_->CellRect(column_, row_).isEmpty();
        return state;
    }

private:
    QPointer<TStringGrid> grid_;
    int column_;
    int row_;
};

QAccessibleInterface* GridFactory(const QString& className, QObject* object) {
    // Matches the exact class name. Any other name gets null, so Qt goes on to its other
    // factories.
    if (className != QLatin1String("vantaro::TStringGrid")) return nullptr;
    auto* grid = qobject_cast<TStringGrid*>(object);
    return grid ? new GridAccessible(grid) : nullptr;
}

}  // namespace

GridAccessible::GridAccessible(TStringGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

GridAccessible::~GridAccessible() {
    for (const auto& [cell, id] : cells_) QAccessible::deleteAccessibleInterface(id);
}

void GridAccessible::Install() {
    // A function-local static runs the lambda once, so however often Install is called, the
    // factory is installed only once.
    static const bool installed = [] {
        QAccessible::installFactory(GridFactory);
        return true;
    }();
    (void)installed;
}

TStringGrid* GridAccessible::Grid() const { return static_cast<TStringGrid*>(widget()); }

std::vector<std::pair<int, int>> GridAccessible::VisibleCells() const {
    std::vector<std::pair<int, int>> cells;
    Grid()->ForEachVisibleCell([&cells](int column, int row, const QRect&) { cells.emplace_back(column, row); });
    return cells;
}

int GridAccessible::childCount() const { return static_cast<int>(VisibleCells().size()); }

QAccessibleInterface* GridAccessible::CellInterface(int column, int row) const {
    const auto key = std::make_pair(column, row);
    const auto found = cells_.find(key);
    if (found != cells_.end()) return QAccessible::accessibleInterface(found->second);
    auto* cell = new CellAccessible(Grid(), column, row);
    // registerAccessibleInterface takes ownership and returns an id. The id is cached rather than
    // the pointer, and the pointer is looked up from it on later calls.
    cells_[key] = QAccessible::registerAccessibleInterface(cell);
    return cell;
}

QAccessibleInterface* GridAccessible::child(int index) const {
    const auto cells = VisibleCells();
    // Indexes out of range, negative ones included, give null.
    if (index < 0 || index >= static_cast<int>(cells.size())) return nullptr;
    return CellInterface(cells[index].first, cells[index].second);
}

int GridAccessible::IndexOfCell(int column, int row) const {
    const auto cells = VisibleCells();
    // A linear search over the visible cells, so each call costs one pass over them.
    const auto found = std::find(cells.begin(), cells.end(), std::make_pair(column, row));
    return found == cells.end() ? -1 : static_cast<int>(found - cells.begin());
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Only interfaces made by CellInterface are found. Any other child gives -1, and so does a
    // cached cell that has since scrolled out of view.
    for (const auto& [cell, id] : cells_)
        if (QAccessible::accessibleInterface(id) == child) return IndexOfCell(cell.first, cell.second);
    return -1;
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const {
    const TStringGrid* grid = Grid();
    // Screen coordinates are mapped into the viewport first; CellAt signals that there is no cell
    // with a negative column.
    const QPoint cell = grid->CellAt(grid->viewport()->mapFromGlobal(QPoint(x, y)));
    return cell.x() < 0 ? nullptr : CellInterface(cell.x(), cell.y());
}

QAccessibleInterface* GridAccessible::focusChild() const {
    const QPoint current = Grid()->Current();
    // The current cell is reported as the focused child only while the grid itself has focus.
    return Grid()->hasFocus() ? CellInterface(current.x(), current.y()) : nullptr;
}

}  // namespace vantaro

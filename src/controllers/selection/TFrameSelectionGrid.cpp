/*
 * Builds the chooser's page from its levels: each level's title, then the association tree reached
 * from its root. In each column the deepest items get a check and the shallower ones become
 * headings. A check of "1" (multiple choice) or "2" (single choice) means chosen, and "0" means
 * not. The first build ticks the initial choice. Later builds keep the page's own ticks, plus any
 * object queued by ChooseOnRebuild.
 */
#include "controllers/selection/TFrameSelectionGrid.h"

#include <utility>

#include "factory/CStored.h"
#include "grid/markup/CellMarkup.h"
#include "grid/TStringGrid.h"
#include "grid/markup/CellReaders.h"
#include "routines/IdentifierCaption.h"
#include "routines/NumberText.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

// Items that don't read as an integer, and zeros, are skipped, and duplicates collapse. For
// example, "12,x,0,12" gives {12}.
std::set<std::int32_t> IdsOf(std::string_view list) {
    std::set<std::int32_t> ids;
    ForEachListItem(list, [&ids](std::string_view item) {
        long long id = 0;
        if (TryReadInteger(item, id) && id != 0) ids.insert(static_cast<std::int32_t>(id));
    });
    return ids;
}

// The heading's caption and the name as it is written, so "Price-Jones" keeps its capital J.
std::string LevelTitle(const ASelectionSetup& level) {
    const std::string heading = IdentifierCaption(level.heading);
    // With an empty name only the caption shows; with an empty caption only the name shows.
    if (level.name.empty()) return heading;
    return heading.empty() ? level.name : heading + " " + level.name;
}

}  // namespace

TFrameSelectionGrid::TFrameSelectionGrid(QWidget* parent) : TFrameGridAncestor(parent) {
    SetAllowClear(false);
    SetHeadingPressSelectsColumn(true);
}

// The column mode and any queued object are kept. Resetting built_ makes the next build read the
// initial choice again.
void TFrameSelectionGrid::Clear() {
    levels_.clear();
    initialChoice_.clear();
    built_ = false;
}

void TFrameSelectionGrid::AddLevel(CStored* root, std::string heading, std::string newAction,
                                   std::string collection, std::string path, std::string name) {
    levels_.push_back({StoredRef(root), std::move(heading), std::move(name), std::move(newAction),
                       std::move(collection), std::move(path)});
}

void TFrameSelectionGrid::SetInitialChoice(std::string_view ids) {
    initialChoice_ = ids;
    // A trailing comma is always added, so "3,7" becomes "3,7," and an empty list becomes ",".
    if (initialChoice_.empty() || initialChoice_.back() != ',') initialChoice_ += ',';
    built_ = false;
}

// An ID of 0 means nothing is queued, so an object with ID 0 is never ticked this way.
void TFrameSelectionGrid::ChooseOnRebuild(const CStored& object) { chooseOnRebuild_ = object.ID(); }

// Columns share the width equally. The max keeps an empty grid from dividing by zero.
double TFrameSelectionGrid::ColumnWidth(int) { return 1.0 / std::max(Grid().ColumnCount(), 1); }

void TFrameSelectionGrid::BuildPage() {
    // After the first build the ticks on the page are the choice: a rebuild (a new object made
    // from a title, a delete from the cell menu) must not throw them away.
    std::set<std::int32_t> chosen = IdsOf(built_ ? AllChoices() : initialChoice_);
    if (chooseOnRebuild_ != 0) {
        if (!MultipleChoice()) chosen.clear();
        // std::exchange clears the queue, so the object is ticked by one rebuild only.
        chosen.insert(std::exchange(chooseOnRebuild_, 0));
    }
    BeginPage(1, 1);
    int deepestRow = 0;
    // Levels stack down one column unless columnPerLevel_ is set, in which case each level starts
    // a new column at row 0. deepestRow tracks the longest column so that MarkItems covers every
    // row.
    for (const ASelectionSetup& level : levels_) {
        CStored* root = level.root.Get();
        if (!root) continue;
        SetRowCell(CurrentColumn(), TitleCell(LevelTitle(level), {.action = level.newAction, .target = root}));
        NextRow();
        AddAssociationTree(CurrentColumn(), false, level.collection, level.path, 0, root);
        deepestRow = std::max(deepestRow, CurrentRow());
        if (columnPerLevel_) {
            NextColumn();
            SetCurrentRow(0);
        }
    }
    SetCurrentRow(deepestRow);
    // The last level's NextColumn stepped one past the columns, so three levels leave column 3,
    // which is stepped back to 2 and marked as three columns.
    if (columnPerLevel_ && CurrentColumn() > 0) SetCurrentColumn(CurrentColumn() - 1);
    MarkItems(CurrentColumn() + 1, chosen);
    EndPage(1, 0);
    built_ = true;
}

// Cells deeper than 0 become group headings, or at the column's deepest level items whose check
// says whether they are chosen.
void TFrameSelectionGrid::MarkItems(int columns, const std::set<std::int32_t>& chosen) {
    // Level-0 cells are the titles and stay untouched. In a column holding levels 1 and 2, the
    // level-1 rows become round headings and the level-2 rows get checks.
    const int rows = CurrentRow() + 1;
    const char* chosenCheck = MultipleChoice() ? "1" : "2";
    for (int column = 0; column < columns; ++column) {
        int deepest = 0;
        for (int row = 0; row < rows; ++row) deepest = std::max(deepest, ReadCellFacts(Cell(column, row)).level);
        for (int row = 0; row < rows; ++row) {
            const std::string& markup = Cell(column, row);
            const int level = ReadCellFacts(markup).level;
            if (level <= 0) continue;
            if (level < deepest) {
                SetCell(column, row, SetCellValue(SetCellValue(markup, cell::kStyle, cell::kHeading), cell::kEffect, "ROUND"));
            } else {
                const CStored* object = CellObject(markup, Factory());
                const bool isChosen = object && chosen.count(object->ID()) > 0;
                SetCell(column, row, SetCellValue(markup, cell::kCheck, isChosen ? chosenCheck : "0"));
            }
        }
    }
}

void TFrameSelectionGrid::StringGridClick() {
    const QRect selection = Selection();
    // Row 0 holds the titles, so pressing there ticks nothing.
    if (selection.top() <= 0) return;
    CycleCheck(selection.left(), selection.top());
    emit ChoiceChanged();
}

void TFrameSelectionGrid::CheckColumn(int column, bool chosen) {
    // Only multiple choice allows whole-column ticking. Only cells that already carry a check, the
    // items, change; headings and the title row stay.
    if (!MultipleChoice() || column < 0 || column >= Grid().ColumnCount()) return;
    for (int row = 1; row < Grid().RowCount(); ++row) {
        const std::string& markup = Cell(column, row);
        if (CellHas(markup, cell::kCheck)) SetCell(column, row, SetCellValue(markup, cell::kCheck, chosen ? "1" : "0"));
    }
    Grid().viewport()->update();
    emit ChoiceChanged();
}

std::string TFrameSelectionGrid::ColumnChoices(int column) const {
    std::string ids;
    for (int row = 1; row < Grid().RowCount(); ++row) {
        const std::string& markup = Cell(column, row);
        const std::string check = CellValue(markup, cell::kCheck);
        // An item whose object can no longer be found is left out.
        if (check != "1" && check != "2") continue;
        const CStored* object = CellObject(markup, Factory());
        if (!object) continue;
        if (!ids.empty()) ids += ',';
        ids += std::to_string(object->ID());
    }
    return ids;
}

std::string TFrameSelectionGrid::AllChoices() const {
    std::string ids;
    // Columns are walked from last to first, so column 0 choosing "3" and column 1 choosing "8,9"
    // give "8,9,3".
    for (int column = Grid().ColumnCount() - 1; column >= 0; --column) {
        const std::string choices = ColumnChoices(column);
        if (choices.empty()) continue;
        if (!ids.empty()) ids += ',';
        ids += choices;
    }
    return ids;
}

}  // namespace vantaro

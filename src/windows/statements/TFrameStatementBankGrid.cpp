/*
 * Fills the statement bank page from the bank the window sets: a heading row, then one row per
 * statement in bank order. Each finished edit is reported as a column and row so the window can
 * apply it. BuildPage lays out the whole page, and ShowStatement rewrites a single statement's row
 * in place after the window changed the bank. StatementAt and RowOf convert between rows and bank
 * indexes through kFirstRow. The preview column is written afresh from the pupil given to
 * SetPreview on each build or redraw, and it is the only column that cannot be typed in.
 */
#include "windows/statements/TFrameStatementBankGrid.h"

#include "grid/markup/CellMarkup.h"
#include "grid/markup/CellReaders.h"

namespace vantaro {
namespace {

// Fraction of the width for each column, in Column order; they add up to 1.0.
constexpr double kWidths[TFrameStatementBankGrid::kColumnCount] = {0.36, 0.3, 0.12, 0.11, 0.11};

}  // namespace

TFrameStatementBankGrid::TFrameStatementBankGrid(QWidget* parent) : TFrameGridAncestor(parent) {
    setObjectName(QStringLiteral("ViewStatementBank"));
}

void TFrameStatementBankGrid::SetPreview(StatementWords pupil, std::string name) {
    pupil_ = std::move(pupil);
    pupilName_ = std::move(name);
}

double TFrameStatementBankGrid::ColumnWidth(int column) {
    // A column outside the table gets no width instead of reading past the array.
    return column >= 0 && column < kColumnCount ? kWidths[column] : 0.0;
}

std::string TFrameStatementBankGrid::FieldOf(const BankStatement& statement, int column) const {
    switch (column) {
        case kText: return statement.text;
        // The preview depends on the pupil set by SetPreview, so a new pupil shows only after a
        // rebuild or ShowStatement.
        case kPreview: return RenderStatement(statement.text, pupil_);
        // An empty subject shows the kAnySubject text rather than a blank cell.
        case kSubject: return statement.subject.empty() ? std::string(kAnySubject) : statement.subject;
        case kBand: return statement.band;
        case kKeywords: return KeywordText(statement.keywords);
        default: return {};
    }
}

void TFrameStatementBankGrid::BuildPage() {
    BeginPage(kColumnCount, 1);
    // The preview heading names the pupil, as "For " followed by the name given to SetPreview.
    const std::string headings[kColumnCount] = {"Statement", "For " + pupilName_, "Subject", "Band", "Keywords"};
    for (int column = 0; column < kColumnCount; ++column) SetRowCell(column, HeadingCell(headings[column]));
    // With no bank set, the page holds the headings and the info row only.
    const std::size_t count = bank_ ? bank_->Size() : 0;
    for (std::size_t index = 0; index < count; ++index) {
        NextRow();
        const BankStatement& statement = bank_->At(index);
        for (int column = 0; column < kColumnCount; ++column) {
            const std::string text = FieldOf(statement, column);
            // Preview cells are plain text, so they open no editor; every other field is editable.
            SetRowCell(column, column == kPreview ? TextCell(text) : EditTextCell(text));
        }
    }
    // An empty bank still gets a row under the headings, and StatementAt gives none for it because
    // the bank's size is 0.
    if (count == 0) {
        NextRow();
        SetRowCell(kText, InfoCell("No statements yet: New Statement (Insert) adds one."));
    }
    EndPage(1, 0);
}

void TFrameStatementBankGrid::EndEdit() {
    // Read before the base ends the edit, since afterwards the cell being edited is no longer
    // known.
    const bool editing = IsEditing();
    const QPoint cell = EditingCell();
    TFrameGridAncestor::EndEdit();
    // Emitted only when an edit was open and is now closed, so an edit the base leaves open
    // reports nothing; x is the column, y the row.
    if (editing && !IsEditing()) emit FieldEdited(cell.x(), cell.y());
}

std::optional<std::size_t> TFrameStatementBankGrid::StatementAt(int row) const {
    // Rows before kFirstRow are headings; with 3 statements rows 1 to 3 give indexes 0 to 2 and
    // row 4 gives none.
    if (!bank_ || row < kFirstRow || row - kFirstRow >= static_cast<int>(bank_->Size())) return std::nullopt;
    return static_cast<std::size_t>(row - kFirstRow);
}

std::string TFrameStatementBankGrid::FieldText(int column, int row) const { return CellDisplayText(Cell(column, row)); }

void TFrameStatementBankGrid::ShowStatement(std::size_t index) {
    if (!bank_ || index >= bank_->Size()) return;
    // RowOf relies on the rows still following bank order from kFirstRow, which holds while the
    // page was built from this bank.
    const int row = RowOf(index);
    for (int column = 0; column < kColumnCount; ++column) {
        const std::string text = FieldOf(bank_->At(index), column);
        SetCell(column, row, column == kPreview ? TextCell(text) : EditTextCell(text));
    }
    // The new text may take more or fewer lines, so the row's height is measured again.
    Grid().SetRowHeight(row, RowHeight(row));
}

}  // namespace vantaro

/*
 * Lists the statements of the current statement bank for one report and pupil, and turns a chosen
 * row back into its statement text. SetReport only records the assessment and pupil and marks the
 * finder stale. BuildPage calls UpdateFinder, which rebuilds the StatementFinder only when the
 * report, the bank file or that file's version has changed, then asks it for the offers that match
 * the filter and band. Each statement row carries a parameter holding the statement's place in the
 * bank, and listed_ maps rows to offers, so CurrentStatement and MoveCurrent follow the page built
 * last.
 */
#include "windows/report/TFrameStatementsGrid.h"

#include <QMouseEvent>

#include <algorithm>

#include "domain/PupilWords.h"
#include "domain/StatementBankFile.h"
#include "grid/markup/CellMarkup.h"
#include "grid/markup/CellReaders.h"
#include "routines/IdentifierCaption.h"
#include "routines/NumberText.h"
#include "routines/TextBasics.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

// Prefix of a statement cell's parameter; the digits after it are the statement's place in the
// bank, e.g. "STATEMENT_12" reads back as bank.At(12).
constexpr std::string_view kStatementParameter = "STATEMENT_";

// The assessment's subject description, unescaped and trimmed; empty when there is no assessment
// or it has no SUBJECT relation.
std::string SubjectOf(const CStored* assessment) {
    const CStored* subject = assessment ? assessment->GetRelation("SUBJECT") : nullptr;
    return subject ? Trim(UnescapeText(subject->GetAttributeValue("DESCRIPTION"))) : std::string();
}

}  // namespace

TFrameStatementsGrid::TFrameStatementsGrid(QWidget* parent) : TFrameGridAncestor(parent) {
    setObjectName(QStringLiteral("ViewStatements"));
}

double TFrameStatementsGrid::ColumnWidth(int column) { return column == 0 ? 1.0 : 0.0; }

void TFrameStatementsGrid::SetReport(CStored* assessment, CStored* pupil) {
    // The same pair leaves the finder as it is, so setting an unchanged report again costs no
    // rewriting.
    if (assessment == assessment_.Get() && pupil == pupil_.Get()) return;
    assessment_ = StoredRef(assessment);
    pupil_ = StoredRef(pupil);
    // Only marks the finder stale; the texts are written again at the next BuildPage.
    finderStale_ = true;
}

// The texts are written again when the report or the bank has changed since.
void TFrameStatementsGrid::UpdateFinder() {
    StatementBankFile& file = StatementBankFile::Current();
    const StatementBank& bank = file.Bank();
    // Comparing both the file's address and its version catches a bank edited in place (its
    // version changes) as well as a different current file.
    if (!finderStale_ && finderFile_ == &file && finderVersion_ == file.Version()) return;
    const CStored* pupil = pupil_.Get();
    // With no pupil an empty finder is kept; BuildPage shows the no-report title in that case and
    // never uses it.
    finder_ = pupil ? StatementFinder(bank, SubjectOf(assessment_.Get()), StatementWordsFor(PupilWordsOf(*pupil)))
                    : StatementFinder();
    finderFile_ = &file;
    finderVersion_ = file.Version();
    finderStale_ = false;
}

void TFrameStatementsGrid::BuildPage() {
    UpdateFinder();
    BeginPage(1, 1);
    // Cleared before the early return, so a page without a pupil leaves nothing for
    // CurrentStatement or MoveCurrent to pick.
    listed_.clear();
    const CStored* pupil = pupil_.Get();
    if (!pupil) {
        SetRowCell(0, TitleCell(IdentifierCaption("NO_REPORT_SELECTED")));
        EndPage(1, 0);
        return;
    }
    const std::string subject = SubjectOf(assessment_.Get());
    SetRowCell(0, TitleCell((subject.empty() ? std::string() : subject + " ") + "Statements For " + pupil->DisplayText()));
    std::size_t more = 0;
    // Asks for at most kMostListed offers; more is read below as the count of matches not listed.
    listed_ = finder_.Matching(filter_, band_, kMostListed, &more);
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        NextRow();
        // listed_ holds positions in Offers(), while offer.index is the statement's place in the
        // bank that goes into the cell parameter.
        const StatementFinder::Offer& offer = finder_.Offers()[listed_[i]];
        const std::string cell = AddDragSource(TextCell(offer.written, {.level = 1}));
        SetRowCell(0, SetParameter(cell, std::string(kStatementParameter) + std::to_string(offer.index)));
    }
    // One row after the statements holds at most one message. An empty bank for the subject is
    // reported before an empty match, and an empty match before a cut-off list.
    NextRow();
    if (finder_.Offers().empty()) {
        SetRowCell(0, InfoCell("The statement bank has no statements for " + (subject.empty() ? "any subject" : subject) +
                               " yet. Statement Bank... adds them; Save as Statement keeps words of a report as one."));
    } else if (listed_.empty()) {
        SetRowCell(0, InfoCell("No statement holds every word typed."));
    } else if (more > 0) {
        SetRowCell(0, InfoCell("And " + std::to_string(more) + " more: type a word to narrow them."));
    }
    EndPage(1, 0);
}

std::optional<std::string> TFrameStatementsGrid::StatementOfCell(const std::string& markup) const {
    const std::string parameter = CellValue(markup, cell::kParameter);
    // Title rows, message rows and cells of other grids carry no such prefix and give none.
    if (!parameter.starts_with(kStatementParameter)) return std::nullopt;
    // The cell names the statement by its place in the bank, which stays while the list is built
    // again for another report (a drop on a text not being edited opens that one first).
    const StatementBank& bank = StatementBankFile::Current().Bank();
    // Index -1 fails the test below when reading fails, and a place past the end of a bank that
    // has since shrunk also gives none.
    long long index = -1;
    if (!TryReadInteger(std::string_view(parameter).substr(kStatementParameter.size()), index) || index < 0 ||
        static_cast<std::size_t>(index) >= bank.Size())
        return std::nullopt;
    return bank.At(static_cast<std::size_t>(index)).text;
}

std::optional<std::string> TFrameStatementsGrid::CurrentStatement() const {
    // Uses the current row only when it is a statement row that names a statement; on the title or
    // message row it falls back to the first listed offer.
    const int row = Grid().Current().y();
    if (row >= FirstStatementRow() && row < Grid().RowCount())
        if (std::optional<std::string> statement = StatementOfCell(Cell(0, row))) return statement;
    if (listed_.empty()) return std::nullopt;
    return finder_.Offers()[listed_.front()].statement;
}

void TFrameStatementsGrid::MoveCurrent(int step) {
    if (listed_.empty()) return;
    // Statement rows run from row 1 to last; with 3 statements listed, last is 3.
    const int last = FirstStatementRow() + static_cast<int>(listed_.size()) - 1;
    const int current = Grid().Current().y();
    // From the title row any step lands on the first statement; otherwise the step is clamped,
    // e.g. current 3, step +1 and last 3 stay on row 3.
    const int row = current < FirstStatementRow() ? FirstStatementRow() : std::clamp(current + step, FirstStatementRow(), last);
    Grid().SelectCell(0, row);
    Grid().ScrollIntoView(0, row);
}

// Chosen by a double-click in either click setting: a single click picks the statement up to
// drag it.
void TFrameStatementsGrid::GridDoubleClick(QMouseEvent& event) {
    TFrameGridAncestor::GridDoubleClick(event);
    const QPoint cell = Grid().CellAt(event.position().toPoint());
    // A negative column means the click hit no cell.
    if (event.button() != Qt::LeftButton || cell.x() < 0) return;
    if (std::optional<std::string> statement = StatementOfCell(Cell(cell.x(), cell.y()))) emit StatementChosen(*statement);
}

void TFrameStatementsGrid::GridActivateCurrent() {
    TFrameGridAncestor::GridActivateCurrent();
    const QPoint current = Grid().Current();
    if (current.x() < 0) return;
    if (std::optional<std::string> statement = StatementOfCell(Cell(current.x(), current.y())))
        emit StatementChosen(*statement);
}

}  // namespace vantaro

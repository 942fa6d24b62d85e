/*
 * Edits a working copy of the current statement bank in a grid. Every edit goes through Change,
 * which applies it to a copy and does nothing further if the copy equals the bank; otherwise it
 * hands the copy to the file, pushes the old bank on the undo stack and clears redo. PutBack moves
 * banks between the two stacks in the same way. The page reads bank_ by pointer, so after each
 * change ShowAgain refreshes it and puts the current cell back on a statement. ShowBank must run
 * first: it sets file_, copies the bank, empties both stacks and clears changed_, which it returns
 * once RunPage is over.
 */
#include "windows/statements/TFormStatementBank.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/PupilWords.h"
#include "domain/StatementBankFile.h"
#include "domain/StoredAccess.h"
#include "grid/CellEditor.h"
#include "grid/CellText.h"
#include "grid/GridErrors.h"
#include "grid/LocalPath.h"
#include "routines/TextBasics.h"
#include "routines/Words.h"
#include "windows/FileDialogs.h"
#include "windows/statements/TFrameStatementBankGrid.h"

namespace vantaro {
namespace {

constexpr std::string_view kCaption = "Statement Bank";
// Filter string for the import and export file dialogs.
const char* const kBankFilter = "Statement Banks (*.txt);;All Files (*)";

// A pupil of each pronoun set, for a bank looked at without a year's pupils.
const PupilWords kSamples[] = {
    {"Alex", "he", "his", "Alex Taylor"},
    {"Alex", "she", "her", "Alex Taylor"},
    {"Alex", "they", "their", "Alex Taylor"},
};

}  // namespace

TFormStatementBank::TFormStatementBank(FileDialogs& dialogs, QWidget* parent)
    : TFormPageControler("TFormStatementBank", QSize(1100, 640), parent), dialogs_(dialogs) {
    page_ = new TFrameStatementBankGrid(this);
    // The page holds bank_ by address, so each replacement of bank_ by Change, PutBack or
    // ImportBank shows at the page's next Refresh.
    page_->SetBank(&bank_);
    page_->SetShowSelection(true);
    AddPage(page_);
    // ApplyField runs inside ReportErrors, and it rethrows its own failures so that they reach
    // ReportErrors.
    connect(page_, &TFrameStatementBankGrid::FieldEdited, this,
            [this](int column, int row) { ReportErrors([&] { ApplyField(column, row); }); });
    AddBankActions();
    CreateMenusAndTools();
}

void TFormStatementBank::AddBankActions() {
    AddAction("ActionNewStatement", "New Statement", -1, QKeySequence(Qt::Key_Insert), [this] { NewStatement(); });
    AddAction("ActionDeleteStatement", "Delete Statement", -1, QKeySequence(Qt::Key_Delete),
              [this] { DeleteStatement(); });
    AddAction("ActionMoveStatementUp", "Move Up", -1, QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { MoveStatement(-1); });
    AddAction("ActionMoveStatementDown", "Move Down", -1, QKeySequence(Qt::CTRL | Qt::Key_Down),
              [this] { MoveStatement(1); });
    AddAction("ActionBankUndo", "Undo", -1, QKeySequence::Undo, [this] { PutBack(undo_, redo_); });
    QAction* redo = AddAction("ActionBankRedo", "Redo", -1, QKeySequence(Qt::CTRL | Qt::Key_Y),
                              [this] { PutBack(redo_, undo_); });
    // Redo answers to both Ctrl+Y and Ctrl+Shift+Z.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    AddAction("ActionChooseBands", "Bands...", -1, {}, [this] { ChooseBands(); });
    AddAction("ActionImportStatements", "Import...", -1, {}, [this] { ImportBank(); });
    AddAction("ActionExportStatements", "Export...", -1, {}, [this] { ExportBank(); });
}

void TFormStatementBank::CreateMenusAndTools() {
    // An empty name adds a separator; the widget is used as a menu when it is one and otherwise as
    // the toolbar.
    const auto fill = [this](QWidget& menu, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (*name) menu.addAction(FindAction(name));
            else if (auto* asMenu = qobject_cast<QMenu*>(&menu)) asMenu->addSeparator();
            else static_cast<QToolBar&>(menu).addSeparator();
        }
    };
    QMenu* bank = menuBar()->addMenu(QStringLiteral("Statements"));
    fill(*bank, {"ACTIONNEWSTATEMENT", "ACTIONDELETESTATEMENT", "", "ACTIONMOVESTATEMENTUP", "ACTIONMOVESTATEMENTDOWN",
                 "", "ACTIONCHOOSEBANDS", "", "ACTIONIMPORTSTATEMENTS", "ACTIONEXPORTSTATEMENTS"});
    QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit"));
    fill(*edit, {"ACTIONBANKUNDO", "ACTIONBANKREDO"});
    QToolBar& tools = ToolBar();
    fill(tools, {"ACTIONNEWSTATEMENT", "ACTIONDELETESTATEMENT", "ACTIONMOVESTATEMENTUP", "ACTIONMOVESTATEMENTDOWN", "",
                 "ACTIONBANKUNDO", "ACTIONBANKREDO", "", "ACTIONCHOOSEBANDS", "ACTIONIMPORTSTATEMENTS",
                 "ACTIONEXPORTSTATEMENTS", ""});
    tools.addWidget(new QLabel(QStringLiteral(" Preview For: "), &tools));
    preview_ = new QComboBox(&tools);
    preview_->setObjectName(QStringLiteral("ComboPreviewPupil"));
    preview_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    tools.addWidget(preview_);
    // activated fires only on the user's choice, not on setCurrentIndex in ShowPreviewFor, so
    // showing a preview does not trigger itself again.
    connect(preview_, &QComboBox::activated, this, [this](int choice) { ShowPreviewFor(choice); });
}

bool TFormStatementBank::ShowBank(QWidget* owner) {
    // file_ is set only here, and every change goes through it, so ShowBank must run before any
    // action.
    file_ = &StatementBankFile::Current();
    bank_ = file_->Bank();
    undo_.clear();
    redo_.clear();
    changed_ = false;
    FillPreviewBox();
    RunPage(*page_, nullptr, std::string(kCaption), owner);
    return changed_;
}

// The year's pupils, then a sample pupil of each pronoun set.
void TFormStatementBank::FillPreviewBox() {
    // Entry 0 is the first pupil of the year, or the first sample pupil when there is no year or
    // it has no shown pupils.
    previewPupils_.clear();
    const CFactory* factory = Factory();
    if (const auto* year = factory ? dynamic_cast<const CYear*>(factory->Root()) : nullptr)
        for (const CPupil* pupil : ShownMembers<CPupil>(*year, "PUPILS"))
            previewPupils_.push_back({pupil->DisplayText(), StatementWordsFor(PupilWordsOf(*pupil))});
    for (const PupilWords& sample : kSamples)
        previewPupils_.push_back({sample.firstName + " (" + sample.pronoun + ")", StatementWordsFor(sample)});
    preview_->clear();
    for (const PreviewPupil& pupil : previewPupils_) preview_->addItem(FromStoredText(pupil.name));
    ShowPreviewFor(0);
}

void TFormStatementBank::ShowPreviewFor(int choice) {
    // A choice outside the list, such as -1 from an empty box, is ignored.
    if (choice < 0 || choice >= static_cast<int>(previewPupils_.size())) return;
    preview_->setCurrentIndex(choice);
    const PreviewPupil& pupil = previewPupils_[static_cast<std::size_t>(choice)];
    page_->SetPreview(pupil.words, pupil.name);
    // While the window is hidden the preview is only set, without a refresh.
    if (isVisible()) page_->Refresh(1);
}

bool TFormStatementBank::Change(const std::function<void(StatementBank&)>& change) {
    // The change works on a copy, so a change that throws leaves bank_ and both stacks as they
    // were.
    StatementBank next = bank_;
    change(next);
    // An edit that alters nothing, such as typing the same text again, leaves no undo step.
    if (next == bank_) return false;
    // The file takes the bank before the stacks move, so if this call throws, bank_ and the stacks
    // are untouched.
    file_->Change(next);
    undo_.push_back(std::move(bank_));
    redo_.clear();
    bank_ = std::move(next);
    changed_ = true;
    return true;
}

void TFormStatementBank::PutBack(std::vector<StatementBank>& from, std::vector<StatementBank>& to) {
    // Any open edit is ended before the bank is replaced under it.
    page_->EndEdit();
    if (from.empty()) return;
    // The current statement is read before the swap, so the cell returns to the same place,
    // clamped by ShowAgain.
    const std::optional<std::size_t> current = CurrentStatement();
    file_->Change(from.back());
    // Undo moves bank_ onto redo and the top of undo into bank_; redo does the same with the
    // stacks swapped.
    to.push_back(std::move(bank_));
    bank_ = std::move(from.back());
    from.pop_back();
    changed_ = true;
    ShowAgain(current);
}

// A field typed in place goes into the bank; a statement whose text was typed away goes.
void TFormStatementBank::ApplyField(int column, int row) {
    const std::optional<std::size_t> index = page_->StatementAt(row);
    // Rows that are not statements and the preview column put nothing into the bank.
    if (!index || column == TFrameStatementBankGrid::kPreview) return;
    const std::string typed = page_->FieldText(column, row);
    // Text that is blank after trimming removes the statement instead of storing it.
    if (column == TFrameStatementBankGrid::kText && Trim(typed).empty()) {
        Change([&](StatementBank& bank) { bank.Remove(*index); });
        // ShowAgain is queued, so the grid is rebuilt after this signal's handling returns rather
        // than from inside it.
        QMetaObject::invokeMethod(this, [this, index] { ShowAgain(index); }, Qt::QueuedConnection);
        return;
    }
    try {
        Change([&](StatementBank& bank) {
            BankStatement statement = bank.At(*index);
            switch (column) {
                case TFrameStatementBankGrid::kText: statement.text = typed; break;
                case TFrameStatementBankGrid::kSubject: statement.subject = typed; break;
                case TFrameStatementBankGrid::kBand: statement.band = typed; break;
                case TFrameStatementBankGrid::kKeywords: statement.keywords = KeywordList(typed); break;
                // Any other column returns from the change untouched, so Change finds no
                // difference and records nothing.
                default: return;
            }
            bank.Replace(*index, std::move(statement));
        });
    } catch (...) {
        page_->ShowStatement(*index);  // as the bank still has it
        throw;
    }
    // Only this statement's row is shown again.
    page_->ShowStatement(*index);
}

std::optional<std::size_t> TFormStatementBank::CurrentStatement() const {
    return page_->StatementAt(page_->Grid().Current().y());
}

void TFormStatementBank::ShowAgain(std::optional<std::size_t> current) {
    page_->Refresh(1);
    if (bank_.Size() == 0) return;
    // The index is clamped to the last statement, e.g. deleting index 4 of five leaves four and
    // selects index 3; the current column is kept, or column 0 when there is none.
    const std::size_t index = std::min(current.value_or(0), bank_.Size() - 1);
    const int column = std::max(page_->Grid().Current().x(), 0);
    page_->Grid().SelectCell(column, page_->RowOf(index));
    page_->Grid().ScrollIntoView(column, page_->RowOf(index));
}

// Below the current statement, for its subject and band, starting with the name; its text is
// open for typing.
void TFormStatementBank::NewStatement() {
    page_->EndEdit();
    const std::optional<std::size_t> current = CurrentStatement();
    // Inserted just below the current statement, e.g. index 3 when statement 2 is current, or at
    // the end when no statement is current.
    const std::size_t index = current ? *current + 1 : bank_.Size();
    BankStatement statement{{}, {}, "<Name> ", {}};
    // Both subject and band are copied from the current statement.
    if (current) statement.subject = bank_.At(*current).subject, statement.band = bank_.At(*current).band;
    Change([&](StatementBank& bank) { bank.Insert(index, std::move(statement)); });
    ShowAgain(index);
    page_->Grid().SelectCell(TFrameStatementBankGrid::kText, page_->RowOf(index));
    page_->BeginEdit(TFrameStatementBankGrid::kText, page_->RowOf(index));
    // The bank keeps no blank at a statement's end; the one after the name is typed for her.
    if (page_->IsEditing()) {
        page_->Editor().moveCursor(QTextCursor::End);
        page_->Editor().insertPlainText(QStringLiteral(" "));
    }
}

void TFormStatementBank::DeleteStatement() {
    page_->EndEdit();
    const std::optional<std::size_t> current = CurrentStatement();
    // With no current statement nothing is removed.
    if (!current) return;
    Change([&](StatementBank& bank) { bank.Remove(*current); });
    ShowAgain(current);
}

void TFormStatementBank::MoveStatement(int step) {
    page_->EndEdit();
    const std::optional<std::size_t> current = CurrentStatement();
    if (!current) return;
    const long long to = static_cast<long long>(*current) + step;
    // A move past either end is ignored, e.g. moving statement 0 up gives -1.
    if (to < 0 || to >= static_cast<long long>(bank_.Size())) return;
    Change([&](StatementBank& bank) { bank.Move(*current, static_cast<std::size_t>(to)); });
    // The selection follows the moved statement to its new place.
    ShowAgain(static_cast<std::size_t>(to));
}

void TFormStatementBank::ChooseBands() {
    page_->EndEdit();
    QString lines;
    for (const std::string& band : bank_.Bands()) lines += FromStoredText(band) + QLatin1Char('\n');
    bool ok = false;
    const QString chosen = QInputDialog::getMultiLineText(this, QStringLiteral("Bands"),
                                                          QStringLiteral("The bands, the lowest first, one a line:"),
                                                          lines, &ok);
    // Cancel keeps the bands as they are.
    if (!ok) return;
    std::vector<std::string> bands;
    // Split at each newline, one band per line, in the order typed.
    for (const QString& line : chosen.split(QLatin1Char('\n'))) bands.push_back(ToStoredText(line));
    Change([&](StatementBank& bank) { bank.SetBands(std::move(bands)); });
    ShowAgain(CurrentStatement());
}

void TFormStatementBank::ImportBank() {
    page_->EndEdit();
    const QString path = dialogs_.ChooseFileToOpen(this, QString::fromLatin1(kBankFilter));
    if (path.isEmpty()) return;
    const StatementBank before = bank_;
    // The import changes the file directly rather than going through Change, so bank_ is read back
    // from the file afterwards.
    const StatementBankFile::Imported imported = file_->Import(ToLocalPath(path));
    bank_ = file_->Bank();
    // An undo step is recorded only when the import changed the bank, with the bank from before it
    // as that step.
    if (!(bank_ == before)) {
        undo_.push_back(before);
        redo_.clear();
        changed_ = true;
    }
    ShowAgain(CurrentStatement());
    std::string told = std::to_string(imported.added) + (imported.added == 1 ? " statement was" : " statements were") +
                       " added from " + ToStoredText(path) + ".";
    if (!imported.problems.empty()) {
        std::vector<std::string> lines;
        for (const BankLineProblem& problem : imported.problems)
            lines.push_back("line " + std::to_string(problem.line) + ": " + problem.reason);
        // Each line that could not be read is named by its number and reason, and the list is laid
        // out by ListedLines.
        told += "\r\nThese lines of it could not be read and were left out:\r\n" + ListedLines(lines, 10, "  ");
    }
    Platform::Prompts().Ask(std::string(kCaption), told, MessageButtons::Close);
}

void TFormStatementBank::ExportBank() {
    page_->EndEdit();
    const QString path =
        dialogs_.ChooseFileToSave(this, QString::fromLatin1(kBankFilter), QStringLiteral("statement-bank.txt"));
    if (path.isEmpty()) return;
    // The count returned by Export is reported as the number of statements added to the file.
    const std::size_t added = file_->Export(ToLocalPath(path));
    Platform::Prompts().Ask(std::string(kCaption),
                            std::to_string(added) + (added == 1 ? " statement was" : " statements were") +
                                " added to " + ToStoredText(path) + ".",
                            MessageButtons::Close);
}

}  // namespace vantaro

#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "domain/StatementBank.h"
#include "domain/StatementCodes.h"
#include "windows/TFormPageControler.h"

class QComboBox;

namespace vantaro {

class FileDialogs;
class StatementBankFile;
class TFrameStatementBankGrid;

// The teacher's statement bank: every statement in a table, typed in place, with its text
// written for a pupil chosen from the year (or for a sample pupil of each pronoun set) beside it.
// The grid's keys work as on every page, and Insert adds a statement below the current one,
// Delete takes the current one away, Ctrl+Up and Ctrl+Down move it, Ctrl+Z and Ctrl+Y undo and
// redo; a statement whose text is typed away is taken away too. Bands names the bands; Import and
// Export merge with a bank file a department shares. Every change is written to the bank's file
// at once. Runs modally over the window that opens it.
class TFormStatementBank : public TFormPageControler {
    Q_OBJECT

public:
    explicit TFormStatementBank(FileDialogs& dialogs, QWidget* parent = nullptr);

    // Shows the program's bank over the owner until Close; true when it was changed.
    bool ShowBank(QWidget* owner);

    TFrameStatementBankGrid& BankPage() const { return *page_; }
    QComboBox& PreviewBox() const { return *preview_; }
    const StatementBank& Bank() const { return bank_; }

private:
    struct PreviewPupil {
        std::string name;
        StatementWords words;
    };

    void AddBankActions();
    void CreateMenusAndTools();
    void FillPreviewBox();
    void ShowPreviewFor(int choice);

    // Makes a change on a copy of the bank, writes it, and keeps the bank before it for Undo;
    // false when the change changed nothing. A bank that cannot be written stays as it was.
    bool Change(const std::function<void(StatementBank&)>& change);
    void PutBack(std::vector<StatementBank>& from, std::vector<StatementBank>& to);
    void ApplyField(int column, int row);
    // The page rebuilt, with the statement's row current.
    void ShowAgain(std::optional<std::size_t> current);
    std::optional<std::size_t> CurrentStatement() const;

    void NewStatement();
    void DeleteStatement();
    void MoveStatement(int step);
    void ChooseBands();
    void ImportBank();
    void ExportBank();

    FileDialogs& dialogs_;
    StatementBankFile* file_ = nullptr;
    StatementBank bank_;
    std::vector<StatementBank> undo_;
    std::vector<StatementBank> redo_;
    std::vector<PreviewPupil> previewPupils_;
    TFrameStatementBankGrid* page_ = nullptr;
    QComboBox* preview_ = nullptr;
    bool changed_ = false;
};

}  // namespace vantaro

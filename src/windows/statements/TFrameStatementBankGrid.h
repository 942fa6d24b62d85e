#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "domain/StatementBank.h"
#include "domain/StatementCodes.h"
#include "grid/TFrameGridAncestor.h"

namespace vantaro {

// The statement bank window's page: one row per statement in the bank's order, its text, the text
// written for the pupil chosen for the preview, its subject, band and keywords. Every field but
// the preview is typed in place; the window is told when an edit of a field ends, and keeps the
// bank.
class TFrameStatementBankGrid : public TFrameGridAncestor {
    Q_OBJECT

public:
    enum Column { kText, kPreview, kSubject, kBand, kKeywords, kColumnCount };
    static constexpr int kFirstRow = 1;

    explicit TFrameStatementBankGrid(QWidget* parent = nullptr);

    // The bank shown; the caller keeps it alive while the page shows it.
    void SetBank(const StatementBank* bank) { bank_ = bank; }
    // The pupil the preview is written for, and how the preview's heading names them.
    void SetPreview(StatementWords pupil, std::string name);

    double ColumnWidth(int column) override;
    void BuildPage() override;
    // After an edit ends the window hears of it, once the text is in its cell.
    void EndEdit() override;

    // The statement of a row; none for the headings and the row of an empty bank.
    std::optional<std::size_t> StatementAt(int row) const;
    int RowOf(std::size_t index) const { return kFirstRow + static_cast<int>(index); }
    // The text a field's cell holds now.
    std::string FieldText(int column, int row) const;
    // The row of a statement shown again from the bank, in place (no rebuild, so an edit opened
    // meanwhile on another cell stays open).
    void ShowStatement(std::size_t index);

signals:
    void FieldEdited(int column, int row);

private:
    std::string FieldOf(const BankStatement& statement, int column) const;

    const StatementBank* bank_ = nullptr;
    StatementWords pupil_;
    std::string pupilName_;
};

}  // namespace vantaro

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain/StatementChoice.h"
#include "factory/StoredRef.h"
#include "grid/TFrameGridAncestor.h"

namespace vantaro {

class StatementBankFile;

// The statements of the teacher's bank for the report text being written: those for its subject
// and for any subject, of the band chosen, holding the words typed into the filter, each written
// for the pupil and ready to be dragged into the report. A double-click on one, or Enter on it,
// chooses it whatever the click setting (a single click only picks it, so it can be dragged).
// The texts are written for the pupil once per report and bank; narrowing them costs no writing.
class TFrameStatementsGrid : public TFrameGridAncestor {
    Q_OBJECT

public:
    // At most this many statements are listed; typing narrows the rest.
    static constexpr std::size_t kMostListed = 100;

    explicit TFrameStatementsGrid(QWidget* parent = nullptr);

    double ColumnWidth(int column) override;
    void BuildPage() override;

    // The report text the statements are for: an assessment's subject report, or none for a
    // comment (only statements for any subject), and its pupil.
    void SetReport(CStored* assessment, CStored* pupil);
    CStored* Assessment() const { return assessment_.Get(); }
    CStored* Pupil() const { return pupil_.Get(); }
    void SetFilter(std::string words) { filter_ = std::move(words); }
    void SetBand(std::string band) { band_ = std::move(band); }
    const std::string& Band() const { return band_; }

    // The statement (its text with codes) of a cell of this page; none for any other cell.
    std::optional<std::string> StatementOfCell(const std::string& markup) const;
    // The statement of the current row, else of the first listed.
    std::optional<std::string> CurrentStatement() const;
    // Moves the current row by step among the statements listed.
    void MoveCurrent(int step);

signals:
    void StatementChosen(const std::string& statement);

protected:
    void GridDoubleClick(QMouseEvent& event) override;
    void GridActivateCurrent() override;

private:
    void UpdateFinder();
    int FirstStatementRow() const { return 1; }

    StoredRef assessment_;
    StoredRef pupil_;
    std::string filter_;
    std::string band_;
    StatementFinder finder_;
    const StatementBankFile* finderFile_ = nullptr;
    std::uint64_t finderVersion_ = 0;
    bool finderStale_ = true;
    std::vector<std::size_t> listed_;  // offers of the finder, by row from the first statement row
};

}  // namespace vantaro

#pragma once

#include <string>
#include <vector>

#include "domain/ReportCheck.h"
#include "factory/StoredRef.h"
#include "grid/TFrameGridAncestor.h"

namespace vantaro {

// What the report checker found, as a page: under each pupil and each subject report or
// comment, one line per slip, which opens the report at it. A slip whose pupil or text has gone
// is left out at the next build.
class TFrameReportCheckGrid : public TFrameGridAncestor {
    Q_OBJECT

public:
    // A finding kept for the page; the objects by reference, so the page never reaches one
    // that has gone.
    struct Slip {
        StoredRef pupil;
        StoredRef holder;  // the subject report's assessment or the comment; none for the pupil
        bool hasHolder = false;
        std::string heading;
        std::string text;
        std::size_t position = 0;
        std::size_t length = 0;
    };

    explicit TFrameReportCheckGrid(QWidget* parent = nullptr);

    void SetFindings(const std::vector<ReportFinding>& findings, int pupilsChecked);
    const std::vector<Slip>& Slips() const { return slips_; }
    // The slip a row of the page shows; null for a row that shows none.
    const Slip* SlipAt(int row) const;

    double ColumnWidth(int column) override;
    void BuildPage() override;

private:
    std::vector<Slip> slips_;
    std::vector<int> slipOfRow_;  // by row, an index into slips_ or -1
    int pupilsChecked_ = 0;
};

}  // namespace vantaro

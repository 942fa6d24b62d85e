#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/ReportCheck.h"
#include "factory/StoredRef.h"
#include "grid/TFrameGridAncestor.h"

namespace vantaro {

// What the report checker finds, as a page: under each pupil and each subject report or
// comment, one line per slip, which opens the report at it. The pupils' reports are checked
// afresh at every build, so a slip mended since is gone; a slip whose pupil or text has gone is
// left out, and so is one the teacher dismissed as not a slip while its text is unchanged
// (ReportDismissals), counted in the title. The page may be narrowed to one kind of slip and to
// one subject (or comment title).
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
        ReportFault fault = ReportFault::Empty;
        std::string text;
        std::size_t position = 0;
        std::size_t length = 0;
        std::string key;  // for dismissing it
    };

    explicit TFrameReportCheckGrid(QWidget* parent = nullptr);

    // The pupils whose reports the page checks, in order.
    void SetPupils(const std::vector<CStored*>& pupils);
    // Shows only the slips of one kind, or of every kind (none).
    void SetShownKind(std::optional<ReportFault> kind) { shownKind_ = kind; }
    // Shows only the slips under one heading (a subject, a comment's title), or under any (empty).
    void SetShownHeading(std::string heading) { shownHeading_ = std::move(heading); }
    // The headings the last check found slips under, in the order first found.
    std::vector<std::string> Headings() const;
    const std::vector<Slip>& Slips() const { return slips_; }
    // The slip a row of the page shows; null for a row that shows none.
    const Slip* SlipAt(int row) const;
    // "Not a slip": the slip is left out from now on, while its text is unchanged.
    void Dismiss(const Slip& slip);
    // The slips of the last check left out as dismissed.
    int DismissedCount() const { return dismissed_; }

    double ColumnWidth(int column) override;
    void BuildPage() override;

    // The kinds of slip, in the order the kind chooser lists them, with their names.
    struct Kind {
        ReportFault fault;
        const char* name;
    };
    static const std::vector<Kind>& Kinds();

private:
    void Check();
    bool Shown(const Slip& slip) const;

    std::vector<StoredRef> pupils_;
    std::vector<Slip> slips_;
    int dismissed_ = 0;
    std::string spellingNotice_;  // why words were not spelt, when spelling is on
    std::vector<int> slipOfRow_;  // by row, an index into slips_ or -1
    std::optional<ReportFault> shownKind_;
    std::string shownHeading_;
};

}  // namespace vantaro

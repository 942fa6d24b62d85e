#include "windows/report/TFrameReportCheckGrid.h"

#include "domain/People.h"
#include "factory/CStored.h"
#include "grid/markup/CellMarkup.h"

namespace vantaro {

TFrameReportCheckGrid::TFrameReportCheckGrid(QWidget* parent) : TFrameGridAncestor(parent) {}

void TFrameReportCheckGrid::SetFindings(const std::vector<ReportFinding>& findings, int pupilsChecked) {
    slips_.clear();
    pupilsChecked_ = pupilsChecked;
    for (const ReportFinding& finding : findings)
        slips_.push_back({StoredRef(finding.pupil), StoredRef(finding.holder), finding.holder != nullptr,
                          finding.heading, ReportFindingText(finding), finding.position,
                          finding.fault == ReportFault::Short || finding.fault == ReportFault::Long ? 0 : finding.found.size()});
}

const TFrameReportCheckGrid::Slip* TFrameReportCheckGrid::SlipAt(int row) const {
    if (row < 0 || row >= static_cast<int>(slipOfRow_.size()) || slipOfRow_[row] < 0) return nullptr;
    return &slips_[slipOfRow_[row]];
}

double TFrameReportCheckGrid::ColumnWidth(int) { return 1.0; }

void TFrameReportCheckGrid::BuildPage() {
    BeginPage(1, 1);
    slipOfRow_.clear();
    const auto next = [this](int slip) {
        NextRow();
        slipOfRow_.resize(CurrentRow() + 1, -1);
        slipOfRow_[CurrentRow()] = slip;
    };
    const int count = static_cast<int>(slips_.size());
    SetRowCell(0, TitleCell(std::to_string(pupilsChecked_) + (pupilsChecked_ == 1 ? " pupil" : " pupils") +
                            " checked: " + std::to_string(count) + (count == 1 ? " thing" : " things") + " to look at"));
    slipOfRow_.assign(1, -1);
    const CStored* lastPupil = nullptr;
    const CStored* lastHolder = nullptr;
    std::string lastHeading;
    for (int i = 0; i < count; ++i) {
        const Slip& slip = slips_[i];
        const CStored* pupil = slip.pupil.Get();
        const CStored* holder = slip.holder.Get();
        const auto gone = [](const CStored* object) { return !object || object->Status() == StoredStatus::Deleted; };
        if (gone(pupil) || (slip.hasHolder && gone(holder))) continue;
        if (pupil != lastPupil) {
            next(-1);
            SetRowCell(0, HeadingCell(pupil->DisplayText(), {.target = pupil, .level = 1}));
            lastPupil = pupil;
            lastHolder = nullptr;
            lastHeading.clear();
        }
        if (holder != lastHolder || slip.heading != lastHeading) {
            if (holder) {
                next(-1);
                SetRowCell(0, HeadingCell(slip.heading, {.target = holder, .source = pupil, .level = 2}));
            }
            lastHolder = holder;
            lastHeading = slip.heading;
        }
        next(i);
        const CStored* opened = holder ? holder : pupil;
        SetRowCell(0, LinkTextCell(slip.text, {.action = "ActionOpenFinding", .target = opened, .source = pupil, .level = 3}));
    }
    EndPage(1, 0);
}

}  // namespace vantaro

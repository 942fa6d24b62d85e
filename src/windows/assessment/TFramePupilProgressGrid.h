#pragma once

#include "grid/TFrameGridAncestor.h"

namespace vantaro {

class CAssessment;

// Progress: for each assessment, a flight path per attainment target (initial, target and final
// on the grading's scale, the target line drawn, met or not met told by shape and colour), then
// the pupil's outcome scores across the year's weeks as a line with its trend. Chart cells, so
// the page prints as it shows.
class TFramePupilProgressGrid : public TFrameGridAncestor {
    Q_OBJECT

public:
    explicit TFramePupilProgressGrid(QWidget* parent = nullptr);

    double ColumnWidth(int column) override;
    void BuildPage() override;
};

// The class view: for each subject of the assessments and each outcome assessed in its lessons,
// how many of the assessments' pupils reached each step of the outcome's scale, as bars.
class TFrameClassProgressGrid : public TFrameGridAncestor {
    Q_OBJECT

public:
    explicit TFrameClassProgressGrid(QWidget* parent = nullptr);

    double ColumnWidth(int column) override;
    void BuildPage() override;
};

}  // namespace vantaro

#pragma once

#include <unordered_map>
#include <vector>

#include "grid/TFrameGridAncestor.h"

namespace vantaro {

class CAssessment;
class CPupil;
class CStored;
class CSubject;

// The annual reports of the window's pupils, one below the other: for each, the title, a report
// text per subject the pupil is assessed in, the comments (those taken over from other stores
// first, read-only), and the authorised and unauthorised absences. Report texts and comments are
// edited in place; a click on one names the objects the information panel shows.
class TFrameReportGrid : public TFrameGridAncestor {
    Q_OBJECT

public:
    explicit TFrameReportGrid(QWidget* parent = nullptr);

    double ColumnWidth(int column) override;
    void BuildPage() override;
    // Printed reports carry the tutor, school and year at their head only with the full title.
    std::string PrintHeaderText() const override;
    std::string PrintSectionHead(int titleRow) const override;

private:
    struct SubjectAssessment {
        CSubject* subject;
        CAssessment* assessment;
    };
    using AssessmentsByPupil = std::unordered_map<const CStored*, std::vector<SubjectAssessment>>;

    AssessmentsByPupil ShownAssessments() const;
    void PupilRows(CPupil& pupil, const std::vector<SubjectAssessment>& assessments);
    void SubjectReports(CPupil& pupil, const std::vector<SubjectAssessment>& assessments);
    void FlightPaths(CAssessment& assessment);
    void Comments(CPupil& pupil);
    void Absences(CPupil& pupil, bool authorised);
};

}  // namespace vantaro

/*
 * Builds the assessment organiser page. SubjectColumnsByForm lays out the subject columns. Each
 * subject's pupil-to-assessment map is then built once, and the class-average row is added.
 * PupilRowsByForm adds the pupil rows, and its callback fills the notes count and one cell per
 * subject. The title band is written last in row 0, once every column exists. The sparkline cells
 * are cached between builds, keyed by subject, and are dropped whenever the factory or its
 * revision differs from the one they were made at.
 */
#include "windows/organisers/TFrameAssessmentOverviewGrid.h"

#include "domain/Assessments.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/Subjects.h"
#include "domain/Summaries.h"
#include "grid/markup/CellMarkup.h"
#include "routines/IdentifierCaption.h"
#include "routines/NumberText.h"
#include "factory/CFactory.h"
#include "windows/ProgressCharts.h"

namespace vantaro {
namespace {

constexpr int kAssessmentPicture = 0;
// Used for the cell of a pupil who has no assessment in the subject.
constexpr int kNoPicture = -1;
constexpr const char* kClassAverage = "Class Average";

}  // namespace

TFrameAssessmentOverviewGrid::TFrameAssessmentOverviewGrid(QWidget* parent)
    : TFrameOrganiserGrid(parent) {}

double TFrameAssessmentOverviewGrid::ColumnWidth(int column) {
    // Column 0 holds the pupils' names, column 1 the notes count, and the subject columns share
    // the remaining 0.65. With 5 columns, each of the 3 subjects gets at most 0.65 / 3.
    if (column == 0) return 0.25;
    if (column == 1) return 0.1;
    return SubjectColumnShare(0.65, Grid().ColumnCount() - 2);
}

void TFrameAssessmentOverviewGrid::BuildPage() {
    BeginPage(2, 3);
    bool withAverages = false;
    // The notes heading goes into column 1 before SubjectColumnsByForm adds the subject columns
    // after it.
    SetRowCell(1, AddColumnHeading(InfoCell(IdentifierCaption("NOTES"))));
    if (const CYear* year = Year()) {
        const std::vector<SubjectColumn> subjects = SubjectColumnsByForm(*year);
        std::vector<AssessmentsByPupil> assessments;
        // The maps are pushed in the same order as the subjects, so index i pairs a subject with
        // its map in the row callback.
        for (const SubjectColumn& subject : subjects)
            assessments.push_back(AssessmentsOf(*subject.subject));
        // The result stays false when there are no subjects, and then one fewer row is kept fixed.
        withAverages = ClassAverageRow(*year, subjects);
        PupilRowsByForm(*year, [&](CPupil& pupil) {
            // The pupil's note count is shown in a cell that opens the pupil's notes.
            SetRowCell(1, LabelCell(IntegerOrNone(NoteCount(pupil)),
                                    {.action = "ActionShowPupilNotes", .target = &pupil}));
            for (std::size_t i = 0; i < subjects.size(); ++i)
                SetRowCell(subjects[i].column,
                           AssessmentCell(assessments[i], *subjects[i].subject, pupil));
        });
    }
    // Runs after the columns are laid out, because the band spans up to the cursor's column.
    TitleBand(IdentifierCaption("ASSESSMENT_ORGANISER"));
    // The class averages stay in sight with the headings.
    EndPage(withAverages ? 4 : 3, 1);
}

// Under the headings, each subject's class average score by week as a sparkline.
bool TFrameAssessmentOverviewGrid::ClassAverageRow(const CYear& year, const std::vector<SubjectColumn>& subjects) {
    // No subjects means no row, and false tells BuildPage to keep only three rows fixed.
    if (subjects.empty()) return false;
    const std::vector<DateTime> weeks = WeekStarts(year, Counting::Shown);  // cheap: the year's weeks
    NextRow();
    SetRowCell(0, InfoCell(kClassAverage));
    // Worked out from every achievement of the year, so kept while the store stays as it was.
    const CFactory* factory = year.GetFactory();
    // Without a factory, the revision counts as 0.
    const std::uint64_t revision = factory ? factory->Revision() : 0;
    // A change of either factory or revision empties the cache. For example, a revision that moves
    // from 7 to 8 rebuilds every sparkline on the next build; at the same revision, every subject
    // reuses its cell.
    if (factory != sparklinesOf_ || revision != sparklinesAt_) sparklines_.clear();
    sparklinesOf_ = factory;
    sparklinesAt_ = revision;
    for (const SubjectColumn& subject : subjects) {
        // try_emplace inserts an empty cell only for a subject that is not yet cached, and `added`
        // says whether its chart still has to be made.
        auto [cell, added] = sparklines_.try_emplace(subject.subject);
        if (added) {
            const std::string title = subject.subject->ShortDisplayText() + " class average by week";
            cell->second = ChartCell(ClassSparkline(*subject.subject, weeks, title));
        }
        SetRowCell(subject.column, cell->second);
    }
    return true;
}

// Each pupil's first shown assessment in the subject, found in one pass over the subject rather
// than once per cell.
TFrameAssessmentOverviewGrid::AssessmentsByPupil TFrameAssessmentOverviewGrid::AssessmentsOf(
    const CSubject& subject) const {
    AssessmentsByPupil assessments;
    for (CAssessment* assessment : ShownMembers<CAssessment>(subject, "ASSESSMENTS"))
        assessments.try_emplace(assessment->GetRelation("PUPIL"), assessment);
    return assessments;
}

std::string TFrameAssessmentOverviewGrid::AssessmentCell(const AssessmentsByPupil& assessments,
                                                         const CSubject& subject,
                                                         const CPupil& pupil) {
    // The lookup is by the pupil's address. A miss gives a create cell that targets the subject
    // and carries the pupil as its source.
    const auto found = assessments.find(&pupil);
    if (found != assessments.end())
        return SelectablePictureCell(kAssessmentPicture,
                                     {.action = "ActionOpenAssessment", .target = found->second});
    return SelectablePictureCell(
        kNoPicture, {.action = "ActionCreateAssessment", .target = &subject, .source = &pupil});
}

}  // namespace vantaro

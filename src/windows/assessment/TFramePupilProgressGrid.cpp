/*
 * Builds two pages of progress charts, each with a label column and a chart column. The pupil page
 * gives each assessment that has a pupil and a subject a title row. It then adds a flight-path row
 * for each shown attainment target and a row of the pupil's outcome scores by week. The year's
 * weeks come from the first such assessment whose factory root is a year, and assessed outcomes
 * are read once per subject. The class page groups the assessments by subject and gives each
 * assessed outcome a bar chart over that subject's assessments. Either page shows a single message
 * when no assessment qualifies.
 */
#include "windows/assessment/TFramePupilProgressGrid.h"

#include <map>

#include "domain/Assessments.h"
#include "domain/Periods.h"
#include "domain/PlanItems.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "routines/IdentifierCaption.h"
#include "windows/FrameObjects.h"
#include "windows/ProgressCharts.h"

namespace vantaro {
namespace {

// The two widths add to 1.0: 0.3 for the label and 0.7 for the chart.
constexpr double kLabelWidth = 0.3;
constexpr double kChartWidth = 0.7;
constexpr int kColumns = 2;

// Column 0 gets the label width, column 1 the chart width, and any other index 0.
double TwoColumns(int column) {
    if (column == 0) return kLabelWidth;
    return column == 1 ? kChartWidth : 0.0;
}

std::string OutcomeHeading(const DatedOutcome& dated) {
    std::string heading = Shown(*dated.outcome, "DESCRIPTION");
    // Only an outcome with a real date gets the short "d mmm" date put before its description;
    // otherwise the description stands alone.
    if (IsRealDate(dated.date)) heading = FormatDateTime("d mmm", dated.date) + " " + heading;
    return heading;
}

}  // namespace

TFramePupilProgressGrid::TFramePupilProgressGrid(QWidget* parent) : TFrameGridAncestor(parent) {}

double TFramePupilProgressGrid::ColumnWidth(int column) { return TwoColumns(column); }

void TFramePupilProgressGrid::BuildPage() {
    BeginPage(kColumns, 1);
    const CYear* year = nullptr;
    std::vector<DateTime> weeks;
    // The subjects' assessed outcomes, read once however many of their pupils are shown.
    std::map<const CSubject*, std::vector<DatedOutcome>> outcomes;
    bool first = true;
    for (CAssessment* assessment : FrameObjectsAs<CAssessment>(*this)) {
        const auto* pupil = RelationAs<CStored>(*assessment, "PUPIL");
        const auto* subject = RelationAs<CSubject>(*assessment, "SUBJECT");
        if (!pupil || !subject) continue;
        // The year is looked up only until one is found, so it and its weeks hold for the whole
        // page; if no assessment's root is a year, weeks stays empty.
        if (!year) {
            year = dynamic_cast<const CYear*>(assessment->GetFactory() ? assessment->GetFactory()->Root() : nullptr);
            if (year) weeks = WeekStarts(*year, Counting::Shown);
        }
        if (!first) NextRow();
        first = false;
        TitleRow(kColumns, pupil->DisplayText() + " " + subject->DisplayText() + " " + IdentifierCaption("PROGRESS"),
                 {.target = pupil});
        for (const CAttainmentTarget* target : ShownMembers<CAttainmentTarget>(*assessment, "ATTAINMENT_TARGETS")) {
            const CStored* attainment = target->GetRelation("ATTAINMENT");
            // A target without an ATTAINMENT relation is labelled with the GRADINGS caption, and
            // its label cell points to null.
            const std::string name = attainment ? attainment->DisplayText() : IdentifierCaption("GRADINGS");
            NextRow();
            SetRowCell(0, TextCell(name, {.target = attainment, .level = 1}));
            SetRowCell(1, ChartCell(FlightPathChart(*target, name), {.target = assessment}));
        }
        auto found = outcomes.find(subject);
        // The outcomes are computed only on the first assessment of a subject; later pupils of
        // that subject reuse them.
        if (found == outcomes.end()) found = outcomes.emplace(subject, AssessedOutcomes(*subject, Counting::Shown)).first;
        // The same caption labels the row and, with " by week" added, titles the chart.
        const std::string scores = IdentifierCaption("OUTCOME_SCORES");
        NextRow();
        SetRowCell(0, TextCell(scores, {.level = 1}));
        SetRowCell(1, ChartCell(PupilScoresChart(*assessment, found->second, weeks, scores + " by week"),
                                {.target = assessment}));
    }
    // If first is still true, nothing was written, so row 0 is free for the message.
    if (first) SetRowCell(0, TitleCell(IdentifierCaption("NO_ASSESSMENT_SELECTED")));
    EndPage(0, 0);
}

TFrameClassProgressGrid::TFrameClassProgressGrid(QWidget* parent) : TFrameGridAncestor(parent) {}

double TFrameClassProgressGrid::ColumnWidth(int column) { return TwoColumns(column); }

void TFrameClassProgressGrid::BuildPage() {
    BeginPage(kColumns, 1);
    // The assessments by subject, subjects in the order they first come.
    std::vector<const CSubject*> subjects;
    std::map<const CSubject*, std::vector<const CAssessment*>> assessments;
    for (CAssessment* assessment : FrameObjectsAs<CAssessment>(*this)) {
        const auto* subject = RelationAs<CSubject>(*assessment, "SUBJECT");
        // An assessment without a subject or a pupil is left out of both the subject list and the
        // charts.
        if (!subject || !assessment->GetRelation("PUPIL")) continue;
        // The key is checked before operator[] adds it, so each subject is pushed once, in
        // first-seen order; iterating the map itself would order subjects by pointer.
        if (!assessments.contains(subject)) subjects.push_back(subject);
        assessments[subject].push_back(assessment);
    }
    bool first = true;
    for (const CSubject* subject : subjects) {
        if (!first) NextRow();
        first = false;
        TitleRow(kColumns, subject->DisplayText() + " " + IdentifierCaption("CLASS_PROGRESS"), {.target = subject});
        const std::vector<DatedOutcome> outcomes = AssessedOutcomes(*subject, Counting::Shown);
        for (const DatedOutcome& dated : outcomes) {
            const std::string heading = OutcomeHeading(dated);
            NextRow();
            SetRowCell(0, TextCell(heading, {.target = dated.outcome, .level = 1}));
            // The lookup always finds an entry, because each listed subject was added together
            // with at least one assessment.
            SetRowCell(1, ChartCell(OutcomeStepsChart(*dated.outcome, assessments[subject], heading),
                                    {.target = dated.outcome}));
        }
        // A subject with no assessed outcomes still gets its title, then one line saying so.
        if (outcomes.empty()) {
            NextRow();
            SetRowCell(0, TextCell(IdentifierCaption("NO_OUTCOMES_ASSESSED"), {.level = 1}));
        }
    }
    if (first) SetRowCell(0, TitleCell(IdentifierCaption("NO_ASSESSMENT_SELECTED")));
    EndPage(0, 0);
}

}  // namespace vantaro

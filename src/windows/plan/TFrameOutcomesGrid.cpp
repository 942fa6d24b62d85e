/*
 * Builds the outcomes view. For each lesson plan it writes a title row, a row of aptitude
 * headings, a row of outcome descriptions, and then one row per pupil (assessment) of the plan's
 * subject, grouped by set. Column 1 holds each pupil's note categories, and the achievements are
 * in column 2 onward. AddPlan reserves the title row and the two heading rows before AddPupilRows
 * writes the pupils. AddOutcomeColumn then fills those header rows, and each pupil's cell, from
 * the row numbers AddPupilRows returned. The title is written last, at the saved row, because its
 * span depends on the number of outcome columns. Achievement cells carry the outcome as target and
 * the assessment as source, which the window's range commands read.
 */
#include "windows/plan/TFrameOutcomesGrid.h"

#include <algorithm>
#include <unordered_map>

#include "domain/Aptitudes.h"
#include "domain/Assessments.h"
#include "domain/PlanItems.h"
#include "domain/Plans.h"
#include "domain/Subjects.h"
#include "domain/Summaries.h"
#include "factory/CRelationManager.h"
#include "grid/markup/CellMarkup.h"
#include "routines/CharacterReferences.h"
#include "routines/IdentifierCaption.h"
#include "routines/Words.h"
#include "windows/plan/PlanPages.h"

namespace vantaro {
namespace {

// This group name collects assessments without a shown set, and it never gets a heading row.
constexpr std::string_view kNoRelation = CRelationManager::kNoRelation;

}  // namespace

TFrameOutcomesGrid::TFrameOutcomesGrid(QWidget* parent) : TFrameGridAncestor(parent) {}

double TFrameOutcomesGrid::ColumnWidth(int column) {
    if (column == 0) return 0.25;
    if (column == 1) return 0.1;
    // Columns 0 and 1 are fixed, and the outcome columns share 0.65 with a floor of 0.15; for
    // example, 6 outcomes give about 0.108, which is raised to 0.15.
    return std::max(0.15, 0.65 / std::max(Grid().ColumnCount() - 2, 1));
}

void TFrameOutcomesGrid::BuildPage() {
    BeginPage(2, 1);
    // Starting at 1 keeps the notes column on a page with no lesson plans.
    int lastColumn = 1;
    for (CStored* object : ObjectList())
        if (auto* plan = dynamic_cast<CLessonPlan*>(object)) lastColumn = std::max(lastColumn, AddPlan(*plan));
    SetCurrentColumn(lastColumn);
    EndPage(ObjectList().size() == 1 ? 4 : 1, 1);
}

int TFrameOutcomesGrid::AddPlan(CLessonPlan& plan) {
    NextRow();
    // The two NextRow calls below reserve titleRow + 1 for the aptitudes and titleRow + 2 for the
    // descriptions.
    const int titleRow = CurrentRow();
    int column = 1;
    const CStored* subject = RelationAs<CSubject>(plan, "SUBJECT");
    // Without a subject, the plan gets only its title row.
    if (subject) {
        NextRow();
        NextRow();
        const std::vector<PupilRow> pupils = AddPupilRows(plan, *subject);
        // Achievements are recorded for the subject's pupils: where they come from is said.
        if (pupils.empty()) {
            NextRow();
            SetRowCell(0, TextCell("No pupils are chosen for " + subject->DisplayText() +
                                       " yet. In the Assessment Organiser, right-click " + subject->DisplayText() +
                                       " and choose Select Pupils...; they are listed here.",
                                   {.target = subject}));
        }
        // Column starts at 1 and is incremented first, so the first outcome lands in column 2.
        for (COutcome* outcome : ShownMembers<COutcome>(plan, "OUTCOMES")) AddOutcomeColumn(++column, titleRow, *outcome, pupils);
        SetCell(1, titleRow + 1, InfoCell(IdentifierCaption("NOTES")));
    }
    const int lastRow = CurrentRow();
    // The current row is moved back to write the title, then restored so the next plan starts
    // below this one.
    SetCurrentRow(titleRow);
    TitleRow(column + 1, PlanHeading(plan, "OUTCOMES"), {.target = subject});
    SetCurrentRow(lastRow);
    // The last used column is returned, which is 1 when the plan has no shown outcomes.
    return column;
}

// The subject's shown assessments grouped by set name, those without a shown set first (under no
// set row), then the subject's sets in order; each group sorted. One row per pupil with the
// categories of their notes on the lesson.
std::vector<TFrameOutcomesGrid::PupilRow> TFrameOutcomesGrid::AddPupilRows(CLessonPlan& plan,
                                                                          const CStored& subject) {
    struct Group {
        std::string name;
        std::vector<std::pair<std::string, CAssessment*>> members;  // by sort key
    };
    // The no-set group is created first, so its pupils come before any set's.
    std::vector<Group> groups{{std::string(kNoRelation), {}}};
    // The lookup returns the group with this name, adding one at the end if there is none, so
    // groups keep the order in which they were first named.
    const auto groupNamed = [&groups](const std::string& name) -> Group& {
        for (Group& group : groups)
            if (group.name == name) return group;
        return groups.emplace_back(Group{name, {}});
    };
    // Naming the sets first fixes the groups to the subject's set order whatever the order of its
    // assessments.
    for (const CStored* set : MembersAs<CStored>(subject, "SETS")) groupNamed(CRelationManager::GroupName(*set));
    for (CAssessment* assessment : ShownMembers<CAssessment>(subject, "ASSESSMENTS")) {
        const CStored* set = assessment->GetRelation("SET");
        // A set hidden in the subject counts as no set.
        const bool shownSet = set && !IsHiddenIn(subject, set);
        groupNamed(shownSet ? CRelationManager::GroupName(*set) : std::string(kNoRelation))
            .members.emplace_back(assessment->SortKey(), assessment);
    }

    std::vector<PupilRow> pupils;
    for (Group& group : groups) {
        // The sort is stable, so assessments with equal keys keep their listed order.
        std::stable_sort(group.members.begin(), group.members.end(),
                         [](const auto& a, const auto& b) { return CharactersLess(a.first, b.first); });
        // Only named groups that have pupils get a heading row.
        if (!group.members.empty() && group.name != kNoRelation) {
            NextRow();
            SetRowCell(0, InfoCell(UnderscoresToSpaces(group.name)));
        }
        for (const auto& [key, assessment] : group.members) {
            NextRow();
            SetRowCell(0, HeadingCell(assessment->DisplayText(), {.target = assessment, .level = 1}));
            SetRowCell(1, LineTextCell(NoteCategories(*assessment, &plan),
                                       {.action = "ActionShowAssessmentNotes", .target = assessment, .source = &plan}));
            // The pupil's row is recorded so each outcome column can put its achievement there.
            pupils.push_back({CurrentRow(), assessment});
        }
    }
    return pupils;
}

void TFrameOutcomesGrid::AddOutcomeColumn(int column, int titleRow, COutcome& outcome,
                                          const std::vector<PupilRow>& pupils) {
    const CStored* aptitude = outcome.GetRelation("APTITUDE");
    SetCell(column, titleRow + 1,
            aptitude ? HeadingCell(aptitude->DisplayText(), {.target = aptitude}) : HeadingCell({}));
    SetCell(column, titleRow + 2,
            TextCell(outcome.GetAttributeText("DESCRIPTION"), {.target = &outcome}));
    // The outcome's achievements by assessment, read once rather than searched for each pupil.
    std::unordered_map<const CStored*, const CCapability*> reached;
    for (int i = 0; i < outcome.LinkCount("ACHIEVEMENTS"); ++i)
        if (const CLink* link = outcome.LinkItem("ACHIEVEMENTS", i))
            reached.try_emplace(link->Source(), dynamic_cast<const CCapability*>(link->Target()));
    for (const PupilRow& pupil : pupils) {
        const auto found = reached.find(pupil.assessment);
        const CCapability* capability = found == reached.end() ? nullptr : found->second;
        // Type -1 marks a cell with no achievement; otherwise the type comes from the capability's
        // score.
        const int type = capability ? ScoreTypeIndex(capability->GetAttributeValue("SCORE")) : -1;
        SetCell(column, pupil.row,
                SelectableTypedTextCell(type, capability ? capability->DisplayText() : std::string(),
                                        {.target = &outcome, .source = pupil.assessment}));
    }
}

}  // namespace vantaro

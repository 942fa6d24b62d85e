/*
 * Builds a one-column page of the outcomes each pupil achieved. For each assessment that has both
 * a pupil and a subject, BuildPage has AssessmentRows write a title row and then walk the
 * subject's long-term plans and their lesson plans, giving each plan a heading row. Under each
 * heading, every outcome that links to a capability through this assessment's ACHIEVEMENTS link
 * gets a row, which OutcomeCell types and OutcomeSentence words. The heading map lives only for
 * one build and is shared by all of its blocks.
 */
#include "windows/assessment/TFramePupilOutcomesGrid.h"

#include "domain/Aptitudes.h"
#include "domain/Assessments.h"
#include "domain/OutcomePhrase.h"
#include "domain/People.h"
#include "domain/PlanItems.h"
#include "domain/Plans.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "grid/markup/CellMarkup.h"
#include "routines/IdentifierCaption.h"
#include "routines/TextBasics.h"
#include "routines/XMLRoutines.h"
#include "windows/FrameObjects.h"

namespace vantaro {
TFramePupilOutcomesGrid::TFramePupilOutcomesGrid(QWidget* parent) : TFrameGridAncestor(parent) {}

// Only column 0 has width, so it fills the page; any other index gets 0.
double TFramePupilOutcomesGrid::ColumnWidth(int column) { return column == 0 ? 1.0 : 0.0; }

void TFramePupilOutcomesGrid::BuildPage() {
    BeginPage(1, 1);
    const std::vector<CAssessment*> assessments = FrameObjectsAs<CAssessment>(*this);
    // With no assessments, row 0 holds only this message and the loop below adds nothing.
    if (assessments.empty()) SetRowCell(0, TitleCell(IdentifierCaption("NO_ASSESSMENT_SELECTED")));
    // Cleared only after a block is written, so a skipped assessment never adds a blank row and
    // only later blocks start on a new row.
    bool first = true;
    PlanHeadings headings;
    for (CAssessment* assessment : assessments) {
        CPupil* pupil = RelationAs<CPupil>(*assessment, "PUPIL");
        // Skipping here is required: AssessmentRows looks up the subject again and dereferences it
        // without a check.
        if (!pupil || !RelationAs<CSubject>(*assessment, "SUBJECT")) continue;
        AssessmentRows(*assessment, *pupil, first, headings);
        first = false;
    }
    EndPage(0, 0);
}

// Every lesson plan is listed, hidden ones too, so the record of what was achieved stays whole.
void TFramePupilOutcomesGrid::AssessmentRows(CAssessment& assessment, CPupil& pupil, bool first,
                                             PlanHeadings& headings) {
    const CSubject& subject = *RelationAs<CSubject>(assessment, "SUBJECT");
    if (!first) NextRow();
    SetRowCell(0, TitleCell(pupil.DisplayText() + " " + subject.DisplayText() + " " +
                                IdentifierCaption("OUTCOMES"),
                            {.target = &pupil}));
    for (CLongTermPlan* longTermPlan : MembersAs<CLongTermPlan>(subject, "LONG_TERM_PLANS")) {
        for (CLessonPlan* plan : MembersAs<CLessonPlan>(*longTermPlan, "LESSON_PLANS")) {
            NextRow();
            auto heading = headings.find(plan);
            // A plan's text is read only when the plan is missing from the map, so a plan shown
            // under several assessments is read once per build.
            if (heading == headings.end()) heading = headings.emplace(plan, plan->DisplayText()).first;
            SetRowCell(0, HeadingCell(heading->second, {.target = plan, .level = 1}));
            for (COutcome* outcome : MembersAs<COutcome>(*plan, "OUTCOMES")) {
                const auto* capability =
                    dynamic_cast<CCapability*>(outcome->GetLinkTarget("ACHIEVEMENTS", &assessment));
                // Outcomes with no link from this assessment, or whose link target is not a
                // capability, get no row.
                if (!capability) continue;
                NextRow();
                SetRowCell(0, OutcomeCell(pupil, *capability, *outcome));
            }
        }
    }
}

std::string TFramePupilOutcomesGrid::OutcomeCell(const CPupil& pupil, const CCapability& capability,
                                                 const COutcome& outcome) const {
    // The capability's SCORE picks the cell's type; the cell points to the outcome and carries the
    // capability as its source.
    std::string markup = TypedTextCell(ScoreTypeIndex(capability.GetAttributeValue("SCORE")),
                                       OutcomeSentence(pupil, capability, outcome),
                                       {.target = &outcome, .source = &capability, .level = 2});
    // Only in drag-source mode is the markup made draggable; otherwise it is returned unchanged.
    return DragSourceMode() ? AddDragSource(markup) : markup;
}

// Each stored text is unescaped on its own, so the lower-casing never touches an entity; the
// outcome's own opening verb is made to fit the capability's.
std::string TFramePupilOutcomesGrid::OutcomeSentence(const CPupil& pupil,
                                                     const CCapability& capability,
                                                     const COutcome& outcome) {
    // The three texts are joined as first name, a space, then the phrase OutcomePhrase builds from
    // the capability's and the outcome's descriptions.
    return UnescapeText(pupil.GetAttributeValue("FIRST_NAME")) + " " +
           OutcomePhrase(UnescapeText(capability.GetAttributeValue("DESCRIPTION")),
                         UnescapeText(outcome.GetAttributeValue("DESCRIPTION")));
}

}  // namespace vantaro

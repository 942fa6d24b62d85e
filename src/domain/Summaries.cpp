/*
 * Works out the totals, counts, scores and headings shown for pupils, outcomes, assessments, plan
 * items and staff. Each result is read from the objects' attributes, relations and associations.
 * Lists of names become one text through Joined. Outcome scores come from capability scores:
 * either the capability nearest a given score, or the mean over the outcome's achievement links.
 */
#include "domain/Summaries.h"

#include <cmath>
#include <vector>

#include "domain/Aptitudes.h"
#include "domain/Assessments.h"
#include "domain/People.h"
#include "domain/PlanItems.h"
#include "domain/PupilRecords.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "routines/IdentifierCaption.h"
#include "routines/NumberText.h"

namespace vantaro {
namespace {

// Tests only the deleted status, so objects the factory's filter hides still count wherever this
// is used.
bool IsLive(const CStored& object) { return object.Status() != StoredStatus::Deleted; }

std::string Joined(const std::vector<std::string>& texts, std::string_view separator) {
    std::string joined;
    for (const std::string& text : texts) {
        // Addresses, not texts, pick out the first entry, so equal texts are still separated. An
        // empty list gives an empty string.
        if (&text != &texts.front()) joined += separator;
        joined += text;
    }
    return joined;
}

}  // namespace

double AbsenceTotal(CPupil& pupil, bool authorised) {
    const std::string wanted = authorised ? "TRUE" : "FALSE";
    double total = 0;
    for (CAbsence* absence : MembersAs<CAbsence>(pupil, "ABSENCES")) {
        if (!IsLive(*absence)) continue;
        const std::string flag = absence->GetAttributeValue("AUTHORIZED");
        // A flag other than TRUE or FALSE is stored back as FALSE. The absence then counts as
        // unauthorised here and in every later read.
        if (flag != "TRUE" && flag != "FALSE") absence->SetAttributeValue("AUTHORIZED", "FALSE");
        if (absence->GetAttributeValue("AUTHORIZED") != wanted) continue;
        // An absence with no duration adds nothing to the total.
        if (const CStored* duration = absence->GetRelation("DURATION"))
            total += ReadStoredNumber(duration->GetAttributeValue("LENGTH"));
    }
    return total;
}

int NoteCount(const CPupil& pupil) {
    int count = 0;
    for (const CNote* note : MembersAs<CNote>(pupil, "NOTES"))
        if (IsLive(*note)) ++count;
    return count;
}

CCapability* NearestCapability(const COutcome& outcome, double score) {
    const CAptitude* aptitude = RelationAs<CAptitude>(outcome, "APTITUDE");
    if (!aptitude) return nullptr;
    CCapability* nearest = nullptr;
    // Starting at 1000 means a capability 1000 or more away is never taken, and ties keep the
    // first one found. For score 2.4 and capabilities scored 1, 2 and 3, the one at 2 wins at
    // distance 0.4.
    double nearestDistance = 1000;
    for (CCapability* capability : MembersAs<CCapability>(*aptitude, "CAPABILITIES")) {
        const double distance = std::fabs(capability->Score() - score);
        if (distance < nearestDistance) {
            nearest = capability;
            nearestDistance = distance;
        }
    }
    return nearest;
}

double AverageScore(const COutcome& outcome) {
    double sum = 0;
    int count = 0;
    for (int i = 0; i < outcome.LinkCount("ACHIEVEMENTS"); ++i) {
        const CLink* link = outcome.LinkItem("ACHIEVEMENTS", i);
        if (!link) continue;
        const auto* assessment = dynamic_cast<const CAssessment*>(link->Source());
        const auto* capability = dynamic_cast<const CCapability*>(link->Target());
        // A link counts only when it runs from an assessment to a capability and none of these,
        // nor the assessment's pupil, is hidden.
        if (!assessment || !capability) continue;
        if (IsHiddenIn(outcome, assessment) || IsHiddenIn(outcome, capability)) continue;
        const CPupil* pupil = RelationAs<CPupil>(*assessment, "PUPIL");
        if (!pupil || IsHiddenIn(outcome, pupil)) continue;
        sum += capability->Score();
        ++count;
    }
    // Scores 2 and 3 give 2.5. -1 means no link counted.
    return count == 0 ? -1 : sum / count;
}

std::string NoteCategories(const CAssessment& assessment, const CStored* lessonPlan) {
    std::vector<std::string> categories;
    for (const CNote* note : MembersAs<CNote>(assessment, "NOTES")) {
        // Notes are matched to the lesson plan by pointer, so a null plan picks notes that have no
        // lesson plan.
        if (IsHiddenIn(assessment, note) || note->GetRelation("LESSON_PLAN") != lessonPlan) continue;
        const CStored* category = note->GetRelation("NOTE_CATEGORY");
        // A note without a category still adds an entry, in the caption's words.
        categories.push_back(category ? category->DisplayText() : IdentifierCaption("NO_CATEGORY"));
    }
    return Joined(categories, ",");
}

std::string StaffNames(const CStored& object, std::string_view association) {
    std::vector<std::string> names;
    for (const CStaff* staff : MembersAs<CStaff>(object, association))
        names.push_back(staff->DisplayText());
    return Joined(names, ", ");
}

std::string ObjectiveHeading(const CObjective& objective) {
    const CStored* category = RelationAs<CObjectiveCategory>(objective, "OBJECTIVE_CATEGORY");
    return category ? category->DisplayText() : IdentifierCaption("OBJECTIVE");
}

std::string OutcomeHeading(const COutcome& outcome) {
    const CStored* aptitude = RelationAs<CAptitude>(outcome, "APTITUDE");
    return aptitude ? aptitude->DisplayText() : IdentifierCaption("OUTCOME");
}

std::string ActivityHeading(const CActivity& activity) {
    // Only focus members that are sets, activity categories or staff name the activity; any other
    // member is passed over.
    std::vector<std::string> focus;
    for (const CStored* member : activity.AssociationItems("FOCUS"))
        if (dynamic_cast<const CSet*>(member) || dynamic_cast<const CActivityCategory*>(member) ||
            dynamic_cast<const CStaff*>(member))
            focus.push_back(member->DisplayText());
    const std::string heading = Joined(focus, ", ");
    return heading.empty() ? IdentifierCaption("ACTIVITY") : heading;
}

}  // namespace vantaro

/*
 * Applies a choice of pupils, given as a list of pupil IDs, to a subject's assessments.
 * AssessedPupilIds gives the current choice as comma-separated IDs. AssessmentsRemovedBy works out
 * which assessments a new choice drops, and ApplyPupilSelection trashes those before passing each
 * chosen pupil to AssessmentFor. HoldsWork tells whether an assessment carries a report, notes or
 * targets.
 */
#include "domain/PupilAllocation.h"

#include <algorithm>
#include <set>

#include "domain/Assessments.h"
#include "domain/Lookups.h"
#include "domain/People.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "factory/CFactory.h"
#include "routines/NumberText.h"
#include "routines/XMLRoutines.h"

namespace vantaro {

std::string AssessedPupilIds(const CSubject& subject) {
    std::string ids;
    // Only non-deleted assessments that are shown in the subject and whose PUPIL is a pupil not
    // hidden there are listed, in member order: IDs 12 and 40 give "12,40".
    for (const CAssessment* assessment : ShownMembers<CAssessment>(subject, "ASSESSMENTS")) {
        if (assessment->Status() == StoredStatus::Deleted) continue;
        const CPupil* pupil = RelationAs<CPupil>(*assessment, "PUPIL");
        if (!pupil || IsHiddenIn(subject, pupil)) continue;
        if (!ids.empty()) ids += ',';
        ids += std::to_string(pupil->ID());
    }
    return ids;
}

namespace {

std::vector<std::int32_t> ChosenIds(std::string_view chosenIds) {
    std::vector<std::int32_t> chosen;
    // List items that do not read as integers are skipped.
    ForEachListItem(chosenIds, [&chosen](std::string_view id) {
        long long value = 0;
        if (TryReadInteger(id, value)) chosen.push_back(static_cast<std::int32_t>(value));
    });
    return chosen;
}

bool HasLiveMember(const CStored& owner, std::string_view association) {
    for (const CStored* member : owner.AssociationItems(association))
        if (member && member->Status() != StoredStatus::Deleted) return true;
    return false;
}

}  // namespace

std::vector<CAssessment*> AssessmentsRemovedBy(const CSubject& subject, std::string_view chosenIds,
                                               const std::vector<const CStored*>& offered) {
    const std::vector<std::int32_t> chosen = ChosenIds(chosenIds);
    const std::set<std::int32_t> chosenSet(chosen.begin(), chosen.end());
    const std::set<const CStored*> offeredSet(offered.begin(), offered.end());
    std::vector<CAssessment*> removed;
    for (CAssessment* assessment : MembersAs<CAssessment>(subject, "ASSESSMENTS")) {
        const CStored* pupil = assessment->GetRelation("PUPIL");
        // An assessment without a pupil is dropped, as is one whose pupil was offered but not
        // chosen. A pupil who was not offered keeps the assessment whatever the choice.
        // Assessments already deleted are not listed.
        const bool dropped = !pupil || (offeredSet.contains(pupil) && !chosenSet.contains(pupil->ID()));
        if (dropped && assessment->Status() != StoredStatus::Deleted) removed.push_back(assessment);
    }
    return removed;
}

bool HoldsWork(const CAssessment& assessment) {
    // Work means a non-empty subject report, or a note or attainment target that is not deleted.
    return !assessment.GetAttributeValue("SUBJECT_REPORT").empty() || HasLiveMember(assessment, "NOTES") ||
           HasLiveMember(assessment, "ATTAINMENT_TARGETS");
}

void ApplyPupilSelection(CSubject& subject, std::string_view chosenIds, const std::vector<const CStored*>& offered) {
    CFactory* factory = subject.GetFactory();
    for (CAssessment* assessment : AssessmentsRemovedBy(subject, chosenIds, offered)) {
        // With a factory the assessment goes to the trash; without one it is deleted directly.
        if (factory) factory->MoveToTrash(assessment);
        else assessment->Delete();
    }
    const std::vector<std::int32_t> chosen = ChosenIds(chosenIds);
    // Removal runs first. Each chosen ID that the factory resolves to a pupil is then passed to
    // AssessmentFor, and without a factory nothing is added.
    for (std::int32_t id : chosen) {
        CStored* pupil = factory ? factory->FindObject(id) : nullptr;
        if (dynamic_cast<CPupil*>(pupil)) AssessmentFor(subject, pupil, true);
    }
}

}  // namespace vantaro

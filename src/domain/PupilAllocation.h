#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantaro {

class CAssessment;
class CStored;
class CSubject;

// Which pupils are assessed in a subject: the pupil selection window's work, without the window.

// The IDs of the shown pupils of the subject's live, shown assessments, in assessment order,
// comma separated: the allocation another subject can copy.
std::string AssessedPupilIds(const CSubject& subject);

// The live assessments of the subject that a choice of pupils (a comma list of IDs, compared
// whole) removes: those of offered pupils who are not chosen, and those without a pupil.
std::vector<CAssessment*> AssessmentsRemovedBy(const CSubject& subject, std::string_view chosenIds,
                                               const std::vector<const CStored*>& offered);

// True when the assessment holds a teacher's work: a subject report, or live notes or targets.
bool HoldsWork(const CAssessment& assessment);

// Makes the subject's assessments follow the chosen pupils: the assessments AssessmentsRemovedBy
// names go to the trash, with their targets, notes and report, and can be restored from there;
// a chosen pupil without an assessment gets one. Pupils that were not offered keep what they
// have.
void ApplyPupilSelection(CSubject& subject, std::string_view chosenIds, const std::vector<const CStored*>& offered);

}  // namespace vantaro

#pragma once

// The figures of a pupil's and a class's progress that the export, the charts and the reports
// read: the outcomes assessed in a subject's lessons with their dates, a pupil's scores in them,
// the weeks of the year, and the place of a grading on its scale. Nothing here changes the store.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "routines/DateTime.h"

namespace vantaro {

class CAssessment;
class CCapability;
class CCurriculum;
class CLessonPlan;
class COutcome;
class CStored;
class CSubject;
class CYear;

// Which objects count: every one that is not deleted (an export of the year), or only those the
// filter shows as well (the pages).
enum class Counting { Live, Shown };

// Whether the object is there, of a stored class, and counts.
bool Counts(const CStored& owner, const CStored* object, Counting counting);

// An outcome of one of the subject's lessons, with the lesson's date (no date when its day has
// none).
struct DatedOutcome {
    const COutcome* outcome = nullptr;
    const CLessonPlan* lesson = nullptr;
    DateTime date = kNoDate;
};

// The outcomes of the subject's lessons in which some pupil's achievement is recorded, by the
// date of their lesson (lessons without a date last), then in lesson order.
std::vector<DatedOutcome> AssessedOutcomes(const CSubject& subject, Counting counting);
// The outcomes of the subject's lessons with their lessons' dates, in lesson order, assessed or
// not: quicker where outcomes without achievements count for nothing anyway.
std::vector<DatedOutcome> LessonOutcomes(const CSubject& subject, Counting counting);

// The capability the assessment's pupil reached in the outcome; null when none is recorded.
const CCapability* AchievementOf(const COutcome& outcome, const CAssessment& assessment, Counting counting);

// The curriculum of the subject: the one whose attainment owns the subject's first curriculum
// level; null wherever the chain breaks.
const CCurriculum* CurriculumOfSubject(const CSubject& subject);

// The Mondays of the year's weeks, in term and week order; a week without a date is left out.
std::vector<DateTime> WeekStarts(const CYear& year, Counting counting);
// The week (an index into the starts) a date falls in: the last week starting on or before it,
// when the date is within seven days of that start; -1 otherwise.
int WeekOf(const std::vector<DateTime>& weekStarts, DateTime date);

// The mean of the scores recorded in each week, or none for a week without any.
using WeeklyFigures = std::vector<std::optional<double>>;

// The scores of one assessment's pupil in the subject's assessed outcomes, averaged by week.
WeeklyFigures PupilWeeklyScores(const CAssessment& assessment, const std::vector<DatedOutcome>& outcomes,
                                const std::vector<DateTime>& weekStarts, Counting counting);
// The scores of every pupil assessed in the subject, averaged by week.
WeeklyFigures ClassWeeklyScores(const CSubject& subject, const std::vector<DatedOutcome>& outcomes,
                                const std::vector<DateTime>& weekStarts, Counting counting);

// The slope (per week) of the least-squares line through the weeks that have a figure; none with
// fewer than two.
std::optional<double> TrendPerWeek(const WeeklyFigures& figures);

// Where a grading lies on the level scale: "4C" 4, "4B" 4 1/3, "4A" 4 2/3, a bare level "4" as
// "4C"; "W" (working towards level 1) 0. None for a grading that is empty or not on the scale.
std::optional<double> GradingPlace(std::string_view grading);

}  // namespace vantaro

#pragma once

// The charts the pages draw of pupils' and classes' progress, made from the store's figures
// (domain/Progress.h) as chart cells' data (grid/markup/CellChart.h).

#include <string>
#include <vector>

#include "domain/Progress.h"
#include "grid/markup/CellChart.h"

namespace vantaro {

class CAssessment;
class CAttainmentTarget;
class COutcome;
class CSubject;

// A flight path: the target's initial, target and final gradings on the level scale, from the
// level below the lowest to the level above the highest.
Chart FlightPathChart(const CAttainmentTarget& target, const std::string& title);
// A pupil's scores in a subject by week, with its trend.
Chart PupilScoresChart(const CAssessment& assessment, const std::vector<DatedOutcome>& outcomes,
                       const std::vector<DateTime>& weekStarts, const std::string& title);
// A class's average score in a subject by week, as a sparkline.
Chart ClassSparkline(const CSubject& subject, const std::vector<DateTime>& weekStarts, const std::string& title);
// How many of the assessments' pupils reached each capability of the outcome's scale.
Chart OutcomeStepsChart(const COutcome& outcome, const std::vector<const CAssessment*>& assessments,
                        const std::string& title);

// "75%": a score as the pages show it.
std::string ScorePercent(double score);

}  // namespace vantaro

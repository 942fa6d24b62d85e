/*
 * Turns the store's figures into chart data. Weekly series become one point per week through
 * WeeklyChart, a target's three gradings become a path on the level scale, and an outcome's
 * capabilities become bars counting the assessments that reached each one. A point with no figure
 * keeps its label but has no value, so the chart shows a gap there.
 */
#include "windows/ProgressCharts.h"

#include <algorithm>
#include <cmath>

#include "domain/Aptitudes.h"
#include "domain/Assessments.h"
#include "domain/PlanItems.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"

namespace vantaro {
namespace {

// Parallel to kGradings. Index 1, Target, is the point that FlightPathChart also sets as the
// chart's target.
constexpr const char* kGradingLabels[] = {"Initial", "Target", "Final"};
constexpr const char* kGradings[] = {"INITIAL_GRADING", "TARGET_GRADING", "FINAL_GRADING"};

// Weeks count from 1 on the page, so index 0 is "week 1".
std::string WeekLabel(std::size_t week) { return "week " + std::to_string(week + 1); }

Chart WeeklyChart(ChartKind kind, const WeeklyFigures& figures, const std::string& title) {
    Chart chart;
    chart.kind = kind;
    chart.title = title;
    for (std::size_t week = 0; week < figures.size(); ++week) {
        ChartPoint point;
        point.label = WeekLabel(week);
        if (figures[week]) {
            point.value = *figures[week];
            point.shown = ScorePercent(*figures[week]);
        }
        chart.points.push_back(std::move(point));
    }
    return chart;
}

}  // namespace

// The score is a fraction: 0.754 gives 75.4, which rounds to "75%", and 0.756 gives "76%".
std::string ScorePercent(double score) { return std::to_string(std::lround(score * 100)) + "%"; }

Chart FlightPathChart(const CAttainmentTarget& target, const std::string& title) {
    Chart chart;
    chart.kind = ChartKind::Path;
    chart.title = title;
    // Both ends start empty, so any placed grading sets them. If no grading is placed they stay
    // infinite and the scale becomes 0 to 1.
    double low = INFINITY;
    double high = -INFINITY;
    for (std::size_t i = 0; i < std::size(kGradings); ++i) {
        const std::string grading = Shown(target, kGradings[i]);
        ChartPoint point;
        point.label = kGradingLabels[i];
        if (const std::optional<double> place = GradingPlace(grading)) {
            point.value = *place;
            point.shown = grading;
            low = std::min(low, *place);
            high = std::max(high, *place);
        }
        chart.points.push_back(std::move(point));
    }
    if (chart.points[1].HasValue()) {
        chart.target = chart.points[1].value;
        chart.targetShown = chart.points[1].shown;
    }
    // Whole levels around the places: places 2.3 and 4.7 give a scale from 2 to 5.
    chart.low = std::isfinite(low) ? std::floor(low) : 0;
    chart.high = std::isfinite(high) ? std::floor(high) + 1 : 1;
    return chart;
}

Chart PupilScoresChart(const CAssessment& assessment, const std::vector<DatedOutcome>& outcomes,
                       const std::vector<DateTime>& weekStarts, const std::string& title) {
    return WeeklyChart(ChartKind::Line, PupilWeeklyScores(assessment, outcomes, weekStarts, Counting::Shown), title);
}

Chart ClassSparkline(const CSubject& subject, const std::vector<DateTime>& weekStarts, const std::string& title) {
    const std::vector<DatedOutcome> outcomes = AssessedOutcomes(subject, Counting::Shown);
    return WeeklyChart(ChartKind::Spark, ClassWeeklyScores(subject, outcomes, weekStarts, Counting::Shown), title);
}

Chart OutcomeStepsChart(const COutcome& outcome, const std::vector<const CAssessment*>& assessments,
                        const std::string& title) {
    Chart chart;
    chart.kind = ChartKind::Bars;
    chart.title = title;
    const CStored* aptitude = outcome.GetRelation("APTITUDE");
    if (!aptitude) return chart;
    // Starts at 1, so a scale whose capabilities nobody reached still has a height.
    double most = 1;
    for (const CCapability* capability : ShownMembers<CCapability>(*aptitude, "CAPABILITIES")) {
        int count = 0;
        for (const CAssessment* assessment : assessments)
            if (AchievementOf(outcome, *assessment, Counting::Shown) == capability) ++count;
        chart.points.push_back({capability->DisplayText(), static_cast<double>(count),
                                std::to_string(count) + (count == 1 ? " pupil" : " pupils")});
        most = std::max(most, static_cast<double>(count));
    }
    chart.high = most;
    return chart;
}

}  // namespace vantaro

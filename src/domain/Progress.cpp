/*
 * Reads a subject's progress out of the store without changing it. Long-term plans lead to lesson
 * plans, lesson plans to their outcomes, and each outcome's ACHIEVEMENTS links run from
 * assessments to capabilities. Outcomes are dated by their lesson's DAY and placed in a week by
 * WeekOf, which searches the sorted starts that WeekStarts returns. WeekSums then averages the
 * scores per week, and TrendPerWeek fits a slope to those averages. At every level the Counting
 * mode decides, through Counts, which objects take part.
 */
#include "domain/Progress.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "domain/Aptitudes.h"
#include "domain/Assessments.h"
#include "domain/Curricula.h"
#include "domain/Periods.h"
#include "domain/PlanItems.h"
#include "domain/Plans.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "factory/CLink.h"

namespace vantaro {
namespace {

// WeekOf puts a date in no week when it lies this many days or more after the last start before
// it.
constexpr double kWeekDays = 7;
// One sub-level of a grading: GradingPlace puts B one third and A two thirds above the bare level.
constexpr double kSubLevelStep = 1.0 / 3;

// The owner is the object IsHiddenIn checks against in Shown mode.
template <class T>
std::vector<T*> CountedMembers(const CStored& owner, std::string_view name, Counting counting) {
    std::vector<T*> members;
    for (T* member : MembersAs<T>(owner, name))
        if (Counts(owner, member, counting)) members.push_back(member);
    return members;
}

// Gives kNoDate when the object is null, its text does not parse, or the parsed date is not real,
// so callers need only test IsRealDate.
DateTime StartDate(const CStored* period) {
    if (!period) return kNoDate;
    DateTime date = kNoDate;
    return TryParseStoredDate(period->GetAttributeValue("START_DATE"), date) && IsRealDate(date) ? DateOf(date) : kNoDate;
}

struct WeekSums {
    std::vector<double> sum;
    std::vector<int> count;
    explicit WeekSums(std::size_t weeks) : sum(weeks, 0), count(weeks, 0) {}
    void Add(int week, double score) {
        // WeekOf gives -1 for a date in no week, and such scores are dropped here rather than used
        // as an index.
        if (week < 0) return;
        sum[static_cast<std::size_t>(week)] += score;
        ++count[static_cast<std::size_t>(week)];
    }
    WeeklyFigures Means() const {
        WeeklyFigures means(sum.size());
        for (std::size_t i = 0; i < sum.size(); ++i)
            if (count[i] > 0) means[i] = sum[i] / count[i];
        return means;
    }
};

}  // namespace

// Null never counts. Shown asks only whether the owner hides the object; Live asks only that it is
// not deleted.
bool Counts(const CStored& owner, const CStored* object, Counting counting) {
    if (!object) return false;
    if (counting == Counting::Shown) return !IsHiddenIn(owner, object);
    return object->Status() != StoredStatus::Deleted;
}

std::vector<DatedOutcome> LessonOutcomes(const CSubject& subject, Counting counting) {
    std::vector<DatedOutcome> outcomes;
    for (const CLongTermPlan* plan : CountedMembers<CLongTermPlan>(subject, "LONG_TERM_PLANS", counting))
        for (const CLessonPlan* lesson : CountedMembers<CLessonPlan>(*plan, "LESSON_PLANS", counting)) {
            // One date per lesson, shared by all its outcomes; a DAY without a real start gives
            // kNoDate.
            const DateTime date = StartDate(lesson->GetRelation("DAY"));
            for (const COutcome* outcome : CountedMembers<COutcome>(*lesson, "OUTCOMES", counting))
                outcomes.push_back({outcome, lesson, date});
        }
    return outcomes;
}

std::vector<DatedOutcome> AssessedOutcomes(const CSubject& subject, Counting counting) {
    std::vector<DatedOutcome> outcomes;
    for (const CLongTermPlan* plan : CountedMembers<CLongTermPlan>(subject, "LONG_TERM_PLANS", counting))
        for (const CLessonPlan* lesson : CountedMembers<CLessonPlan>(*plan, "LESSON_PLANS", counting)) {
            const DateTime date = StartDate(lesson->GetRelation("DAY"));
            for (const COutcome* outcome : CountedMembers<COutcome>(*lesson, "OUTCOMES", counting)) {
                bool assessed = false;
                // An outcome is kept once a link is found whose assessment counts and whose target
                // is a counted capability; the search stops at that link.
                for (const CLink* link : outcome->Links("ACHIEVEMENTS")) {
                    assessed = Counts(*outcome, link->Source(), counting) &&
                               dynamic_cast<const CCapability*>(link->Target()) &&
                               Counts(*outcome, link->Target(), counting);
                    if (assessed) break;
                }
                if (assessed) outcomes.push_back({outcome, lesson, date});
            }
        }
    // Dated outcomes come first, by date. The comparator returns false between two undated
    // outcomes or two equal dates, so the stable sort keeps those in lesson order.
    std::stable_sort(outcomes.begin(), outcomes.end(), [](const DatedOutcome& a, const DatedOutcome& b) {
        const bool aDated = IsRealDate(a.date);
        const bool bDated = IsRealDate(b.date);
        if (aDated != bDated) return aDated;
        return aDated && a.date < b.date;
    });
    return outcomes;
}

const CCapability* AchievementOf(const COutcome& outcome, const CAssessment& assessment, Counting counting) {
    // The target of the link whose source is this assessment; any target that is not a counted
    // capability gives null.
    const auto* capability = dynamic_cast<const CCapability*>(outcome.GetLinkTarget("ACHIEVEMENTS", &assessment));
    return Counts(outcome, capability, counting) ? capability : nullptr;
}

const CCurriculum* CurriculumOfSubject(const CSubject& subject) {
    // Only the first curriculum level is looked at, and each step up must have the expected class.
    if (subject.AssociationCount("CURRICULUM_LEVELS") == 0) return nullptr;
    const CStored* level = subject.AssociationItem("CURRICULUM_LEVELS", 0);
    const CStored* attainment = level ? dynamic_cast<const CAttainment*>(level->GetParent()) : nullptr;
    return attainment ? dynamic_cast<const CCurriculum*>(attainment->GetParent()) : nullptr;
}

std::vector<DateTime> WeekStarts(const CYear& year, Counting counting) {
    std::vector<DateTime> starts;
    for (const CTerm* term : CountedMembers<CTerm>(year, "TERMS", counting))
        for (const CWeek* week : CountedMembers<CWeek>(*term, "WEEKS", counting))
            if (const DateTime start = StartDate(week); IsRealDate(start)) starts.push_back(start);
    // WeekOf's upper_bound needs ascending order, and a duplicate start would leave an index that
    // no date could reach.
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

// With starts s0 < s1, a date 2 days after s1 gives 1, one 13 days after s1 gives -1, and one
// before s0 gives -1 because upper_bound returns the beginning.
int WeekOf(const std::vector<DateTime>& weekStarts, DateTime date) {
    if (!IsRealDate(date)) return -1;
    const auto after = std::upper_bound(weekStarts.begin(), weekStarts.end(), date);
    if (after == weekStarts.begin()) return -1;
    const auto week = std::prev(after);
    return date - *week < kWeekDays ? static_cast<int>(week - weekStarts.begin()) : -1;
}

WeeklyFigures PupilWeeklyScores(const CAssessment& assessment, const std::vector<DatedOutcome>& outcomes,
                                const std::vector<DateTime>& weekStarts, Counting counting) {
    WeekSums sums(weekStarts.size());
    for (const DatedOutcome& dated : outcomes)
        if (const CCapability* capability = AchievementOf(*dated.outcome, assessment, counting))
            sums.Add(WeekOf(weekStarts, dated.date), capability->Score());
    return sums.Means();
}

WeeklyFigures ClassWeeklyScores(const CSubject& subject, const std::vector<DatedOutcome>& outcomes,
                                const std::vector<DateTime>& weekStarts, Counting counting) {
    // The outcome's achievements are walked once each, rather than looked up for every pupil: the
    // assessment organiser draws this for every subject of a school at once (over 400,000
    // achievements), so each costs one lookup.
    std::unordered_map<const CStored*, std::size_t> counted;
    // Each assessment whose pupil counts gets a dense index, the map's size when it is inserted;
    // links from any other source are ignored.
    for (const CAssessment* assessment : CountedMembers<CAssessment>(subject, "ASSESSMENTS", counting))
        if (Counts(*assessment, assessment->GetRelation("PUPIL"), counting)) counted.emplace(assessment, counted.size());
    // The outcome (by its place) whose achievement of each assessment was taken: an assessment's
    // first achievement in an outcome is its one, as AchievementOf finds.
    std::vector<std::size_t> takenIn(counted.size(), outcomes.size());
    // A scale has a few steps, each reached by many pupils: each step's score is read once.
    std::vector<std::pair<const CStored*, std::optional<double>>> scores;
    // Steps seen so far are found by a linear scan. A step seen for the first time stores its
    // score, or no score when it is not a counted capability, so a non-counting step is also read
    // only once.
    const auto scoreOf = [&](const COutcome& outcome, const CStored* target) {
        for (const auto& [step, score] : scores)
            if (step == target) return score;
        const auto* capability = dynamic_cast<const CCapability*>(target);
        scores.emplace_back(target, Counts(outcome, capability, counting) ? std::optional(capability->Score()) : std::nullopt);
        return scores.back().second;
    };
    WeekSums sums(weekStarts.size());
    for (std::size_t place = 0; place < outcomes.size(); ++place) {
        const DatedOutcome& dated = outcomes[place];
        const int week = WeekOf(weekStarts, dated.date);
        // Outcomes in no week are skipped before their links are read, so they never mark an
        // assessment as taken.
        if (week < 0) continue;
        for (const CLink* link : dated.outcome->Links("ACHIEVEMENTS")) {
            const auto assessment = counted.find(link->Source());
            // takenIn starts at outcomes.size(), a place no outcome has. Once an assessment's
            // entry equals this place, its later links in the same outcome are skipped, so each
            // pupil adds at most one score per outcome.
            if (assessment == counted.end() || takenIn[assessment->second] == place) continue;
            takenIn[assessment->second] = place;
            if (const std::optional<double> score = scoreOf(*dated.outcome, link->Target())) sums.Add(week, *score);
        }
    }
    return sums.Means();
}

// Least squares with x as the week index and y as its figure, skipping empty weeks. Figures 3 in
// week 0 and 4 in week 2 give n 2, sumX 2, sumY 7, sumXX 4, sumXY 8 and spread 4, so the slope is
// (16 - 14) / 4 = 0.5 per week.
std::optional<double> TrendPerWeek(const WeeklyFigures& figures) {
    double n = 0, sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (std::size_t week = 0; week < figures.size(); ++week) {
        if (!figures[week]) continue;
        const double x = static_cast<double>(week);
        const double y = *figures[week];
        n += 1;
        sumX += x;
        sumY += y;
        sumXX += x * x;
        sumXY += x * y;
    }
    const double spread = n * sumXX - sumX * sumX;
    // Fewer than two figures, or a zero spread, would divide by zero.
    if (n < 2 || spread <= 0) return std::nullopt;
    return (n * sumXY - sumX * sumY) / spread;
}

std::optional<double> GradingPlace(std::string_view grading) {
    while (!grading.empty() && grading.front() == ' ') grading.remove_prefix(1);
    while (!grading.empty() && grading.back() == ' ') grading.remove_suffix(1);
    if (grading == "W" || grading == "w") return 0.0;
    std::size_t digits = 0;
    int level = 0;
    // Only spaces are trimmed, and at most two digits form the level. "10B" gives 10 1/3, while
    // "123" leaves "3" as its suffix and gives none.
    while (digits < grading.size() && digits < 2 && std::isdigit(static_cast<unsigned char>(grading[digits])))
        level = level * 10 + (grading[digits++] - '0');
    if (digits == 0) return std::nullopt;
    const std::string_view rest = grading.substr(digits);
    if (rest.empty()) return static_cast<double>(level);
    if (rest.size() != 1) return std::nullopt;
    // The letter is compared upper-cased, so "4b" equals "4B"; a suffix of two or more characters,
    // such as "4AB", is off the scale.
    switch (std::toupper(static_cast<unsigned char>(rest.front()))) {
        case 'C': return static_cast<double>(level);
        case 'B': return level + kSubLevelStep;
        case 'A': return level + 2 * kSubLevelStep;
        default: return std::nullopt;
    }
}

}  // namespace vantaro

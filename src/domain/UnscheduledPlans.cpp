/*
 * Finds, creates and prunes the term that holds lesson plans with no real date. The free functions
 * recognise that term and its days by the term's caption name and unset start date. They also list
 * a subject's live plans, or only those on such days. UnscheduledDays indexes the term's live days
 * by date when constructed. DayOn reuses or creates a day, making the term and its week on demand
 * through Week. DropEmptyDays deletes the days no live plan is on, then the term once none remain.
 */
#include "domain/UnscheduledPlans.h"

#include <algorithm>
#include <unordered_set>

#include "domain/Periods.h"
#include "domain/Plans.h"
#include "domain/SchoolCalendar.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "routines/IdentifierCaption.h"

namespace vantaro {
namespace {

const std::string& TermName() {
    // Computed once and reused, so the caption in force at first use names every term made or
    // recognised afterwards.
    static const std::string name = IdentifierCaption("UNSCHEDULED_PLANS");
    return name;
}

}  // namespace

// Told by its name and by its dates not being set: a term the teacher names so and dates is
// one of the year's.
bool IsUnscheduledTerm(const CStored* term) {
    // All three must hold: the object is a CTerm, its DESCRIPTION equals the caption exactly, and
    // its START_DATE does not parse to a real date.
    return dynamic_cast<const CTerm*>(term) && term->GetAttributeValue("DESCRIPTION") == TermName() &&
           !IsRealDate(ParseStoredDate(term->GetAttributeValue("START_DATE")));
}

bool IsUnscheduledDay(const CStored* day) {
    const CStored* week = day ? day->GetParent() : nullptr;
    // A day's parent is its week, and the week's parent is the term, so null anywhere along that
    // chain gives false.
    return dynamic_cast<const CDay*>(day) && week && IsUnscheduledTerm(week->GetParent());
}

std::vector<CLessonPlan*> LiveLessonPlansOf(const CSubject& subject) {
    std::vector<CLessonPlan*> plans;
    for (const CLongTermPlan* longTermPlan : MembersAs<CLongTermPlan>(subject, "LONG_TERM_PLANS"))
        if (IsLive(longTermPlan))
            for (CLessonPlan* plan : MembersAs<CLessonPlan>(*longTermPlan, "LESSON_PLANS"))
                if (IsLive(plan)) plans.push_back(plan);
    return plans;
}

std::vector<CLessonPlan*> UnscheduledPlansOf(const CSubject& subject) {
    std::vector<CLessonPlan*> plans;
    for (CLessonPlan* plan : LiveLessonPlansOf(subject)) {
        const CStored* day = plan->GetRelation("DAY");
        // Plans with no live day, or on a day of a dated term, are left out.
        if (IsLive(day) && IsUnscheduledDay(day)) plans.push_back(plan);
    }
    // The stable sort keeps plans that share a date in their long-term plan order.
    std::stable_sort(plans.begin(), plans.end(), [](const CLessonPlan* a, const CLessonPlan* b) {
        return DayDate(*a->GetRelation("DAY")) < DayDate(*b->GetRelation("DAY"));
    });
    return plans;
}

UnscheduledDays::UnscheduledDays(CYear& year) : year_(year) {
    for (CTerm* term : MembersAs<CTerm>(year, "TERMS"))
        if (IsLive(term) && IsUnscheduledTerm(term)) {
            term_ = term;
            break;
        }
    if (!term_) return;
    for (CWeek* week : MembersAs<CWeek>(*term_, "WEEKS")) {
        if (!IsLive(week)) continue;
        // The first live week becomes the one new days are added to.
        if (!week_) week_ = week;
        for (CDay* day : MembersAs<CDay>(*week, "DAYS"))
            if (IsLive(day)) days_.try_emplace(DayDate(*day), day);
    }
}

CWeek* UnscheduledDays::Week() {
    if (week_) return week_;
    // The term is made only when no live one was found, and named so that IsUnscheduledTerm
    // recognises it.
    if (!term_) {
        term_ = year_.NewTerm();
        term_->SetAttributeValue("DESCRIPTION", TermName());
    }
    week_ = term_->NewWeek();
    return week_;
}

CDay* UnscheduledDays::DayOn(DateTime date) {
    // Cutting the time off means two times on the same date find the same day.
    date = DateOf(date);
    if (const auto found = days_.find(date); found != days_.end()) return found->second;
    CDay* day = Week()->NewDay();
    day->SetAttributeValue("START_DATE", FormatStoredDate(date));
    days_.emplace(date, day);
    return day;
}

void UnscheduledDays::DropEmptyDays() {
    // With no term there are no indexed days to check.
    if (!term_) return;
    std::unordered_set<const CStored*> planned;
    for (const CSubject* subject : MembersAs<CSubject>(year_, "SUBJECTS"))
        for (const CLessonPlan* plan : LiveLessonPlansOf(*subject)) planned.insert(plan->GetRelation("DAY"));
    for (auto day = days_.begin(); day != days_.end();) {
        if (planned.count(day->second) > 0) {
            ++day;
            continue;
        }
        day->second->Delete();
        // erase returns the next entry, so the loop goes on without skipping one.
        day = days_.erase(day);
    }
    // With no days left, the term is deleted and both pointers cleared, so a later DayOn makes a
    // fresh term and week.
    if (days_.empty()) {
        term_->Delete();
        term_ = nullptr;
        week_ = nullptr;
    }
}

}  // namespace vantaro

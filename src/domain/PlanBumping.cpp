/*
 * Shifts a subject's lesson plans one teaching slot forward or back from a day, through the year's
 * school calendar. PlanBump arranges each subject's live plans along its slots, ranking
 * unscheduled plans past the last slot, works out each moving plan's new index and turns it into a
 * target day or, past the slots, a date after the year; it also counts the moves that leave each
 * medium-term plan's term. ApplyBump writes the targets, and MovePlanTo uses both to put one plan
 * on a day.
 */
#include "domain/PlanBumping.h"

#include <algorithm>
#include <unordered_map>

#include "domain/Periods.h"
#include "domain/Plans.h"
#include "domain/SchoolCalendar.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "domain/UnscheduledPlans.h"

namespace vantaro {
namespace {

// A plan and its place in its subject's order: the index of its slot, or, for an unscheduled
// plan, the number of slots and its place among the unscheduled plans.
struct Placed {
    CLessonPlan* plan;
    std::size_t index;
};

// Where a subject's plans are, for a bump from a day.
struct SubjectPlans {
    std::vector<const CalendarDay*> slots;
    std::vector<Placed> placed;
    std::size_t firstFromDay = 0;          // the index of the subject's first slot from the day on
    CLessonPlan* oneOffOnDay = nullptr;    // a plan on the day, which is no slot of the subject
};

// Plans on a live day that is neither a slot of the subject, an unscheduled day nor the bumped day
// are not arranged, so they never move; leftOut is skipped so a plan being moved onto the day is
// not shifted too.
SubjectPlans Arrange(const SchoolCalendar& calendar, const CSubject& subject, const CDay& day,
                     DateTime dayDate, const CLessonPlan* leftOut) {
    SubjectPlans arranged;
    arranged.slots = calendar.SlotsOf(subject);
    std::unordered_map<const CStored*, std::size_t> slotOf;
    for (std::size_t i = 0; i < arranged.slots.size(); ++i) slotOf.emplace(arranged.slots[i]->day, i);
    // The first slot dated on or after the day, which needs the slots in date order: with slots
    // dated 3, 5 and 10 and the day on 6, it is 2; after every slot it is the number of slots.
    arranged.firstFromDay = static_cast<std::size_t>(
        std::lower_bound(arranged.slots.begin(), arranged.slots.end(), dayDate,
                         [](const CalendarDay* slot, DateTime date) { return slot->date < date; }) -
        arranged.slots.begin());
    if (const auto own = slotOf.find(&day); own != slotOf.end()) arranged.firstFromDay = own->second;

    std::vector<CLessonPlan*> unscheduled;
    for (CLessonPlan* plan : LiveLessonPlansOf(subject)) {
        const CStored* planDay = plan->GetRelation("DAY");
        if (plan == leftOut || !IsLive(planDay)) continue;
        if (calendar.IsUnscheduled(planDay)) unscheduled.push_back(plan);
        else if (const auto slot = slotOf.find(planDay); slot != slotOf.end()) arranged.placed.push_back({plan, slot->second});
        else if (planDay == &day && !arranged.oneOffOnDay) arranged.oneOffOnDay = plan;
    }
    // Unscheduled plans go in date order after the last slot: with 5 slots, two of them get
    // indices 5 and 6.
    std::stable_sort(unscheduled.begin(), unscheduled.end(), [](const CLessonPlan* a, const CLessonPlan* b) {
        return DayDate(*a->GetRelation("DAY")) < DayDate(*b->GetRelation("DAY"));
    });
    for (std::size_t rank = 0; rank < unscheduled.size(); ++rank)
        arranged.placed.push_back({unscheduled[rank], arranged.slots.size() + rank});
    std::stable_sort(arranged.placed.begin(), arranged.placed.end(),
                     [](const Placed& a, const Placed& b) { return a.index < b.index; });
    return arranged;
}

// The new index of every plan that moves, in the subject's order; empty when the subject is
// blocked.
std::vector<Placed> NewPlaces(const SubjectPlans& arranged, BumpDirection direction, bool& blocked) {
    std::vector<Placed> moved;
    const std::size_t first = arranged.firstFromDay;
    // Forward: a plan on the day, when the day is not a slot of the subject, takes the first slot
    // from the day, and each plan from that slot on moves up one; with first 2, plans at 2, 3 and
    // 4 go to 3, 4 and 5, past the slots when there are five.
    if (direction == BumpDirection::Forward) {
        if (arranged.oneOffOnDay) moved.push_back({arranged.oneOffOnDay, first});
        for (const Placed& placed : arranged.placed)
            if (placed.index >= first) moved.push_back({placed.plan, placed.index + 1});
        return moved;
    }
    // Back: placed is in index order, so a plan on the first slot is met before any later one and
    // blocks the subject with no moves; otherwise each later plan moves down one.
    for (const Placed& placed : arranged.placed) {
        if (placed.index == first) {
            blocked = true;
            return {};
        }
        if (placed.index > first) moved.push_back({placed.plan, placed.index - 1});
    }
    return moved;
}

// The term a plan's day is in; null for an unscheduled plan.
CTerm* TermOfPlan(const SchoolCalendar& calendar, const CLessonPlan& plan) {
    const CalendarDay* day = calendar.Find(plan.GetRelation("DAY"));
    return day ? day->term : nullptr;
}

// For each move whose plan has a term and whose target is not a calendar day in that term, every
// live medium-term plan of the subject set in that term gets one more plan counted, each listed
// once across the whole bump.
void NoteSessionsLeft(const SchoolCalendar& calendar, const CSubject& subject, const std::vector<PlanMove>& moves,
                      std::vector<SessionLeft>& sessions) {
    for (const PlanMove& move : moves) {
        CTerm* from = TermOfPlan(calendar, *move.plan);
        const CalendarDay* to = calendar.Find(move.to);
        if (!from || (to && to->term == from)) continue;
        for (const CLongTermPlan* longTermPlan : MembersAs<CLongTermPlan>(subject, "LONG_TERM_PLANS")) {
            if (!IsLive(longTermPlan)) continue;
            for (CMedimumTermPlan* session : MembersAs<CMedimumTermPlan>(*longTermPlan, "MEDIMUM_TERM_PLANS")) {
                if (!IsLive(session) || session->GetRelation("TERM") != from) continue;
                const auto known = std::find_if(sessions.begin(), sessions.end(),
                                                [session](const SessionLeft& left) { return left.session == session; });
                if (known != sessions.end()) ++known->plans;
                else sessions.push_back({session, 1});
            }
        }
    }
}

}  // namespace

int PlannedBump::MoveCount() const {
    int count = 0;
    for (const SubjectBump& subject : subjects) count += static_cast<int>(subject.moves.size());
    return count;
}

// Moves with no target day that did not start unscheduled: plans pushed past the subject's last
// slot.
std::vector<const PlanMove*> PlannedBump::PastTheYear() const {
    std::vector<const PlanMove*> past;
    for (const SubjectBump& subject : subjects)
        for (const PlanMove& move : subject.moves)
            if (!move.to && !move.fromUnscheduled) past.push_back(&move);
    return past;
}

// The long-term plan's subject comes first; the plan's own SUBJECT is used when there is no
// long-term plan or it has no subject.
CSubject* SubjectOfPlan(const CLessonPlan& plan) {
    if (const CStored* longTermPlan = plan.GetRelation("LONG_TERM_PLAN"))
        if (auto* subject = RelationAs<CSubject>(*longTermPlan, "SUBJECT")) return subject;
    return RelationAs<CSubject>(plan, "SUBJECT");
}

std::vector<CSubject*> SubjectsTaughtThatDay(const SchoolCalendar& calendar, const CDay& day) {
    std::vector<CSubject*> subjects;
    const CalendarDay* found = calendar.Find(&day);
    if (!found) return subjects;
    for (CSubject* subject : MembersAs<CSubject>(calendar.Year(), "SUBJECTS"))
        if (IsLive(subject) && calendar.IsSlot(*found, *subject)) subjects.push_back(subject);
    return subjects;
}

PlannedBump PlanBump(const SchoolCalendar& calendar, CDay& day, const std::vector<CSubject*>& subjects,
                     BumpDirection direction, const CLessonPlan* leftOut) {
    PlannedBump bump;
    bump.direction = direction;
    bump.day = &day;
    const CalendarDay* inCalendar = calendar.Find(&day);
    const DateTime dayDate = inCalendar ? inCalendar->date : DayDate(day);
    for (CSubject* subject : subjects) {
        const SubjectPlans arranged = Arrange(calendar, *subject, day, dayDate, leftOut);
        SubjectBump subjectBump;
        subjectBump.subject = subject;
        const std::vector<Placed> moved = NewPlaces(arranged, direction, subjectBump.blocked);
        // How many dates past the year the furthest move needs: with 5 slots and moves to indices
        // 5 and 6, beyond is 2 and SlotsAfterYear gives two dates.
        std::size_t beyond = 0;
        for (const Placed& placed : moved)
            if (placed.index >= arranged.slots.size()) beyond = std::max(beyond, placed.index - arranged.slots.size() + 1);
        const std::vector<DateTime> after = calendar.SlotsAfterYear(*subject, beyond);
        for (const Placed& placed : moved) {
            const CStored* from = placed.plan->GetRelation("DAY");
            PlanMove move;
            move.plan = placed.plan;
            move.fromDate = DayDate(*from);
            move.fromUnscheduled = calendar.IsUnscheduled(from);
            if (placed.index < arranged.slots.size()) {
                move.to = arranged.slots[placed.index]->day;
                move.toDate = arranged.slots[placed.index]->date;
            } else {
                move.toDate = after[placed.index - arranged.slots.size()];
                // An unscheduled plan whose new date is the one it already has would not move, so
                // no move is kept.
                if (move.fromUnscheduled && move.fromDate == move.toDate) continue;
            }
            subjectBump.moves.push_back(move);
        }
        NoteSessionsLeft(calendar, *subject, subjectBump.moves, bump.sessions);
        bump.subjects.push_back(std::move(subjectBump));
    }
    return bump;
}

// Targets were fixed by PlanBump, so they can be written in any order; a move without a target day
// goes to the unscheduled day DayOn gives for its date. Empty unscheduled days are dropped once,
// after every move, and only if a move left or entered one.
void ApplyBump(CYear& year, const PlannedBump& bump) {
    UnscheduledDays unscheduled(year);
    bool touchesUnscheduled = false;
    for (const SubjectBump& subject : bump.subjects)
        for (const PlanMove& move : subject.moves) {
            touchesUnscheduled = touchesUnscheduled || !move.to || move.fromUnscheduled;
            move.plan->SetRelation("DAY", move.to ? move.to : unscheduled.DayOn(move.toDate));
        }
    if (touchesUnscheduled) unscheduled.DropEmptyDays();
}

CLessonPlan* PlanInTheWay(const CLessonPlan& plan, const CDay& day) {
    const CSubject* subject = SubjectOfPlan(plan);
    if (!subject) return nullptr;
    for (CLessonPlan* other : LiveLessonPlansOf(*subject))
        if (other != &plan && other->GetRelation("DAY") == &day) return other;
    return nullptr;
}

// With Swap the plan in the way takes the moving plan's old day; otherwise a forward bump from the
// day, leaving the moving plan out, shifts it and every plan of the subject from that slot on
// before the moving plan takes the day. An unscheduled old day may be left empty, so empty ones
// are dropped.
void MovePlanTo(CYear& year, CLessonPlan& plan, CDay& day, MoveMode mode) {
    CStored* from = plan.GetRelation("DAY");
    if (from == &day) return;
    CLessonPlan* other = PlanInTheWay(plan, day);
    if (other && mode == MoveMode::Swap) {
        other->SetRelation("DAY", from);
    } else if (other) {
        const SchoolCalendar calendar(year);
        ApplyBump(year, PlanBump(calendar, day, {SubjectOfPlan(plan)}, BumpDirection::Forward, &plan));
    }
    plan.SetRelation("DAY", &day);
    if (IsUnscheduledDay(from)) UnscheduledDays(year).DropEmptyDays();
}

}  // namespace vantaro

/*
 * Builds a read-only view of a year's teaching days for lesson planning, and offers helpers that
 * edit those days. The constructor walks the year's live teaching days once. It keeps the first
 * day found for each weekday and week in a fixed array, and records a bitmask of taught slots for
 * each subject. Day, Included and Teaches then answer from that state alone, falling back from
 * week B to week A. The free functions read or change one day's SUBJECTS association.
 * SetTwoWeekTimetable deletes, restores or creates week B days on the year itself, so a
 * TeachingTimetable built earlier no longer matches the year.
 */
#include "domain/TeachingTimetable.h"

#include <algorithm>

#include "domain/Lookups.h"
#include "domain/Periods.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"

namespace vantaro {
namespace {

// The subject a member of SUBJECTS stands for: itself, or the subject that owns a set.
CSubject* SubjectNamedBy(CStored* member) {
    // A subject named directly stands for itself. A set stands for its parent only when that
    // parent is a subject; otherwise the result is null and SubjectsTaughtOn skips the member.
    if (auto* subject = dynamic_cast<CSubject*>(member)) return subject;
    if (dynamic_cast<CSet*>(member)) return dynamic_cast<CSubject*>(member->GetParent());
    return nullptr;
}

// Keeps the TEACHING_DAYS members that pass IsLive, in the year's order. The constructor relies on
// that order when it keeps the first day of each slot.
std::vector<CTeachingDay*> LiveTeachingDays(const CStored& year) {
    std::vector<CTeachingDay*> days;
    for (CTeachingDay* day : MembersAs<CTeachingDay>(year, "TEACHING_DAYS"))
        if (IsLive(day)) days.push_back(day);
    return days;
}

}  // namespace

std::size_t TeachingTimetable::Slot(int weekday, TimetableWeek week) {
    // Week A's weekdays 1 to kDaysInWeek take slots from 0, and week B's follow them. With seven
    // days, Wednesday of week B is 7 + 3 - 1 = slot 9. The weekday must already lie from 1 to
    // kDaysInWeek.
    return static_cast<std::size_t>((week == TimetableWeek::B ? kDaysInWeek : 0) + weekday - 1);
}

TeachingTimetable::TeachingTimetable(const CYear& year) {
    // The first live day of each number counts, as TeachingDayOf finds it.
    for (const CTeachingDay* day : LiveTeachingDays(year)) {
        const std::optional<int> weekday = day->Weekday();
        // A day whose DAY_OF_WEEK is unreadable or out of range takes no slot, and its subjects
        // count nowhere.
        if (!weekday) continue;
        const std::size_t slot = Slot(*weekday, day->Week());
        // A later live day with the same weekday and week is ignored, together with the subjects
        // it names.
        if (days_[slot]) continue;
        days_[slot] = day;
        twoWeeks_ = twoWeeks_ || day->Week() == TimetableWeek::B;
        // Each subject taught that day gets bit `slot` set. A subject on Monday of week A and
        // Monday of week B ends with bits 0 and 7, that is 0x81.
        for (const CSubject* subject : SubjectsTaughtOn(*day))
            taught_[subject] |= static_cast<std::uint16_t>(1u << slot);
    }
}

const CTeachingDay* TeachingTimetable::Day(int weekday, TimetableWeek week) const {
    // Out-of-range weekdays return null before Slot is used, so the array index stays inside
    // days_.
    if (weekday < 1 || weekday > kDaysInWeek) return nullptr;
    if (const CTeachingDay* own = days_[Slot(weekday, week)]) return own;
    // In a one-week timetable, every week B question gets week A's day.
    return days_[Slot(weekday, TimetableWeek::A)];
}

bool TeachingTimetable::Included(int weekday, TimetableWeek week) const {
    const CTeachingDay* day = Day(weekday, week);
    // Only the stored text "TRUE" counts. A missing day or any other value means no lessons are
    // planned.
    return day && day->GetAttributeValue("INCLUDE_IN_LESSON_PLANING") == "TRUE";
}

bool TeachingTimetable::Teaches(const CStored& subject, int weekday, TimetableWeek week) const {
    const auto found = taught_.find(&subject);
    // A subject named on no day counts as taught, even on a day that is missing.
    if (found == taught_.end()) return true;
    const CTeachingDay* day = Day(weekday, week);
    if (!day) return false;
    const std::optional<int> dayWeekday = day->Weekday();
    // The bit is taken from the slot of the day actually found, not of the one asked for. When
    // week B falls back to week A's Tuesday, the week A Tuesday bit is tested.
    return dayWeekday && (found->second >> Slot(*dayWeekday, day->Week()) & 1u) != 0;
}

std::vector<CSubject*> SubjectsTaughtOn(const CTeachingDay& day) {
    std::vector<CSubject*> subjects;
    for (CStored* member : day.AssociationItems("SUBJECTS")) {
        CSubject* subject = SubjectNamedBy(member);
        // A subject named both directly and through a set is listed only once, at its first
        // appearance.
        if (subject && std::find(subjects.begin(), subjects.end(), subject) == subjects.end())
            subjects.push_back(subject);
    }
    return subjects;
}

bool IsNamedOn(const CTeachingDay& day, const CStored& subjectOrSet) {
    const std::vector<CStored*> named = day.AssociationItems("SUBJECTS");
    // Compares object pointers, so a subject that is reached only through one of its sets does not
    // count as named.
    return std::find(named.begin(), named.end(), &subjectOrSet) != named.end();
}

void SetTaught(CTeachingDay& day, CStored& subjectOrSet, bool taught) {
    if (taught) day.AddToAssociation("SUBJECTS", &subjectOrSet);
    else day.RemoveFromAssociation("SUBJECTS", &subjectOrSet);
}

void SetTwoWeekTimetable(CYear& year, bool on) {
    for (int weekday = 1; weekday <= kDaysInWeek; ++weekday) {
        CTeachingDay* weekB = nullptr;
        for (CTeachingDay* day : MembersAs<CTeachingDay>(year, "TEACHING_DAYS"))
            if (day->Weekday() == weekday && day->Week() == TimetableWeek::B && (!weekB || IsLive(day))) weekB = day;
        if (!on) {
            // Only a live week B day is deleted. An absent or already deleted one is left as it
            // is.
            if (IsLive(weekB)) weekB->Delete();
            continue;
        }
        if (weekB) {
            // Restoring brings back the day with its own subjects and inclusion flag, not a fresh
            // copy of week A.
            if (!IsLive(weekB)) weekB->Restore();
            continue;
        }
        const CTeachingDay* weekA = TeachingDayOf(year, weekday, true);
        CTeachingDay* copy = year.NewTeachingDay();
        // The new day is numbered weekday + kWeekBOffset; Friday, 5, becomes 12. It then copies
        // week A's inclusion flag and SUBJECTS ids from the day TeachingDayOf returned.
        copy->SetAttributeValue("DAY_OF_WEEK", std::to_string(weekday + kWeekBOffset));
        copy->SetAttributeValue("INCLUDE_IN_LESSON_PLANING", weekA->GetAttributeValue("INCLUDE_IN_LESSON_PLANING"));
        copy->SetAssociationIDs("SUBJECTS", weekA->PropertyContentByName("ASSOCATION", "SUBJECTS"));
    }
}

}  // namespace vantaro

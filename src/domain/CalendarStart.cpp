#include "domain/CalendarStart.h"

#include "domain/Periods.h"
#include "factory/CStored.h"

namespace vantaro {
namespace {

constexpr std::string_view kYearStart = "ACADEMIC_YEAR_START_DATE";
constexpr std::string_view kYearEnd = "ACADEMIC_YEAR_END_DATE";

// The attribute's date, or 0 when it holds none.
DateTime DateIn(const CStored* object, std::string_view attribute) {
    if (!object) return 0;
    const DateTime date = ParseStoredDate(object->GetAttributeValue(attribute));
    return IsRealDate(date) ? date : 0;
}

const CStored* YearOf(const CStored& object) {
    const CStored* at = &object;
    for (int depth = 0; at && depth < 16; ++depth, at = at->GetParent())
        if (dynamic_cast<const CYear*>(at)) return at;
    return nullptr;
}

// The day after the end of the last term before this one in the year's list that has an end.
DateTime AfterTermBefore(const CStored& term, const CStored* year) {
    if (!year) return 0;
    DateTime after = 0;
    for (const CStored* other : year->AssociationItems("TERMS")) {
        if (other == &term) break;
        if (const DateTime end = DateIn(other, "END_DATE")) after = end + 1;
    }
    return after;
}

// The suggestion of the object's place in the year; 0 when it has none of its own.
DateTime PlaceDate(const CStored& object, std::string_view attribute, const CStored* year, DateTime today) {
    if (dynamic_cast<const CYear*>(&object)) return attribute == kYearEnd ? DateIn(&object, kYearStart) : 0;
    if (dynamic_cast<const CTerm*>(&object)) {
        const DateTime start = DateIn(&object, "START_DATE");
        return attribute == "END_DATE" && start ? start : AfterTermBefore(object, year);
    }
    if (dynamic_cast<const CWeek*>(&object) || dynamic_cast<const CDay*>(&object)) {
        for (const CStored* period = object.GetParent(); period && period != year; period = period->GetParent())
            if (const DateTime start = DateIn(period, "START_DATE")) return start;
        return 0;
    }
    const DateTime start = DateIn(year, kYearStart);
    const DateTime end = DateIn(year, kYearEnd);
    return start && end && today >= start && today < end + 1 ? DateOf(today) : 0;
}

}  // namespace

DateTime CalendarStartFor(const CStored& object, std::string_view attribute, DateTime today) {
    if (const DateTime own = DateIn(&object, attribute)) return own;
    const CStored* year = YearOf(object);
    if (const DateTime place = PlaceDate(object, attribute, year, today)) return place;
    if (const DateTime start = DateIn(year, kYearStart)) return start;
    return DateOf(today);
}

}  // namespace vantaro

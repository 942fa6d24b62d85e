#pragma once

#include <vector>

namespace vantaro {

class CTerm;
class CWeek;
class CYear;

// Divides the term into one live week per Monday, from the week of its start date to the week
// of its end date. Weeks already there for a Monday are kept (with their days); the others are
// deleted. A start after the end is swapped first. Does nothing unless both dates are set.
void BuildWeeks(CTerm& term);

// Gives the week one live day per weekday on which the year plans lessons and that lies within
// its term (when the term's first and last days are set), each with a lesson plan for every
// subject the timetable teaches on that weekday (in a two-week timetable, in the week's turn),
// and deletes the lesson plans of the year whose day has gone. Missing teaching days are made.
// Does nothing unless the week's start is set.
void BuildDays(CWeek& week, CYear& year);

// BuildDays for every live week of the term, building the term's weeks first when it has none;
// false, building nothing, when it has none and they cannot be built (its first or last day is
// not set).
bool BuildDays(CTerm& term, CYear& year);
// The same for every live term of the year; the terms whose days could not be built.
std::vector<CTerm*> BuildDays(CYear& year);

// Whether the year plans lessons on any weekday, so that Build Days makes some day.
bool AnyTeachingDay(CYear& year);

}  // namespace vantaro

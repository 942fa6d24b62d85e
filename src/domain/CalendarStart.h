#pragma once

#include <string_view>

#include "routines/DateTime.h"

namespace vantaro {

class CStored;

// The day a calendar opened for an object's date attribute starts on: the date it holds; for an
// empty date or a marker, the nearest date its place in the year suggests:
// - a term's end: its start; a term's start (or an end without a start): the day after the term
//   before it ends;
// - a week's or a day's start: the start of the period holding it;
// - the year's end: its start;
// - anything else (a birthday, an absence, a note): today while the year runs, else the year's
//   start.
// Where no such date is set, the year's start, and without one, today.
DateTime CalendarStartFor(const CStored& object, std::string_view attribute, DateTime today);

}  // namespace vantaro

#pragma once

#include <functional>

namespace vantaro {

class TFormControlerAncestor;

// The commands that move lesson plans along the calendar, for the planning organiser and the
// plan window:
//   "Lose This Day..."    (ActionLoseThisDay) on a day, or on a lesson of it;
//   "Lose This Lesson..." (ActionLoseThisLesson) on a lesson plan, or on a subject's empty
//                         lesson of a day;
//   "Move To..."          (ActionMoveLessonPlanTo) on a lesson plan: to the day of the source
//                         when there is one (a plan dropped on a lesson), else to a date chosen.
// Each works on the window's current target and source, runs as one step of the history, and
// ends with refreshAll, which rebuilds every open window (plan windows' captions too).
void AddPlanCalendarActions(TFormControlerAncestor& window, std::function<void()> refreshAll);

}  // namespace vantaro

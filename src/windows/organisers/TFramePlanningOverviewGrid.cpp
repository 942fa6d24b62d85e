#include "windows/organisers/TFramePlanningOverviewGrid.h"

#include <algorithm>

#include "domain/Lookups.h"
#include "domain/Periods.h"
#include "domain/Plans.h"
#include "domain/SchoolCalendar.h"
#include "domain/Subjects.h"
#include "domain/UnscheduledPlans.h"
#include "grid/markup/CellMarkup.h"
#include "routines/IdentifierCaption.h"

namespace vantaro {
namespace {

constexpr int kLessonPlanPicture = 1;
constexpr int kSubjectHeadingRow = 2;

}  // namespace

TFramePlanningOverviewGrid::TFramePlanningOverviewGrid(QWidget* parent)
    : TFrameOrganiserGrid(parent) {}

double TFramePlanningOverviewGrid::ColumnWidth(int column) {
    if (column == 0) return 0.25;
    return SubjectColumnShare(0.75, Grid().ColumnCount() - 1);
}

void TFramePlanningOverviewGrid::BuildPage() {
    BeginPage(1, 3);
    std::vector<SubjectColumn> subjects;
    if (const CYear* year = Year()) {
        subjects = SubjectColumnsByForm(*year);
        PeriodRows(*year, subjects);
        // The way to the timetable, at the head of the day headings.
        if (!subjects.empty()) {
            const int row = CurrentRow();
            SetCurrentRow(kSubjectHeadingRow);
            SetRowCell(0, HeadingCell(IdentifierCaption("TIMETABLE"), {.action = "ActionViewTimetable", .target = year}));
            SetCurrentRow(row);
        }
    }
    TitleBand(subjects.empty() ? "Planning" : "Planning Organiser");
    // A page without periods or without subjects has nothing to keep fixed; EndPage drops
    // fixed counts that are not below the page's.
    EndPage(3, 1);
}

void TFramePlanningOverviewGrid::PeriodRows(const CYear& year,
                                            const std::vector<SubjectColumn>& subjects) {
    std::vector<PlansByDay> plans;
    for (const SubjectColumn& subject : subjects) plans.push_back(LessonPlansOf(*subject.subject));
    const SchoolCalendar calendar(const_cast<CYear&>(year));
    const int columns = CurrentColumn() + 1;
    for (CTerm* term : ShownMembers<CTerm>(year, "TERMS")) {
        if (IsUnscheduledTerm(term)) continue;
        NextRow();
        SetRowCell(0, HeadingCell(term->DisplayText(), {.target = term, .level = 1}));
        for (CWeek* week : ShownMembers<CWeek>(*term, "WEEKS")) {
            NextRow();
            HeadingBand(columns, week->DisplayText(), week, 2);
            for (CDay* day : ShownMembers<CDay>(*week, "DAYS")) {
                NextRow();
                SetRowCell(0, HeadingCell(day->DisplayText(), {.target = day, .level = 3}));
                for (std::size_t i = 0; i < subjects.size(); ++i)
                    SetRowCell(subjects[i].column, LessonCell(plans[i], *subjects[i].subject, *day, calendar));
            }
        }
    }
    UnscheduledRows(subjects, plans, calendar);
}

// Each subject's unscheduled plans down its column, in the order they would be taught, under a
// band that names them.
void TFramePlanningOverviewGrid::UnscheduledRows(const std::vector<SubjectColumn>& subjects,
                                                 const std::vector<PlansByDay>& plans,
                                                 const SchoolCalendar& calendar) {
    std::vector<std::vector<CLessonPlan*>> unscheduled(subjects.size());
    std::size_t longest = 0;
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        for (const auto& [day, plan] : plans[i])
            if (calendar.IsUnscheduled(day)) unscheduled[i].push_back(plan);
        std::sort(unscheduled[i].begin(), unscheduled[i].end(), [](const CLessonPlan* a, const CLessonPlan* b) {
            return DayDate(*a->GetRelation("DAY")) < DayDate(*b->GetRelation("DAY"));
        });
        longest = std::max(longest, unscheduled[i].size());
    }
    if (longest == 0) return;
    NextRow();
    HeadingBand(CurrentColumn() + 1, IdentifierCaption("UNSCHEDULED_PLANS"), nullptr, 1);
    for (std::size_t k = 0; k < longest; ++k) {
        NextRow();
        for (std::size_t i = 0; i < subjects.size(); ++i)
            if (k < unscheduled[i].size())
                SetRowCell(subjects[i].column,
                           AddDragSource(SelectablePictureCell(
                               kLessonPlanPicture, {.action = "ActionOpenLessonPlan", .target = unscheduled[i][k]})));
    }
}

// The lesson plans LessonPlanFor finds, for every day at once: the first shown plan of each day
// in the subject's long-term plan. A page of a year's days would otherwise walk every plan of
// the subject once per day.
TFramePlanningOverviewGrid::PlansByDay TFramePlanningOverviewGrid::LessonPlansOf(
    CSubject& subject) const {
    PlansByDay plans;
    if (const CLongTermPlan* longTermPlan = LongTermPlanOf(subject, false))
        for (CLessonPlan* plan : ShownMembers<CLessonPlan>(*longTermPlan, "LESSON_PLANS"))
            plans.try_emplace(plan->GetRelation("DAY"), plan);
    return plans;
}

// A plan shows wherever it is; an empty lesson only on a day that teaches the subject, unless
// every lesson is shown. A plan can be dropped on either.
std::string TFramePlanningOverviewGrid::LessonCell(const PlansByDay& plans, const CSubject& subject,
                                                   const CDay& day, const SchoolCalendar& calendar) const {
    const auto found = plans.find(&day);
    if (found != plans.end())
        return AddDragTarget(SelectablePictureCell(kLessonPlanPicture,
                                                   {.action = "ActionOpenLessonPlan", .target = found->second}));
    const CalendarDay* inCalendar = calendar.Find(&day);
    if (!showAllLessons_ && inCalendar && !calendar.IsSlot(*inCalendar, subject)) return {};
    return AddDragTarget(TextCell({}, {.action = "ActionCreateLessonPlan", .target = &subject, .source = &day}));
}

}  // namespace vantaro

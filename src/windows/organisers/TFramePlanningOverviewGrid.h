#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "windows/organisers/TFrameOrganiserGrid.h"

namespace vantaro {

class CDay;
class CLessonPlan;
class SchoolCalendar;

// The planning organiser: the year's terms, weeks and days down the page against its subjects
// grouped by form, with a cell per subject and day that opens that day's lesson plan or, where
// there is none, offers to create it. A lesson cell shows only where the timetable teaches the
// subject, unless every lesson is shown (for a one-off lesson); a plan shows wherever it is. The
// subjects' unscheduled plans follow the terms, each ready to be dragged onto a lesson.
class TFramePlanningOverviewGrid : public TFrameOrganiserGrid {
    Q_OBJECT

public:
    explicit TFramePlanningOverviewGrid(QWidget* parent = nullptr);

    double ColumnWidth(int column) override;
    void BuildPage() override;

    void SetShowAllLessons(bool on) { showAllLessons_ = on; }
    bool ShowAllLessons() const { return showAllLessons_; }

private:
    using PlansByDay = std::unordered_map<const CStored*, CLessonPlan*>;

    void PeriodRows(const CYear& year, const std::vector<SubjectColumn>& subjects);
    void UnscheduledRows(const std::vector<SubjectColumn>& subjects, const std::vector<PlansByDay>& plans,
                         const SchoolCalendar& calendar);
    PlansByDay LessonPlansOf(CSubject& subject) const;
    std::string LessonCell(const PlansByDay& plans, const CSubject& subject, const CDay& day,
                           const SchoolCalendar& calendar) const;

    bool showAllLessons_ = false;
};

}  // namespace vantaro

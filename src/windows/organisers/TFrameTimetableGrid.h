#pragma once

#include <string>
#include <vector>

#include "windows/organisers/TFrameOrganiserGrid.h"

namespace vantaro {

class CTeachingDay;

// The timetable page: the year's subjects grouped by form, each with its sets below it, down the
// page against the weekdays on which lessons are planned (week A's, then week B's in a two-week
// timetable), ticked where taught. A click, Space or Enter on a tick turns it over, as one step
// of the history (ActionToggleTimetable on the teaching day, with the subject or set as source);
// the cell above the subjects turns the second week on and off (ActionTwoWeekTimetable).
class TFrameTimetableGrid : public TFrameOrganiserGrid {
    Q_OBJECT

public:
    explicit TFrameTimetableGrid(QWidget* parent = nullptr);

    double ColumnWidth(int column) override;
    void BuildPage() override;
    // "Maths taught on Monday" or "Maths not taught on Monday Week B" for a tick.
    std::string CellActionName(int column, int row) const override;

protected:
    void StringGridClick() override;

private:
    struct DayColumn {
        const CTeachingDay* day;
        int weekday;  // 1 Monday to 7 Sunday
        bool weekB;
    };

    void DayHeadings(const std::vector<DayColumn>& columns, bool twoWeeks);
    void TickRow(const CStored& item, int level, const std::vector<DayColumn>& columns);
};

}  // namespace vantaro

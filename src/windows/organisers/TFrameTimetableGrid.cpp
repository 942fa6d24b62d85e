/*
 * Builds the timetable organiser page: a label column, then one tick column for each teaching day
 * included in the year's timetable, with week A's days first and week B's after when the timetable
 * runs two weeks. BuildPage collects the DayColumn list once and hands the same list to
 * DayHeadings and to TickRow for each subject and its shown sets, so day i always sits in grid
 * column i + 1. Row 1 holds the two-week check and the week bands, and row 2 holds the weekday
 * names. A click on a tick is not applied here: it is rewritten as a toggle action and run by the
 * controller, and CellActionName describes ticks in words.
 */
#include "windows/organisers/TFrameTimetableGrid.h"

#include <algorithm>

#include "domain/Periods.h"
#include "domain/Subjects.h"
#include "domain/TeachingTimetable.h"
#include "factory/CRelationManager.h"
#include "grid/GridController.h"
#include "grid/GridErrors.h"
#include "grid/markup/CellMarkup.h"
#include "grid/markup/CellReaders.h"
#include "routines/IdentifierCaption.h"
#include "routines/Platform.h"
#include "routines/Words.h"

namespace vantaro {
namespace {

// Fixed header rows; content rows start below kDayRow.
constexpr int kWeekRow = 1;
constexpr int kDayRow = 2;
// Tick cells are built with no action, which is how IsTick tells them apart; a click adds this
// action to a copy of the markup.
constexpr char kToggleAction[] = "ActionToggleTimetable";
// A weekday column is as wide as the longest weekday's name.
constexpr char kWidestDay[] = "Wednesday";

// The weekday's full name in the user's locale, whose names start with Sunday.
std::string WeekdayName(int weekday) {
    // With weekdays numbered 1 Monday to 7 Sunday, the modulo sends Sunday to index 0, the
    // locale's first name, and leaves Monday to Saturday as 1 to 6.
    return Platform::CurrentLocale().longDayNames[static_cast<std::size_t>(weekday % kDaysInWeek)];
}

// A tick carries a check state (check >= 0), has no action and targets a teaching day; weekday
// headings have no check, and the two-week cell has an action and targets the year, so neither
// counts.
bool IsTick(const std::string& markup) {
    return ReadCellFacts(markup).check >= 0 && CellValue(markup, cell::kAction).empty() &&
           dynamic_cast<const CTeachingDay*>(CellTarget(markup));
}

}  // namespace

TFrameTimetableGrid::TFrameTimetableGrid(QWidget* parent) : TFrameOrganiserGrid(parent) {}

double TFrameTimetableGrid::ColumnWidth(int column) {
    // Column 0 takes 0.3 and the day columns share the other 0.7: with 5 day columns, ColumnCount
    // is 6 and each share is 0.14. The max keeps the divisor at 1 or more when only the label
    // column exists.
    if (column == 0) return 0.3;
    return TextColumnShare(kWidestDay, 0.7 / std::max(Grid().ColumnCount() - 1, 1));
}

void TFrameTimetableGrid::BuildPage() {
    BeginPage(1, 3);
    const CYear* year = Year();
    if (year) {
        const TeachingTimetable timetable(*year);
        std::vector<DayColumn> columns;
        for (const TimetableWeek week : {TimetableWeek::A, TimetableWeek::B}) {
            // Week B's days are added only in a two-week timetable; the break ends the loop after
            // week A otherwise.
            if (week == TimetableWeek::B && !timetable.TwoWeeks()) break;
            for (int weekday = 1; weekday <= kDaysInWeek; ++weekday)
                if (timetable.Included(weekday, week))
                    columns.push_back({timetable.Day(weekday, week), weekday, week == TimetableWeek::B});
        }
        // Headings go in first because they use fixed rows; the subject rows follow below them.
        DayHeadings(columns, timetable.TwoWeeks());
        // Each row writer calls NextRow before writing, so starting at the day row puts the first
        // content row directly below it.
        SetCurrentRow(kDayRow);
        for (const SubjectGroup& group : SubjectsByForm(*year)) {
            if (group.subjects.empty()) continue;
            // Subjects with no relation get no group heading and sit straight under the previous
            // rows.
            if (group.name != CRelationManager::kNoRelation) {
                NextRow();
                SetRowCell(0, InfoCell(UnderscoresToSpaces(group.name)));
            }
            for (const CSubject* subject : group.subjects) {
                TickRow(*subject, 1, columns);
                // Only shown sets get a row, one level deeper than their subject.
                for (const CSet* set : ShownMembers<CSet>(*subject, "SETS")) TickRow(*set, 2, columns);
            }
        }
        // The last day column has index columns.size(), because day columns start at 1.
        SetCurrentColumn(static_cast<int>(columns.size()));
    }
    TitleBand(IdentifierCaption("TIMETABLE"));
    if (year) {
        // The current row is saved and restored around the check in row 1, so the page ends after
        // the last content row.
        const int row = CurrentRow();
        SetCurrentRow(kWeekRow);
        SetRowCell(0, AddCheck(LabelCell("Two-Week Timetable",
                                         {.action = "ActionTwoWeekTimetable", .target = year}),
                               TeachingTimetable(*year).TwoWeeks()));
        SetCurrentRow(row);
    }
    EndPage(3, 1);
}

// Row 2 names the weekdays; in a two-week timetable row 1 bands each week's columns.
void TFrameTimetableGrid::DayHeadings(const std::vector<DayColumn>& columns, bool twoWeeks) {
    SetCurrentRow(kDayRow);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Column 0 holds the row labels, so day i goes in column i + 1.
        const int column = static_cast<int>(i) + 1;
        SetRowCell(column, AddColumnHeading(HeadingCell(WeekdayName(columns[i].weekday), {.target = columns[i].day})));
    }
    // A one-week timetable has no week bands; row 1 holds only the two-week check.
    if (!twoWeeks) return;
    SetCurrentRow(kWeekRow);
    for (const bool weekB : {false, true}) {
        std::vector<int> band;
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].weekB == weekB) band.push_back(static_cast<int>(i) + 1);
        const std::string name = IdentifierCaption(weekB ? "WEEK_B" : "WEEK_A");
        for (std::size_t k = 0; k < band.size(); ++k) {
            // A week with one column gets a whole name cell; otherwise the name starts the band
            // and the other cells stay empty. For example, Monday to Friday in columns 1 to 5 give
            // a start cell at 1, middle cells at 2 to 4 and an end cell at 5.
            std::string label = band.size() == 1 ? InfoCell(name)
                                : k == 0        ? InfoCellStart(name)
                                : k + 1 == band.size() ? InfoCellEnd({})
                                                       : InfoCellMiddle({});
            SetRowCell(band[k], std::move(label));
        }
    }
}

void TFrameTimetableGrid::TickRow(const CStored& item, int level, const std::vector<DayColumn>& columns) {
    NextRow();
    // Subjects use their short text and sets their full text.
    const std::string name = dynamic_cast<const CSubject*>(&item)
                                 ? static_cast<const CSubject&>(item).ShortDisplayText()
                                 : item.DisplayText();
    SetRowCell(0, HeadingCell(name, {.target = &item, .level = level}));
    for (std::size_t i = 0; i < columns.size(); ++i)
        SetRowCell(static_cast<int>(i) + 1,
                   AddCheck(TextCell({}, {.target = columns[i].day, .source = &item}), IsNamedOn(*columns[i].day, item)));
}

// A tick turns over as the controller runs the toggle on it, so it is a step of the history.
void TFrameTimetableGrid::StringGridClick() {
    const QPoint cell = PressedCell();
    // Presses outside the columns, presses on cells that are not ticks, and presses with no
    // controller are ignored.
    if (cell.x() < 0 || !IsTick(PressedMarkup()) || !Controller()) return;
    const std::string toggle = SetCellValue(PressedMarkup(), cell::kAction, kToggleAction);
    // The grid is not changed here; running the cell through the controller records the toggle,
    // and any errors are reported instead of propagating.
    ReportErrors([&] { Controller()->RunCell(toggle); });
}

std::string TFrameTimetableGrid::CellActionName(int column, int row) const {
    const std::string& markup = Cell(column, row);
    // Cells that are not ticks keep the base class's name.
    if (!IsTick(markup)) return TFrameOrganiserGrid::CellActionName(column, row);
    const CStored* item = CellSource(markup, Factory());
    const CStored* day = CellTarget(markup, Factory());
    // The item or the day can no longer be found through the factory, for example once it has been
    // deleted; the tick then gets no name.
    if (!item || !day) return {};
    // A check above 0 means taught, so a ticked Maths on Monday reads "Maths taught on Monday".
    const bool taught = ReadCellFacts(markup).check > 0;
    return item->DisplayText() + (taught ? " taught on " : " not taught on ") + day->DisplayText();
}

}  // namespace vantaro

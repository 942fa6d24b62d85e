/*
 * Keeps the choice behind a bump: the year, the day, the listed subjects, the ticked set, the
 * direction and a calendar of the year. Setup, SetDirection and SetTicked each call Replan, which
 * rebuilds bump_ through PlanBump and emits BumpChanged. BuildPage draws three columns from that
 * state: a title, the ticks, the moves, the plans past the year's end and the medium-term plans
 * left. StringGridClick turns a pressed check into a direction or tick change and rebuilds the
 * page. Until Setup has given a day, Replan does nothing and the page shows only its title.
 */
#include "windows/calendar/TFrameBumpGrid.h"

#include "domain/Periods.h"
#include "domain/Plans.h"
#include "domain/SchoolCalendar.h"
#include "domain/Subjects.h"
#include "grid/GridErrors.h"
#include "grid/markup/CellMarkup.h"
#include "grid/markup/CellReaders.h"
#include "routines/Platform.h"

namespace vantaro {
namespace {

constexpr int kColumns = 3;
// The three widths add to 1.0: 0.4 for the subject or label column and 0.3 for each of the From
// and To columns.
constexpr double kWidths[kColumns] = {0.4, 0.3, 0.3};
// These values are stored in the two direction cells and matched in StringGridClick.
constexpr char kForward[] = "FORWARD";
constexpr char kBack[] = "BACK";
constexpr char kUnscheduledPlans[] = "Unscheduled Plans";

std::string SubjectName(const CSubject* subject) { return subject ? subject->ShortDisplayText() : std::string(); }

// For example, 1 gives "1 lesson plan" and 0 or 3 give "0 lesson plans" or "3 lesson plans".
std::string PlansCount(int plans) { return std::to_string(plans) + (plans == 1 ? " lesson plan" : " lesson plans"); }

}  // namespace

TFrameBumpGrid::TFrameBumpGrid(QWidget* parent) : TFrameGridAncestor(parent) {
    setObjectName(QStringLiteral("ViewBumpGrid"));
}

TFrameBumpGrid::~TFrameBumpGrid() = default;

void TFrameBumpGrid::Setup(CYear& year, CDay& day, const std::vector<CSubject*>& listed,
                           const std::vector<CSubject*>& ticked, std::string title) {
    year_ = &year;
    day_ = &day;
    title_ = std::move(title);
    listed_ = listed;
    // Subjects ticked twice collapse into one entry in the set.
    ticked_ = std::set<const CSubject*>(ticked.begin(), ticked.end());
    // Each Setup starts again from Forward, whatever was chosen before.
    direction_ = BumpDirection::Forward;
    // The calendar is built once per Setup and reused by every Replan, so later changes to the
    // year are not seen.
    calendar_ = std::make_unique<SchoolCalendar>(year);
    Replan();
}

void TFrameBumpGrid::SetDirection(BumpDirection direction) {
    direction_ = direction;
    Replan();
}

void TFrameBumpGrid::SetTicked(const CSubject& subject, bool ticked) {
    if (ticked) ticked_.insert(&subject);
    else ticked_.erase(&subject);
    Replan();
}

// The subjects bumped in the order listed.
void TFrameBumpGrid::Replan() {
    // Before Setup there is nothing to plan, and no signal is sent.
    if (!calendar_ || !day_) return;
    std::vector<CSubject*> chosen;
    // The chosen subjects follow listed_'s order, not the order of ticking; a ticked subject that
    // is not listed is ignored.
    for (CSubject* subject : listed_)
        if (Ticked(*subject)) chosen.push_back(subject);
    bump_ = PlanBump(*calendar_, *day_, chosen, direction_);
    emit BumpChanged();
}

double TFrameBumpGrid::ColumnWidth(int column) {
    // Indexes outside 0 to 2 get 0.
    return column >= 0 && column < kColumns ? kWidths[column] : 0;
}

void TFrameBumpGrid::BuildPage() {
    BeginPage(kColumns, 1);
    TitleRow(kColumns, title_);
    // Without a day, the page shows only the title.
    if (day_) {
        ChoiceRows();
        MoveRows();
        PastTheYearRows();
        SessionRows();
    }
    EndPage(1, 0);
}

void TFrameBumpGrid::Heading(const std::string& text) {
    NextRow();
    HeadingRow(kColumns, text);
}

void TFrameBumpGrid::ChoiceRows() {
    Heading("Subjects");
    for (const CSubject* subject : listed_) {
        NextRow();
        SetRowCell(0, AddCheck(TextCell(SubjectName(subject), {.target = subject, .level = 1}), Ticked(*subject)));
    }
    Heading("Direction");
    NextRow();
    // Each direction row is a check carrying its parameter, and only the one matching direction_
    // is checked.
    SetRowCell(0, SetParameter(AddCheck(TextCell("Forward", {.level = 1}), direction_ == BumpDirection::Forward), kForward));
    SetRowCell(1, LineTextCell("for a day lost"));
    NextRow();
    SetRowCell(0, SetParameter(AddCheck(TextCell("Pull Back", {.level = 1}), direction_ == BumpDirection::Back), kBack));
    SetRowCell(1, LineTextCell("for a day regained"));
}

std::string TFrameBumpGrid::Date(const PlanMove& move, bool to) const {
    // On the "to" side, a move with no target day reads Unscheduled Plans; on the "from" side,
    // fromUnscheduled decides. Otherwise the date is written in the current locale.
    if (to ? !move.to : move.fromUnscheduled) return kUnscheduledPlans;
    return FormatDateTime("dddd dd mmm", to ? move.toDate : move.fromDate, Platform::CurrentLocale());
}

void TFrameBumpGrid::MoveRows() {
    const int moves = bump_.MoveCount();
    // For example, 0 gives "Nothing Moves", 1 gives "1 Lesson Plan Moves" and 4 gives "4 Lesson
    // Plans Move".
    Heading(moves == 0   ? std::string("Nothing Moves")
            : moves == 1 ? std::string("1 Lesson Plan Moves")
                         : std::to_string(moves) + " Lesson Plans Move");
    // The From and To labels appear only when something moves.
    if (moves > 0) {
        NextRow();
        SetRowCell(1, InfoCell("From"));
        SetRowCell(2, InfoCell("To"));
    }
    for (const SubjectBump& subject : bump_.subjects) {
        // A blocked subject gets an explanation in place of its moves.
        if (subject.blocked) {
            NextRow();
            SetRowCell(0, HeadingCell(SubjectName(subject.subject), {.target = subject.subject, .level = 1}));
            SetRowCell(1, LineTextCell("The day still has its plan:"));
            SetRowCell(2, LineTextCell("nothing moves back"));
            continue;
        }
        // A subject that is neither blocked nor moving gets no row.
        if (subject.moves.empty()) continue;
        NextRow();
        SetRowCell(0, HeadingCell(SubjectName(subject.subject), {.target = subject.subject, .level = 1}));
        for (const PlanMove& move : subject.moves) {
            NextRow();
            SetRowCell(1, LineTextCell(Date(move, false)));
            SetRowCell(2, LineTextCell(Date(move, true)));
        }
    }
}

void TFrameBumpGrid::PastTheYearRows() {
    const std::vector<const PlanMove*> past = bump_.PastTheYear();
    if (past.empty()) return;
    Heading("Past The Year's Last Teaching Day, Kept In Unscheduled Plans");
    for (const PlanMove* move : past) {
        NextRow();
        // Each row names the plan's subject, its old date, and Unscheduled Plans as where it ends
        // up.
        SetRowCell(0, LineTextCell(SubjectName(SubjectOfPlan(*move->plan))));
        SetRowCell(1, LineTextCell(Date(*move, false)));
        SetRowCell(2, LineTextCell(kUnscheduledPlans));
    }
}

void TFrameBumpGrid::SessionRows() {
    if (bump_.sessions.empty()) return;
    Heading("Medium-Term Plans Whose Term Lesson Plans Leave");
    for (const SessionLeft& left : bump_.sessions) {
        NextRow();
        SetRowCell(0, LineTextCell(left.session->DisplayText()));
        // For example, 2 plans gives "2 lesson plans leave" and 1 gives "1 lesson plan leaves".
        SetRowCell(1, LineTextCell(PlansCount(left.plans) + (left.plans == 1 ? " leaves" : " leave")));
    }
}

// A tick turns over where it is pressed; the direction is one of two.
void TFrameBumpGrid::StringGridClick() {
    const std::string& markup = PressedMarkup();
    // Only presses on check cells act; a press anywhere else is ignored.
    if (ReadCellFacts(markup).check < 0) return;
    const std::string parameter = CellValue(markup, cell::kParameter);
    // The parameter is tested first, so the direction checks are never read as subjects.
    if (parameter == kForward) SetDirection(BumpDirection::Forward);
    else if (parameter == kBack) SetDirection(BumpDirection::Back);
    else if (const auto* subject = dynamic_cast<const CSubject*>(CellTarget(markup, Factory())))
        SetTicked(*subject, !Ticked(*subject));
    else return;
    // Only a handled press reaches this point; the refresh runs inside ReportErrors.
    ReportErrors([this] { Refresh(1); });
}

}  // namespace vantaro

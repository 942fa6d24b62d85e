// What the organisers' cells run on the main window: opening plans, assessments, reports and
// curricula in data windows, deleting plans, building weeks and days; and the context menu of
// each view.

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "controllers/actions/ActionSupport.h"
#include "controllers/data/TFormDataControler.h"
#include "controllers/selection/TFormSelectionControler.h"
#include "domain/Aptitudes.h"
#include "domain/Assessments.h"
#include "domain/Curricula.h"
#include "domain/People.h"
#include "domain/PeriodBuilding.h"
#include "domain/Periods.h"
#include "domain/Plans.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "factory/CFactory.h"
#include "grid/CellText.h"
#include "grid/markup/CellReaders.h"
#include "routines/Platform.h"
#include "routines/Words.h"
#include "windows/ExportMarksCommand.h"
#include "windows/main/TFormMain.h"
#include "windows/notes/TFormAbsencesControler.h"
#include "windows/notes/TFormNotesControler.h"
#include "windows/organisers/TFrameReportOverviewGrid.h"
#include "windows/report/ReportsPdf.h"
#include "windows/report/TFormReportCheck.h"
#include "windows/sets/TFormPupilSelection.h"
#include "windows/sets/TFormSetManager.h"

namespace vantaro {
namespace {

// The limit passed to ListedLines for the term names in the Days Not Built message.
constexpr std::size_t kTermsListed = 10;

// True for the four calendar levels, from year down to day.
bool IsPeriod(const CStored* object) {
    return Is<CYear>(object) || Is<CTerm>(object) || Is<CWeek>(object) || Is<CDay>(object);
}

}  // namespace

// Every pupil the report organiser lists, in its order.
std::vector<CStored*> TFormMain::ReportOrganisersPupils() const {
    std::vector<CStored*> pupils;
    // kViews always makes the report view as a TFrameReportOverviewGrid, which is what this
    // downcast needs; at() throws if fewer views exist.
    const auto& organiser = static_cast<const TFrameReportOverviewGrid&>(*Views().at(kReportView));
    // With no year loaded the list is empty.
    if (CYear* year = CurrentYear())
        for (CPupil* pupil : organiser.PupilsByForm(*year)) pupils.push_back(pupil);
    return pupils;
}

void TFormMain::SaveAllReportsAsPdf() {
    CYear* year = CurrentYear();
    if (CurrentView()) CurrentView()->EndEdit();
    const std::vector<CStored*> pupils = ReportOrganisersPupils();
    // For example "Year 7 Reports", or just "Reports" with no year loaded; trimmed() drops stray
    // spaces at either end.
    const std::string title = (year ? year->DisplayText() + " " : std::string()) + "Reports";
    vantaro::SaveAllReportsAsPdf(*this, pupils, FromStoredText(title).trimmed());
}

void TFormMain::CreateCellActions() {
    AddAction("ActionOpenLessonPlan", "Open Lesson Plan", -1, {}, [this] {
        // Any plan opens from a single cell. The range command below takes lesson plans only.
        if (dynamic_cast<CPlan*>(CurrentTarget())) OpenDataWindow(DataWindowKind::Plans, {CurrentTarget()});
    });
    AddAction("ActionOpenPlans", "Open Plans", -1, {}, [this] { OpenRange(DataWindowKind::Plans, Is<CLessonPlan>); });
    AddAction("ActionDeletePlans", "Delete Plans", -1, {}, [this] { DeletePlans(); });
    AddAction("ActionOpenAssessment", "Open Assessment", -1, {},
              [this] { OpenOne(DataWindowKind::Assessments, Is<CAssessment>); });
    AddAction("ActionOpenAssessments", "Open Assessments", -1, {},
              [this] { OpenRange(DataWindowKind::Assessments, Is<CAssessment>); });
    AddAction("ActionOpenReport", "Open Report", -1, {}, [this] { OpenOne(DataWindowKind::Reports, Is<CPupil>); });
    AddAction("ActionOpenReports", "Open Reports", -1, {}, [this] { OpenRange(DataWindowKind::Reports, Is<CPupil>); });
    AddAction("ActionSaveAllReportsPdf", "Save All Reports as PDF...", -1, {}, [this] { SaveAllReportsAsPdf(); });
    AddAction("ActionExportMarks", "Export Marks...", -1, {}, [this] {
        if (CurrentView()) CurrentView()->EndEdit();
        if (const CYear* year = CurrentYear()) ExportMarksCommand(*this, *year, {}, this);
    });
    AddAction("ActionCheckReports", "Check Reports...", -1, {}, [this] {
        if (CurrentView()) CurrentView()->EndEdit();
        if (TFormReportCheck* window = TFormReportCheck::Open(*this, ReportOrganisersPupils())) window->show();
    });
    AddAction("ActionOpenCurriculum", "Open Curriculum", -1, {},
              [this] { OpenOne(DataWindowKind::Curricula, Is<CCurriculum>); });
    AddAction("ActionOpenCurriculums", "Open Curriculum", -1, {},
              [this] { OpenRange(DataWindowKind::Curricula, Is<CCurriculum>); });
    AddAction("ActionClonePupilSelection", "Clone Pupil Selection...", -1, {}, [this] {
        auto* subject = dynamic_cast<CSubject*>(CurrentTarget());
        if (subject && TFormPupilSelection().ClonePupilSelection(*subject, this)) RefreshAfterChange();
    });
    // This action is given a handler here rather than created, unlike the others.
    SetHandler("ActionSelectPupils", [this] {
        auto* subject = dynamic_cast<CSubject*>(CurrentTarget());
        if (subject && TFormPupilSelection().SelectPupils(*subject, this)) RefreshAfterChange();
    });
    // Their tool tips say what a cell running them does, for the cell's accessible name.
    AddAction("ActionShowPupilNotes", "Pupil Notes...", -1, {}, [this] {
        if (!Is<CPupil>(CurrentTarget())) return;
        TFormNotesControler notes;
        if (notes.ShowPupilNotes(CurrentTarget(), this)) RefreshAfterChange();
    })->setToolTip(QStringLiteral("Show Pupil Notes"));
    AddAction("ActionShowAbsences", "Absences...", -1, {}, [this] {
        if (!Is<CPupil>(CurrentTarget())) return;
        TFormAbsencesControler absences;
        if (absences.ShowAbsences(CurrentTarget(), this)) RefreshAfterChange();
    })->setToolTip(QStringLiteral("Show Absences"));
    OpenSetManagerFrom(*this);
    AddAction("ActionBuildWeeks", "Build Weeks", -1, {}, [this] {
        // Only a term target builds weeks; any other target does nothing and skips the refresh.
        if (auto* term = dynamic_cast<CTerm*>(CurrentTarget())) {
            BuildWeeks(*term);
            RefreshAfterChange();
        }
    });
    // On a week its days; on a term the days of all its weeks (its weeks built first when it has
    // none), on the year those of all its terms. What could not be built is said, and why.
    AddAction("ActionBuildDays", "Build Days", -1, {}, [this] {
        CYear* year = CurrentYear();
        CStored* target = CurrentTarget();
        // Runs only with a loaded year and a target that is a week, a term or that very year;
        // anything else returns silently.
        if (!year || !(Is<CWeek>(target) || Is<CTerm>(target) || target == year)) return;
        // Checked before anything is built, so the user learns about the one setting that every
        // build needs.
        if (!AnyTeachingDay(*year)) {
            Platform::Prompts().Ask("No Teaching Days",
                                    "No day of the week is a teaching day yet, so no day can be built. Right-click the "
                                    "year and choose Select Teaching Days... first.",
                                    MessageButtons::Close);
            return;
        }
        std::vector<CTerm*> notBuilt;
        // A week's result is not checked, so only term and year builds can report terms left
        // unbuilt. The year build returns its own list of such terms.
        if (auto* week = dynamic_cast<CWeek*>(target)) BuildDays(*week, *year);
        else if (auto* term = dynamic_cast<CTerm*>(target)) {
            if (!BuildDays(*term, *year)) notBuilt.push_back(term);
        } else notBuilt = BuildDays(*year);
        // Refreshes before the message, so the grid already shows whatever was built.
        RefreshAfterChange();
        if (notBuilt.empty()) return;
        std::vector<std::string> names;
        for (const CTerm* term : notBuilt) names.push_back(term->DisplayText());
        Platform::Prompts().Ask("Days Not Built",
                                "These terms have no weeks, and no first or last day to build them from:\r\n" +
                                    ListedLines(names, kTermsListed, "    ") +
                                    "Set the days in each term's properties (right-click the term, Properties...), "
                                    "then choose Build Days again.",
                                MessageButtons::Close);
    });
}

// The objects of a class named by the targets of the selected cells, column by column from the
// left and top to bottom within a column; an object met again is not taken twice.
std::vector<CStored*> TFormMain::SelectedObjects(ClassTest is) const {
    std::vector<CStored*> objects;
    const TFrameGridAncestor* view = CurrentView();
    if (!view) return objects;
    // The rectangle is walked column by column, from left to right, and top to bottom within each
    // column.
    const QRect selection = view->Selection();
    for (int column = selection.left(); column <= selection.right(); ++column) {
        for (int row = selection.top(); row <= selection.bottom(); ++row) {
            // Cells with no target, or with a target of another class, fail the test and are
            // skipped.
            CStored* target = CellTarget(view->Cell(column, row), Factory());
            if (!is(target)) continue;
            // A linear search keeps the first-seen order. For example, cells A, B in column 0 and
            // A, C in column 1 give [A, B, C].
            if (std::find(objects.begin(), objects.end(), target) == objects.end()) objects.push_back(target);
        }
    }
    return objects;
}

void TFormMain::OpenOne(DataWindowKind kind, ClassTest is) {
    // Opens a window only when the current target passes the class test, and then on that one
    // object alone.
    if (is(CurrentTarget())) OpenDataWindow(kind, {CurrentTarget()});
}

void TFormMain::OpenRange(DataWindowKind kind, ClassTest is) { OpenDataWindow(kind, SelectedObjects(is)); }

void TFormMain::OpenDataWindow(DataWindowKind kind, std::vector<CStored*> objects) {
    // kind indexes makers_; a kind whose family never installed a maker opens nothing.
    const DataWindowMaker& maker = makers_[static_cast<std::size_t>(kind)];
    // An empty selection opens nothing, so a maker never receives an empty list.
    if (objects.empty() || !maker) return;
    if (CurrentView()) CurrentView()->EndEdit();
    // A maker may decline by returning null, as a curriculum window does when given no curriculum.
    if (TFormDataControler* window = maker(*this, objects)) window->show();
}

void TFormMain::DeletePlans() {
    const std::vector<CStored*> plans = SelectedObjects(Is<CLessonPlan>);
    if (plans.empty()) return;
    // Asks once for the whole selection. Each plan then goes to the trash of its own factory.
    if (!Platform::Prompts().Ask("Delete Selected Plans", "Would you like to delete the selected plans",
                                 MessageButtons::YesNo))
        return;
    for (CStored* plan : plans)
        if (CFactory* factory = plan->GetFactory()) factory->MoveToTrash(plan);
    RefreshAfterChange();
}

void TFormMain::ShowCellMenu(int x, int y, const std::string& markup) {
    // popup returns at once. RunCellMenu instead blocks in exec and reports whether an entry was
    // picked.
    if (PrepareCellMenu(x, y, markup)) PopupMenu().popup(QPoint(x, y));
}

bool TFormMain::RunCellMenu(int x, int y, const std::string& markup) {
    return PrepareCellMenu(x, y, markup) && PopupMenu().exec(QPoint(x, y)) != nullptr;
}

bool TFormMain::PrepareCellMenu(int x, int y, const std::string& markup) {
    // The base menu is built first; the target and source read below are taken after that step.
    TFormControlerAncestor::ShowCellMenu(x, y, markup);
    CStored* target = CurrentTarget();
    if (!target) return false;
    // While any selection chooser window is visible none of the extra entries below are added, and
    // only the base menu remains.
    bool chooserOpen = false;
    for (QWidget* widget : QApplication::topLevelWidgets())
        chooserOpen = chooserOpen || (qobject_cast<TFormSelectionControler*>(widget) && widget->isVisible());
    const int view = CurrentViewIndex();
    const TFrameGridAncestor* page = CurrentView();
    // A range is more than one selected cell; for example, 2 columns by 3 rows gives 6.
    const bool range = page && page->Selection().width() * page->Selection().height() > 1;
    CStored* source = CurrentSource();
    // Applies only to the four organisers, whose MainView values 0 to 3 also index rangeEntries.
    if (!chooserOpen && range && view >= kPlanningView && view <= kCurriculumView) {
        PopupItemDefaultAction()->setVisible(false);
        PopupItemProperties()->setVisible(false);
        PopupItemDelete()->setVisible(false);
        // For example, a range on the assessment organiser (view 1) shows only Open Assessments,
        // with Default, Properties and Delete hidden.
        const std::vector<std::vector<const char*>> rangeEntries = {
            {"ACTIONOPENPLANS", "ACTIONDELETEPLANS"}, {"ACTIONOPENASSESSMENTS"}, {"ACTIONOPENREPORTS"},
            {"ACTIONOPENCURRICULUMS"}};
        ShowMenuEntries(rangeEntries[view]);
    } else if (!chooserOpen && view == kPlanningView) {
        // A subject met against a period on the planning grid keeps neither Properties nor Delete.
        if (Is<CSubject>(target) && IsPeriod(source)) {
            PopupItemProperties()->setVisible(false);
            PopupItemDelete()->setVisible(false);
        }
        if (Is<CYear>(target)) {
            ShowMenuEntries({"ACTIONSELECTTEACHINGDAYS", "ACTIONNEWSUBJECT"});
            // The whole-year entries for terms and days appear only when the cell has no source.
            if (!source) ShowMenuEntries({"ACTIONNEWTERM", "ACTIONBUILDDAYS"});
        }
        if (Is<CTerm>(target) && !source) ShowMenuEntries({"ACTIONBUILDWEEKS", "ACTIONBUILDDAYS"});
        if (Is<CWeek>(target) && !source) ShowMenuEntries({"ACTIONBUILDDAYS"});
        if (Is<CSubject>(target) && Is<CDay>(source)) ShowMenuEntries({"ACTIONCREATELESSONPLAN"});
        if (Is<CSubject>(target) && !source)
            ShowMenuEntries({"ACTIONSHOWSETS", "ACTIONSELECTPUPILS", "ACTIONSELECTCURRICULUMLEVELS"});
        if (Is<CLessonPlan>(target)) ShowMenuEntries({"ACTIONOPENLESSONPLAN"});
        // The calendar-driven entries are added for every planning cell, with the same target and
        // source.
        ShowPlanningEntries(target, source);
    } else if (!chooserOpen && view == kTimetableView) {
        // On the timetable the entries depend on the target alone.
        ShowTimetableEntries(target);
    } else if (!chooserOpen && view == kAssessmentView) {
        if (Is<CYear>(target)) ShowMenuEntries({"ACTIONNEWPUPIL", "ACTIONNEWSUBJECT"});
        if (Is<CForm>(target)) PopupItemDelete()->setVisible(false);
        if (Is<CSubject>(target) && Is<CPupil>(source)) {
            PopupItemDelete()->setVisible(false);
            PopupItemProperties()->setVisible(false);
        }
        if (Is<CSubject>(target) && !source)
            ShowMenuEntries({"ACTIONCLONEPUPILSELECTION", "ACTIONSELECTPUPILS", "ACTIONSELECTCURRICULUMLEVELS",
                             "ACTIONSHOWSETS"});
        // An assessment is opened from this menu, and its Properties entry is hidden.
        if (Is<CAssessment>(target)) {
            ShowMenuEntries({"ACTIONOPENASSESSMENT"});
            PopupItemProperties()->setVisible(false);
        }
    } else if (!chooserOpen && view == kReportView) {
        // The report organiser offers a new pupil on the year and the report on a pupil.
        if (Is<CYear>(target)) ShowMenuEntries({"ACTIONNEWPUPIL"});
        if (Is<CPupil>(target)) ShowMenuEntries({"ACTIONOPENREPORT"});
    } else if (!chooserOpen && view == kCurriculumView) {
        if (Is<CYear>(target)) ShowMenuEntries({"ACTIONNEWCURRICULUM"});
        if (Is<CCurriculum>(target)) ShowMenuEntries({"ACTIONOPENCURRICULUM"});
    } else if (!chooserOpen && view == kPupilView) {
        if (Is<CYear>(target)) ShowMenuEntries({"ACTIONNEWPUPIL"});
    } else if (!chooserOpen && view == kAptitudeView) {
        if (Is<CYear>(target)) ShowMenuEntries({"ACTIONNEWAPTITUDE"});
        if (Is<CAptitude>(target)) ShowMenuEntries({"ACTIONNEWCAPABILITY"});
    }
    // Returns true whenever there is a target, even when an open chooser meant that no extra entry
    // was added.
    return true;
}

}  // namespace vantaro

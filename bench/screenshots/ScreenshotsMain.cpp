// vantaro-screenshots: pictures of the program's windows for the user's guide. On a generated
// class-size year it shows each organiser, each view of the plan, assessment, report and
// curriculum windows, the first page of each wizard and the smaller windows, and saves each as a
// PNG in the folder given. Run under a display (scripts/screenshots.sh uses a virtual one).
//
// Usage: vantaro-screenshots OUT_DIR

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "controllers/data/TFormDataControler.h"
#include "controllers/progress/TFormProgress.h"
#include "domain/Assessments.h"
#include "domain/CRovanFactory.h"
#include "domain/Lookups.h"
#include "domain/People.h"
#include "domain/Plans.h"
#include "domain/Periods.h"
#include "domain/PlanBumping.h"
#include "domain/SchoolCalendar.h"
#include "domain/StatementBankFile.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "grid/CellEditor.h"
#include "grid/TFrameGridAncestor.h"
#include "grid/markup/CellReaders.h"
#include "routines/Platform.h"
#include "spelling/HunspellChecker.h"
#include "store/BenchSupport.h"
#include "store/SampleStatements.h"
#include "store/StoreFiles.h"
#include "windows/DataWindows.h"
#include "windows/assessment/TFormAssessmentData.h"
#include "windows/curriculum/TFormCurriculumData.h"
#include "windows/plan/TFormPlanData.h"
#include "windows/report/TFormReportCheck.h"
#include "windows/report/TFormReportData.h"
#include "windows/report/TFrameInformation.h"
#include "windows/report/TFrameReportGrid.h"
#include "windows/report/TFrameStatements.h"
#include "windows/report/TFrameStatementsGrid.h"
#include "windows/FileDialogs.h"
#include "windows/main/TFormMain.h"
#include "windows/notes/TFormAbsencesControler.h"
#include "windows/notes/TFormNotesControler.h"
#include "windows/sets/TFormSetManager.h"
#include "windows/store/TFormFilterControler.h"
#include "windows/store/TFormObjectMapControler.h"
#include "windows/store/TFormTrashCanControler.h"
#include "wizards/TFormWidzardControler.h"
#include "wizards/Wizards.h"

namespace vantaro::bench {
namespace {

// No dialog is answered: the pictures change nothing.
class NoFileDialogs final : public FileDialogs {
public:
    // Each chooser returns an empty string or list, so no window is ever given a file to open or
    // save.
    QString ChooseFileToOpen(QWidget*, const QString&) override { return {}; }
    QStringList ChooseFilesToOpen(QWidget*, const QString&) override { return {}; }
    QString ChooseFileToSave(QWidget*, const QString&, const QString&) override { return {}; }
};

// Saves windows as PNG files in one folder, printing each path it writes. The timed variants arm a
// 400 ms timer before calling `open`, because the window that `open` shows runs its own event loop
// and `open` doesn't return until that window closes; the timer fires inside that loop.
class Camera {
public:
    explicit Camera(QString folder) : folder_(std::move(folder)) {}

    void Take(QWidget& window, const char* name) {
        // Pending layout and paint events are handled first, so the picture shows the window as it
        // now is.
        QApplication::processEvents();
        // With folder "/tmp/out" and name "report-check" this gives "/tmp/out/report-check.png".
        const QString path = folder_ + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
        // A failed save is only reported on stderr, so one missing picture doesn't stop the
        // others.
        if (window.grab().save(path)) std::printf("%s\n", path.toLocal8Bit().constData());
        else std::fprintf(stderr, "vantaro-screenshots: could not write %s\n", path.toLocal8Bit().constData());
    }
    // The modal window that `open` runs is pictured once it has settled, then closed.
    void TakeModal(const char* name, const std::function<void()>& open) {
        // The timer must be armed before `open` runs, since `open` only returns once the modal
        // window is closed.
        TakeWhenSettled(name);
        open();
    }
    // A progress window before it is passed by: the window it leads to is the picture.
    void TakeWhenSettled(const char* name) {
        // If a progress window is the active modal one, the check is armed again 400 ms later,
        // until the window after it appears. If no modal window is up, nothing is taken and no
        // timer is left running.
        QTimer::singleShot(400, [this, name] {
            QWidget* modal = QApplication::activeModalWidget();
            if (qobject_cast<TFormProgress*>(modal)) return TakeWhenSettled(name);
            if (!modal) return;
            Take(*modal, name);
            // Closing the modal window ends its event loop, which lets `open` and so TakeModal
            // return.
            modal->close();
        });
    }
    // The window with the popup menu that `open` shows over it, from the screen, since a popup is a
    // window of its own.
    void TakeWithPopup(QWidget& window, const char* name, const std::function<void()>& open) {
        // `window` is captured by reference, so it must still exist when the timer fires.
        QTimer::singleShot(400, [this, &window, name] {
            QWidget* popup = QApplication::activePopupWidget();
            // The area is the window's rectangle in screen coordinates joined with the popup's: a
            // window at 0,0 of 1100 by 700 and a popup at 300,650 of 200 by 150 give 0,0 to 1100
            // by 800.
            QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
            if (popup) area |= popup->geometry();
            // Window id 0 grabs from the whole screen, which takes in the popup, a top-level
            // window of its own that window.grab() would leave out.
            const QPixmap picture = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
            const QString path = folder_ + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
            // Unlike Take, a failed save here is not reported.
            if (picture.save(path)) std::printf("%s\n", path.toLocal8Bit().constData());
            // Closing the popup ends its loop, so `open` can return.
            if (popup) popup->close();
        });
        open();
    }
    // Each view of a data window, by its view actions.
    void TakeViews(TFormDataControler* window, const char* prefix) {
        if (!window) return;
        window->show();
        // Only checkable actions count as views; each is run in turn and the window pictured after
        // each.
        for (QAction* action : window->ViewMenu().actions()) {
            if (!action->isCheckable()) continue;
            window->RunAction(action);
            // The first ten characters of the action's object name are dropped and the rest
            // lowercased: with prefix "plan", a name "ActionViewSummary" gives "plan-summary".
            const std::string name = std::string(prefix) + "-" + action->objectName().mid(10).toLower().toStdString();
            Take(*window, name.c_str());
        }
        // The window is closed with no prompt to save, and objects already scheduled for deletion
        // are deleted now, before the next window opens.
        window->CloseWithoutAsking();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    // Absolute path of the output folder, so the printed paths are absolute too.
    QString folder_;
};

// Scans row by row for the first cell whose target and source both match, returning it as (column,
// row); (-1, -1) when no cell matches.
QPoint CellOf(const TFrameGridAncestor& page, const CStored* target, const CStored* source) {
    for (int row = 0; row < page.Grid().RowCount(); ++row)
        for (int column = 0; column < page.Grid().ColumnCount(); ++column)
            if (CellTarget(page.Cell(column, row)) == target && CellSource(page.Cell(column, row)) == source)
                return {column, row};
    return {-1, -1};
}

// A report being typed with a misspelt word underlined, its right-click menu, and the report
// checker's findings for the first form.
void TakeSpelling(Camera& camera, MainWindowCommands& main, CYear& year, CSubject& subject) {
    // The year's first pupil; the report text below names them through FIRST_NAME.
    CStored* pupil = year.AssociationItem("PUPILS", 0);
    CAssessment* report = AssessmentFor(subject, pupil, false);
    if (!report) return;
    // "recieve" is misspelt on purpose: the checker underlines it and the context menu is later
    // opened over it.
    report->SetAttributeValue("SUBJECT_REPORT", pupil->GetAttributeText("FIRST_NAME") +
                                                    " has worked hard this term and can now recieve and "
                                                    "use feedback to improve her written work.");
    const std::vector<CStored*> form = PupilsOfFirstForm(year);
    // The first form's second pupil, if there is one, is given a report with a double space, a
    // <PUPIL> placeholder and no closing full stop, for the report checker to list.
    if (form.size() > 1) {
        CAssessment* copied = AssessmentFor(subject, form[1], true);
        copied->SetAttributeValue("SUBJECT_REPORT", pupil->GetAttributeText("FIRST_NAME") + " has made a good start.  <PUPIL> reads widely");
    }
    TFormReportData* window = TFormReportData::Open(main, {pupil});
    if (!window) return;
    window->show();
    // A fixed position and size keep the pictures alike from run to run; processing events lays
    // the grid out before its cells are searched.
    window->move(0, 0);
    window->resize(1100, 700);
    QApplication::processEvents();
    TFrameGridAncestor& reports = window->ReportGrid();
    const QPoint cell = CellOf(reports, report, pupil);
    // Editing starts in the row just below the cell that names the report and the pupil.
    reports.BeginEdit(cell.x(), cell.y() + 1);
    CellEditor& editor = reports.Editor();
    // The text cursor is put at the end of the report's text.
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    editor.setTextCursor(end);
    // Two characters into the word, so the right-click lands on "recieve" itself.
    const int misspelt = editor.toPlainText().indexOf(QStringLiteral("recieve")) + 2;
    camera.TakeWithPopup(*window, "report-spelling-menu", [&] {
        QTextCursor word(editor.document());
        word.setPosition(misspelt);
        const QPoint point = editor.cursorRect(word).center();
        // A synthetic right-click at the middle of the word's cursor rectangle, with its position
        // both in the viewport and on the screen, as the editor's context menu needs.
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, editor.viewport()->mapToGlobal(point));
        QApplication::sendEvent(editor.viewport(), &event);
    });
    // The report window is closed before the checker window opens for the whole form.
    window->CloseWithoutAsking();
    TFormReportCheck* check = TFormReportCheck::Open(main, form);
    if (!check) return;
    check->show();
    check->resize(900, 600);
    camera.Take(*check, "report-check");
    check->CloseWithoutAsking();
    // Objects scheduled for deletion are deleted now, before the statement windows open.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The Statements tab beside a report being written, with a statement put in; Save as Statement on
// a sentence of another report; and the statement bank window, on a sample bank kept in memory.
void TakeStatements(Camera& camera, TFormMain& main, CYear& year, CSubject& subject) {
    StatementBankFile bank{std::string()};
    bank.Change(SampleStatementBank(400));
    StatementBankFile::Install(&bank);
    const std::vector<CStored*> form = PupilsOfFirstForm(year);
    // The first form's third pupil, if the form has three; each later step is skipped when the one
    // before it gave null.
    CStored* pupil = form.size() > 2 ? form[2] : nullptr;
    CAssessment* report = pupil ? AssessmentFor(subject, pupil, false) : nullptr;
    TFormReportData* window = report ? TFormReportData::Open(main, {pupil}) : nullptr;
    if (window) {
        window->show();
        window->move(0, 0);
        window->resize(1200, 720);
        QApplication::processEvents();
        TFrameGridAncestor& reports = window->ReportGrid();
        const QPoint cell = CellOf(reports, report, pupil);
        reports.BeginEdit(cell.x(), cell.y() + 1);
        // The fourth tab of the information panel, which holds the statements.
        window->Information().Tabs().setCurrentIndex(3);
        TFrameStatements& statements = window->Information().Statements();
        statements.Filter().setText(QStringLiteral("spelling"));
        // setText doesn't emit textEdited, so the signal is sent by hand to filter the grid as if
        // the word were typed.
        emit statements.Filter().textEdited(statements.Filter().text());
        // If the filter leaves a current statement, it is inserted in the report being edited.
        if (const std::optional<std::string> chosen = statements.Grid().CurrentStatement())
            window->InsertStatement(*chosen);
        camera.Take(*window, "report-statements");
        // The sentence after the first of the report: one about the pupil by the pronoun.
        CellEditor& editor = reports.Editor();
        const QString text = editor.toPlainText();
        // From just after the first ". " to the next full stop, inclusive: in "Ann worked well.
        // She reads widely." the selection is "She reads widely.".
        const qsizetype start = text.indexOf(QStringLiteral(". ")) + 2;
        const qsizetype end = text.indexOf(QLatin1Char('.'), start);
        QTextCursor sentence(editor.document());
        sentence.setPosition(static_cast<int>(start));
        sentence.setPosition(static_cast<int>(end + 1), QTextCursor::KeepAnchor);
        editor.setTextCursor(sentence);
        // The dialog opened by Save as Statement is pictured, then closed by the timer.
        camera.TakeModal("report-save-statement",
                         [&] { window->RunAction(window->FindAction("ACTIONSAVEASSTATEMENT")); });
        window->CloseWithoutAsking();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The bank window is pictured while the sample bank is still installed.
    camera.TakeModal("window-statement-bank", [&] { main.ShowStatementBank(&main); });
    StatementBankFile::Install(nullptr);
}

int Run(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: vantaro-screenshots OUT_DIR\n");
        // Exit status 2 marks wrong usage, apart from the 0 of a finished run.
        return 2;
    }
    // mkpath makes the folder and any missing parents.
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    Camera camera(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    // No prompts and the en_GB Hunspell checker are the platform services for as long as
    // `platform` lives, which is the rest of Run.
    NoPrompts prompts;
    HunspellChecker spelling("en_GB", HunspellChecker::SystemFolders(), "");
    PlatformServices services;
    services.prompts = &prompts;
    services.spelling = &spelling;
    const ScopedPlatform platform(services);
    // A copy under a plain name, which the main window's status bar shows.
    const StoreFiles files = GeneratedStoreFiles(*ShapeNamed("class"));
    // A class-sized generated store is copied to "Year 4.ods" in the temp folder, replacing any
    // copy from an earlier run.
    const std::filesystem::path store = std::filesystem::temp_directory_path() / "Year 4.ods";
    std::filesystem::copy_file(files.packed, store, std::filesystem::copy_options::overwrite_existing);
    OpenedMainFactory opened(store);
    CRovanFactory& factory = opened.factory;
    const std::filesystem::path backups = std::filesystem::temp_directory_path() / "Backups";
    std::filesystem::create_directories(backups);
    // Backups go to a folder of their own in the temp folder; the path ends with a slash.
    factory.Settings().BackupPath = backups.string() + "/";
    CRovanFactory scratch;
    NoFileDialogs dialogs;
    TFormMain main(factory, scratch, dialogs);
    InstallDataWindows(main);
    main.CreateSharedWindows();
    InstallWizards(main, factory, scratch, dialogs);
    main.resize(1200, 800);
    main.ActionFileDisplayFactoryExecute();
    main.show();

    // The names are in view order: index 0 is the planning organiser, index 6 the timetable page.
    const char* organisers[] = {"organiser-planning", "organiser-assessment", "organiser-report",
                                "organiser-curriculum", "listing-pupils", "listing-aptitudes", "page-timetable"};
    for (int view = 0; view < static_cast<int>(std::size(organisers)); ++view) {
        main.ShowView(view);
        camera.Take(main, organisers[view]);
    }
    main.ShowView(0);

    CYear& year = *factory.Year();
    auto* subject = static_cast<CSubject*>(year.AssociationItem("SUBJECTS", 0));
    std::vector<CStored*> lessons;
    // The subject's lesson plans on the days of the first term's first week; only the first is
    // kept, so the plan window opens on one lesson.
    for (CStored* day : year.AssociationItem("TERMS", 0)->AssociationItem("WEEKS", 0)->AssociationItems("DAYS"))
        if (CLessonPlan* lesson = LessonPlanFor(*subject, static_cast<CDay*>(day), false)) lessons.push_back(lesson);
    if (!lessons.empty()) lessons.resize(1);
    camera.TakeViews(TFormPlanData::Open(main, lessons), "plan");
    std::vector<CStored*> assessments;
    // The subject's assessments of the pupils of the first form, skipping pupils with none.
    for (CStored* pupil : PupilsOfFirstForm(year))
        if (CAssessment* assessment = AssessmentFor(*subject, pupil, false)) assessments.push_back(assessment);
    camera.TakeViews(TFormAssessmentData::Open(main, assessments), "assessment");
    std::vector<CStored*> onePupil{year.AssociationItem("PUPILS", 0)};
    camera.TakeViews(TFormReportData::Open(main, onePupil), "report");
    TakeSpelling(camera, main, year, *subject);
    TakeStatements(camera, main, year, *subject);
    camera.TakeViews(TFormCurriculumData::Open(main, {year.AssociationItem("CURRICULUMS", 0)}),
                     "curriculum");

    // Lose This Day on the second week's Monday, as the teacher sees it before anything moves.
    const SchoolCalendar calendar(year);
    // The sixth school day, guarded so a calendar of five days or fewer takes no picture.
    if (calendar.Days().size() > 5) {
        // The action acts on the current target, so the day is set first.
        main.SetCurrentTarget(calendar.Days()[5].day);
        camera.TakeModal("window-lose-this-day", [&] { main.RunAction(main.FindAction("ACTIONLOSETHISDAY")); });
    }

    CStored* pupil = year.AssociationItem("PUPILS", 0);
    // Each smaller window is opened modal and closed by the Camera's timer once pictured.
    camera.TakeModal("window-pupil-notes", [&] { TFormNotesControler(&main).ShowPupilNotes(pupil, &main); });
    camera.TakeModal("window-absences", [&] { TFormAbsencesControler(&main).ShowAbsences(pupil, &main); });
    camera.TakeModal("window-set-manager", [&] { TFormSetManager(&main).ShowSets(subject, &main); });
    camera.TakeModal("window-trash-can", [&] { main.TrashWindow().ShowTrash(&main); });
    camera.TakeModal("window-filter", [&] { main.FilterWindow().ShowFilter(factory, &main); });
    camera.TakeModal("window-object-map", [&] { main.ObjectMapWindow().ShowObjectMap(factory, &main); });
    // Each pair is a wizard's name and the picture it is saved as.
    const char* wizards[][2] = {{"LOAD_PUPIL_LIST_WIZARD", "wizard-pupil-list"}, {"FACTORY_OPTIONS", "wizard-options"},
                                {"FILE_DATA", "wizard-file-data"},             {"SEARCH_ORGANISERS", "wizard-search"},
                                {"BACKUP", "wizard-backup"}};
    // The init-capture copies `name` into the lambda that TakeModal runs.
    for (const auto& [name, picture] : wizards)
        camera.TakeModal(picture, [&, name = name] { main.RunWizard(name, nullptr, &main); });

    // Last, as it changes the year: the first day lost for every subject, and the plans it
    // pushed past the year at the foot of the planning organiser.
    if (!calendar.Days().empty()) {
        CDay& first = *calendar.Days().front().day;
        // The first day's lessons of every subject taught that day are pushed forward, which
        // changes the year; that is why this comes last.
        ApplyBump(year, PlanBump(calendar, first, SubjectsTaughtThatDay(calendar, first), BumpDirection::Forward));
        main.ShowView(kPlanningView);
        TFrameGridAncestor& planning = *main.Views()[kPlanningView];
        // Scrolls to the grid's last row, where the planning organiser lists the plans pushed past
        // the year.
        planning.Grid().ScrollIntoView(0, planning.Grid().RowCount() - 1);
        camera.Take(main, "organiser-unscheduled");
    }
    return 0;
}

}  // namespace
}  // namespace vantaro::bench

// Run is called directly rather than through RunBenchmark, so an exception is not caught and
// printed.
int main(int argc, char** argv) { return vantaro::bench::Run(argc, argv); }

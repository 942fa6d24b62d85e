// A teacher's year through the real program: its main window and the windows it opens, driven by
// clicks, keys and the windows' own commands, and checked in the stored objects and the files.
// Each step says its name when it fails.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTabBar>
#include <QCalendarWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>

#include "app/ProgramRun.h"
#include "controllers/messages/TFormDateSelector.h"
#include "controllers/messages/TFrameQuestionGrid.h"
#include "controllers/property/TFormPropertyControler.h"
#include "controllers/property/TFramePropertyGrid.h"
#include "controllers/selection/TFrameSelectionGrid.h"
#include "domain/Assessments.h"
#include "domain/CRovanFactory.h"
#include "domain/Lookups.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "grid/CellEditor.h"
#include "grid/markup/CellReaders.h"
#include "routines/SettingsStore.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "ui/windows/ScriptedDialogs.h"
#include "windows/assessment/TFormAssessmentData.h"
#include "windows/assessment/TFramePupilNotes.h"
#include "windows/assessment/TFrameTargetListingGrid.h"
#include "windows/main/TFormMain.h"
#include "windows/notes/TFormAbsencesControler.h"
#include "windows/notes/TFormNotesControler.h"
#include "windows/notes/TFrameAbsenceGrid.h"
#include "controllers/selection/TFormSelectionControler.h"
#include "domain/Plans.h"
#include "domain/StatementBankFile.h"
#include "windows/plan/TFormPlanData.h"
#include "windows/plan/TFrameEvaluationGrid.h"
#include "windows/plan/TFrameOutcomesGrid.h"
#include "windows/plan/TFramePlanGrid.h"
#include "windows/report/TFormReportData.h"
#include "windows/report/TFrameInformation.h"
#include "windows/report/TFrameReportGrid.h"
#include "windows/report/TFrameStatements.h"
#include "windows/statements/TFormStatementBank.h"
#include "windows/statements/TFrameStatementBankGrid.h"
#include "windows/sets/TFormPupilSelection.h"
#include "e2e/WindowDriving.h"
#include "wizards/TFormWidzardControler.h"

namespace vantaro::test {
namespace {

// The class size every later step counts against: assessments, achievements set in one command,
// PDF pages, and the kPupils - 1 reports written from the bank once the first pupil's is typed by
// hand.
constexpr int kPupils = 30;

// Every ProgramRun is handed the fixture's folder, in-memory settings, scripted dialogs and
// recorded prompts. So the second run at the end reads the same files and settings as the first.
// The steps must run in the order the test lists them, each using objects the earlier ones made;
// writtenReport carries WriteAReport's text to CheckReopened.
class TeachersYearTest : public ::testing::Test {
public:
    // The statement bank's path lies in the temporary folder, so both runs and the check in
    // WriteReportsFromTheBank use one file.
    ProgramRun::Services Services() { return {&settings, &dialogs, &prompts, {}, Path("statement-bank.txt")}; }
    std::string Path(const char* name) const { return (folder.path() / name).string(); }
    CYear& Year(ProgramRun& run) { return *run.MainFactory().Year(); }
    // Opens the cell's menu in the main window and chooses the entry.
    void FromMenu(ProgramRun& run, TFrameGridAncestor& page, QPoint cell, const char* entry) {
        // The right click opens the main window's popup menu for that cell, and the entry is then
        // chosen by its text. A missing entry fails only that expectation, named by the entry.
        Press(page, cell, Qt::RightButton);
        EXPECT_TRUE(ChooseMenuEntry(run.FormMain().PopupMenu(), QString::fromLatin1(entry))) << entry;
    }
    // Index 0 is the planning organiser, 1 the assessments and 2 the reports, as the steps below
    // use them.
    TFrameGridAncestor& Organiser(ProgramRun& run, int view) {
        run.FormMain().ShowView(view);
        return *run.FormMain().Views()[view];
    }
    // The list is written with CRLF line ends and a header line, which the wizard is told about.
    // Pupil 1's last name is quoted because it holds a comma. Odd pupils are female, even ones
    // male. The day is "0" followed by 1 + i % 9, so it stays one digit: pupil 1 gets 02/02/2000
    // and pupil 9 gets 01/02/2000.
    std::string WritePupilList() const {
        std::ofstream file(Path("class.csv"), std::ios::binary);
        file << "First Name,Initial,Last Name,Gender,DOB,Form\r\n";
        for (int i = 1; i <= kPupils; ++i)
            file << "Pupil" << i << ",," << (i == 1 ? "\"Smith, Jr\"" : "Family" + std::to_string(i)) << ","
                 << (i % 2 ? "female" : "male") << ",0" << 1 + i % 9 << "/02/2000,Year 7\r\n";
        return Path("class.csv");
    }

    // The steps, run in this order by the test and each named in its trace.
    void NewSeededYear(ProgramRun& run);
    void FileProperties(ProgramRun& run);
    void TermWeeksAndDays(ProgramRun& run);
    void ImportPupils(ProgramRun& run);
    void SelectPupilsForMaths(ProgramRun& run);
    void PlanALesson(ProgramRun& run);
    void SetTargets(ProgramRun& run);
    void PupilNote(ProgramRun& run);
    void RecordAnAbsence(ProgramRun& run);
    void WriteAReport(ProgramRun& run);
    void WriteReportsFromTheBank(ProgramRun& run);
    void SaveReportsPdfAndBackUp(ProgramRun& run);
    void SaveAndQuit(ProgramRun& run);
    void CheckReopened(ProgramRun& run);

    TempDir folder;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    RecordingPrompts prompts;
    std::string writtenReport;
};

// Each OnModal handler is set before the action, because the modal window it answers opens inside
// that action.
void TeachersYearTest::NewSeededYear(ProgramRun& run) {
    // The new year's property window is accepted as it stands.
    OnModal<TFormPropertyControler>([](TFormPropertyControler& properties) { properties.ButtonCloseOK().click(); });
    run.FormMain().RunAction(run.FormMain().FindAction("ACTIONFILENEW"));
    EXPECT_TRUE(prompts.prompts.empty()) << "the untouched year started with the program is replaced without a question";
    // Every later step reaches the year through this pointer, so a missing year stops the test
    // here.
    ASSERT_NE(run.MainFactory().Year(), nullptr);
    EXPECT_FALSE(Year(run).AssociationItems("SUBJECTS").empty()) << "a new year comes seeded";
}

void TeachersYearTest::FileProperties(ProgramRun& run) {
    OnModal<TFormPropertyControler>([](TFormPropertyControler& properties) {
        TFramePropertyGrid& page = properties.Page();
        TypeInto(page, ValueOf(page, "School Name"), QStringLiteral("Hill School"));
        TypeInto(page, ValueOf(page, "Tutor Name"), QStringLiteral("Mrs Hale"));
        // The typed text is committed before the date choosers are used, so neither text value is
        // lost when focus moves.
        page.CommitEdit();
        ChooseDate(page, ValueOf(page, "Academic Year Start Date"), QDate(2006, 9, 1));
        ChooseDate(page, ValueOf(page, "Academic Year End Date"), QDate(2007, 7, 20));
        properties.ButtonCloseOK().click();
    });
    run.FormMain().RunAction(run.FormMain().FindAction("ACTIONFILEPROPERTIES"));
    const CYear& year = Year(run);
    EXPECT_EQ(year.GetAttributeText("SCHOOL_NAME"), "Hill School");
    EXPECT_EQ(year.GetAttributeText("TUTOR_NAME"), "Mrs Hale");
    // Read back in its display form, not as chosen.
    EXPECT_EQ(year.GetAttributeText("ACADEMIC_YEAR_START_DATE"), "01 September 2006");
}

void TeachersYearTest::TermWeeksAndDays(ProgramRun& run) {
    TFrameGridAncestor& planning = Organiser(run, 0);
    // The property window opened by "New Term..." is answered with the term's description and
    // dates.
    OnModal<TFormPropertyControler>([](TFormPropertyControler& properties) {
        TFramePropertyGrid& page = properties.Page();
        TypeInto(page, ValueOf(page, "Description"), QStringLiteral("Autumn"));
        page.CommitEdit();
        ChooseDate(page, ValueOf(page, "Start Date"), QDate(2006, 9, 4));
        ChooseDate(page, ValueOf(page, "End Date"), QDate(2006, 10, 20));
        properties.ButtonCloseOK().click();
    });
    FromMenu(run, planning, CellTargeting(planning, &Year(run)), "New Term...");
    ASSERT_EQ(Year(run).AssociationItems("TERMS").size(), 1u);
    CStored* term = Year(run).AssociationItems("TERMS").front();
    FromMenu(run, planning, CellTargeting(planning, term), "Build Weeks");
    // 4 September 2006 is itself a Monday, so the first week begins on the term's first day.
    ASSERT_EQ(term->AssociationItems("WEEKS").size(), 7u) << "seven Mondays from 4 September to 20 October";
    // Build Days is run once, on the term, and reaches each of its weeks.
    FromMenu(run, planning, CellTargeting(planning, term), "Build Days");
    for (CStored* week : term->AssociationItems("WEEKS"))
        EXPECT_EQ(week->AssociationItems("DAYS").size(), 5u) << "every week: the seeded teaching days, Monday to Friday";
}

void TeachersYearTest::ImportPupils(ProgramRun& run) {
    // The scripted open dialog answers with the list's path when the wizard's heading asks for a
    // file.
    dialogs.open = QString::fromStdString(WritePupilList());
    OnModal<TFormWidzardControler>([](TFormWidzardControler& wizard) {
        TFrameQuestionGrid& page = wizard.Question();
        Activate(page, {0, 0});    // the heading opens the file dialog
        Press(page, {0, 5});       // the file has a header line
        wizard.ButtonNext().click();  // its lines
        wizard.ButtonNext().click();  // the forms and pupils to import
        wizard.ButtonNext().click();  // Finish
    });
    run.FormMain().RunAction(run.FormMain().FindAction("ACTIONFILELOADPUPILWIZARD"));
    const std::vector<CStored*> pupils = Year(run).AssociationItems("PUPILS");
    ASSERT_EQ(pupils.size(), static_cast<std::size_t>(kPupils));
    // The quoted last name arrives whole, comma included, after the first name.
    EXPECT_EQ(pupils.front()->DisplayText(), "Pupil1 Smith, Jr");
    EXPECT_EQ(pupils.front()->GetRelation("FORM")->DisplayText(), "Year 7");
    // "female" in the file is matched to the seeded gender, shown as "Female".
    EXPECT_EQ(pupils.front()->GetRelation("GENDER")->DisplayText(), "Female");
}

void TeachersYearTest::SelectPupilsForMaths(ProgramRun& run) {
    CSubject* maths = nullptr;
    // This loop keeps the last subject shown as "Maths"; MathsOf below returns the first.
    for (CSubject* subject : MembersAs<CSubject>(Year(run), "SUBJECTS"))
        if (subject->DisplayText() == "Maths") maths = subject;
    ASSERT_NE(maths, nullptr);
    const std::vector<CStored*> pupils = Year(run).AssociationItems("PUPILS");
    TFrameGridAncestor& assessments = Organiser(run, 1);
    OnModal<TFormPupilSelection>([&pupils](TFormPupilSelection& selection) {
        // Pressing each pupil's cell marks it, so all kPupils are chosen before OK.
        for (const CStored* pupil : pupils) Press(selection.Page(), CellTargeting(selection.Page(), pupil));
        selection.ButtonOK().click();
    });
    FromMenu(run, assessments, CellTargeting(assessments, maths), "Select Pupils...");
    int assessed = 0;
    // Counting the non-null results counts the pupils given a Maths assessment by the selection.
    for (CStored* pupil : pupils) assessed += AssessmentFor(*maths, pupil, false) != nullptr;
    EXPECT_EQ(assessed, kPupils);
}

// The first subject shown as "Maths", or null when the year has none.
CSubject* MathsOf(CYear& year) {
    for (CSubject* subject : MembersAs<CSubject>(year, "SUBJECTS"))
        if (subject->DisplayText() == "Maths") return subject;
    return nullptr;
}


// Monday's Maths lesson: made from its empty cell and opened from it, its objective and activity
// typed, its outcome given an aptitude, every pupil's achievement set at once over the range,
// and the lesson evaluated.
void TeachersYearTest::PlanALesson(ProgramRun& run) {
    CSubject* maths = MathsOf(Year(run));
    // The first day of the first week of the only term, made in TermWeeksAndDays.
    CStored* monday = Year(run).AssociationItem("TERMS", 0)->AssociationItem("WEEKS", 0)->AssociationItem("DAYS", 0);
    TFrameGridAncestor& planning = Organiser(run, 0);
    const QPoint lesson = CellOf(planning, maths, monday);
    Activate(planning, lesson);  // "Create New Plan"? Yes
    // Looked up, not made: a null here means the activation did not create the plan.
    CLessonPlan* plan = LessonPlanFor(*maths, static_cast<CDay*>(monday), false);
    ASSERT_NE(plan, nullptr);
    // Activating the plan's own cell, which the activation above created, opens its window.
    Activate(planning, CellTargeting(planning, plan));
    ASSERT_EQ(run.FormMain().DataWindows().size(), 1u) << "the plan window opened";
    auto* window = qobject_cast<TFormPlanData*>(run.FormMain().DataWindows().front().data());
    ASSERT_NE(window, nullptr);
    // Lets the newly opened window handle its pending events before its grid is driven.
    QApplication::processEvents();

    TFrameGridAncestor& page = window->PlanGrid();
    // Column 0 of row 2 holds the objective and column 1 the activity, as the checks after Close
    // show.
    TypeInto(page, {0, 2}, QStringLiteral("Add fractions"));
    TypeInto(page, {1, 2}, QStringLiteral("Pairs work"));
    // Committed before the outcome is read and the aptitude chooser opens, so the activity typed
    // is written.
    page.CommitEdit();
    CStored* outcome = plan->AssociationItem("OUTCOMES", 0);
    OnModal<TFormSelectionControler>([](TFormSelectionControler& chooser) {
        TFrameGridAncestor& aptitudes = chooser.Page();
        Press(aptitudes, {0, 1});  // the first aptitude
        chooser.ButtonOK().click();
    });
    Activate(page, CellTargeting(page, outcome));  // its heading chooses the aptitude
    ASSERT_NE(outcome->GetRelation("APTITUDE"), nullptr) << "an aptitude chosen for the outcome";

    window->RunAction(window->FindAction("ACTIONVIEWOUTCOMES"));
    TFrameGridAncestor& outcomes = window->OutcomesGrid();
    const std::vector<CStored*> assessments = maths->AssociationItems("ASSESSMENTS");
    // A press on the first pupil's cell and a shift-click on the last select the whole range. The
    // last cell is scrolled into view first because the click lands on its rectangle, which with
    // 30 pupils may lie outside the view.
    Press(outcomes, CellOf(outcomes, outcome, assessments.front()));
    const QPoint last = CellOf(outcomes, outcome, assessments.back());
    outcomes.Grid().ScrollIntoView(last.x(), last.y());
    QTest::mouseClick(outcomes.Grid().viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      outcomes.Grid().CellRect(last.x(), last.y()).center());
    // A right click inside the range opens the outcomes menu, whose command then acts on the whole
    // range.
    Press(outcomes, last, Qt::RightButton);
    EXPECT_TRUE(ChooseMenuEntry(window->OutcomesMenu(), QStringLiteral("Highest Capability")));
    EXPECT_EQ(outcome->LinkCount("ACHIEVEMENTS"), kPupils) << "every pupil's achievement in one command";
    // Taken back with Ctrl+Z and done again with Ctrl+Y, in one step each.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // One history entry named after the command shows the range was set in one step.
    EXPECT_EQ(run.MainFactory().History().UndoName(), "Highest Capability");
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(outcome->LinkCount("ACHIEVEMENTS"), 0) << "Ctrl+Z took every achievement back";
    EXPECT_EQ(run.MainFactory().History().RedoName(), "Highest Capability");
    QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(outcome->LinkCount("ACHIEVEMENTS"), kPupils) << "Ctrl+Y set them again";

    window->RunAction(window->FindAction("ACTIONVIEWEVALUATION"));
    // Left uncommitted, so the check below shows that Close writes it.
    TypeInto(window->EvaluationGrid(), {0, 1}, QStringLiteral("Most could add fractions"));
    window->RunAction(window->FindAction("ACTIONFORMCLOSE"));
    // Deletes the closed window, scheduled for deferred deletion, at once, so DataWindows is empty
    // again. The next step asserts that exactly one window opens.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(plan->AssociationItem("OBJECTIVES", 0)->GetAttributeValue("DESCRIPTION"), "Add fractions");
    EXPECT_EQ(plan->AssociationItem("ACTIVITIES", 0)->GetAttributeValue("DESCRIPTION"), "Pairs work");
    EXPECT_EQ(plan->GetAttributeValue("EVALUATION"), "Most could add fractions") << "Close writes what was typed";
}

// The first pupil imported, Pupil1 Smith, Jr, taken to be a CPupil.
CPupil* FirstPupil(CYear& year) { return static_cast<CPupil*>(year.AssociationItems("PUPILS").front()); }

// The first pupil's Maths assessment: a target grading typed for the first attainment, and the
// target's staff chosen: a new member of staff made in the chooser, and so chosen.
void TeachersYearTest::SetTargets(ProgramRun& run) {
    CSubject* maths = MathsOf(Year(run));
    // The assessment made by SelectPupilsForMaths.
    CStored* assessment = AssessmentFor(*maths, FirstPupil(Year(run)), false);
    TFrameGridAncestor& organiser = Organiser(run, 1);
    Activate(organiser, CellTargeting(organiser, assessment));
    ASSERT_EQ(run.FormMain().DataWindows().size(), 1u) << "the assessment window opened";
    auto* window = qobject_cast<TFormAssessmentData*>(run.FormMain().DataWindows().front().data());
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    window->RunAction(window->FindAction("ACTIONVIEWTARGETSETTING"));
    TFrameGridAncestor& page = window->ViewTargets();
    int gradingRow = -1;
    // The first row whose column-2 cell is an attainment target is the one graded.
    for (int row = 0; row < page.Grid().RowCount() && gradingRow < 0; ++row)
        if (IsClassCell(page.Cell(2, row), "CAttainmentTarget")) gradingRow = row;
    ASSERT_GE(gradingRow, 0) << "Maths has attainments to set targets in";
    CStored* target = CellObject(page.Cell(2, gradingRow));
    // Typed as "4b" and stored as "4B"; Return ends the edit so the value is written.
    TypeInto(page, {2, gradingRow}, QStringLiteral("4b"));
    QTest::keyClick(&page.Editor(), Qt::Key_Return);
    EXPECT_EQ(target->GetAttributeValue("TARGET_GRADING"), "4B");

    int staffRow = -1;
    // With no early stop, the last row whose column-2 cell targets the assessment itself and holds
    // a PARAMETER is taken.
    for (int row = 0; row < page.Grid().RowCount(); ++row)
        if (CellTarget(page.Cell(2, row)) == assessment && CellHas(page.Cell(2, row), "PARAMETER")) staffRow = row;
    ASSERT_GE(staffRow, 0);
    OnModal<TFormSelectionControler>([](TFormSelectionControler& chooser) {
        // Set inside the chooser's handler, before the title is activated, because the property
        // window for the new member of staff opens inside that activation.
        OnModal<TFormPropertyControler>([](TFormPropertyControler& properties) {
            TFramePropertyGrid& staff = properties.Page();
            TypeInto(staff, ValueOf(staff, "First Name"), QStringLiteral("Kim"));
            TypeInto(staff, ValueOf(staff, "Last Name"), QStringLiteral("Wu"));
            properties.ButtonCloseOK().click();
        });
        Activate(chooser.Page(), {0, 0});  // the title makes a new member of staff, who comes back chosen
        chooser.ButtonOK().click();
    });
    // Activating the staff cell opens the chooser answered above.
    Activate(page, {2, staffRow});
    ASSERT_EQ(assessment->AssociationCount("TARGET_STAFF"), 1);
    EXPECT_EQ(assessment->AssociationItem("TARGET_STAFF", 0)->DisplayText(), "Kim Wu");
    window->RunAction(window->FindAction("ACTIONFORMCLOSE"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A note written from the assessment organiser's notes column, as the report's statement.
void TeachersYearTest::PupilNote(ProgramRun& run) {
    CPupil* pupil = FirstPupil(Year(run));
    TFrameGridAncestor& assessments = Organiser(run, 1);
    OnModal<TFormNotesControler>([pupil](TFormNotesControler& notes) {
        TFrameGridAncestor& page = notes.PupilNotesPage();
        Activate(page, CellTargeting(page, pupil));  // the title adds a note
        ASSERT_EQ(pupil->AssociationCount("NOTES"), 1);
        // The note's text cell is one row below the note's heading cell.
        TypeInto(page, CellTargeting(page, pupil->AssociationItem("NOTES", 0)) + QPoint(0, 1),
                 QStringLiteral("<PUPIL> reads widely."));
        notes.ButtonClose().click();
    });
    const QPoint name = CellTargeting(assessments, pupil);
    // The column right of the pupil's name opens the notes window answered above.
    Activate(assessments, name + QPoint(1, 0));
    ASSERT_EQ(pupil->AssociationCount("NOTES"), 1);
    // Stored with its angle brackets escaped. CheckReopened reads the same note through
    // GetAttributeText and finds "<PUPIL> reads widely."
    EXPECT_EQ(pupil->AssociationItem("NOTES", 0)->GetAttributeValue("DESCRIPTION"), "&lt;PUPIL&gt; reads widely.");
}

// Typed, then the note dragged in from the information panel: the placeholder becomes the
// pupil's name, and the two short sentences are joined.
void TeachersYearTest::WriteAReport(ProgramRun& run) {
    CPupil* pupil = FirstPupil(Year(run));
    TFrameGridAncestor& reports = Organiser(run, 2);
    // Two columns right of the pupil's name opens the report window.
    Activate(reports, CellTargeting(reports, pupil) + QPoint(2, 0));
    ASSERT_EQ(run.FormMain().DataWindows().size(), 1u) << "the report window opened";
    auto* window = qobject_cast<TFormReportData*>(run.FormMain().DataWindows().front().data());
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    TFrameGridAncestor& page = window->ReportGrid();
    CStored* maths = nullptr;
    for (CStored* subject : Year(run).AssociationItems("SUBJECTS"))
        if (subject->DisplayText() == "Maths") maths = subject;
    CStored* assessment = AssessmentFor(*static_cast<CSubject*>(maths), pupil, false);
    // The report's text cell is one row under the assessment's heading.
    const QPoint report = CellTargeting(page, assessment) + QPoint(0, 1);
    Activate(page, report);  // the information panel follows the report chosen
    TypeInto(page, report, QStringLiteral("Works hard"));
    // Tab 2 shows the pupil's notes.
    window->Information().Tabs().setCurrentIndex(2);
    TFrameGridAncestor& notes = window->Information().CurrentFrame();
    // The note's text cell is pressed, then dragged into the report cell's editor.
    Press(notes, CellTargeting(notes, pupil->AssociationItem("NOTES", 0)) + QPoint(0, 1));
    DragInto(notes, *page.Editor().viewport());
    // Pupil1's name replaces the placeholder; the text is kept for CheckReopened.
    writtenReport = "Works hard, and " + pupil->GetAttributeText("FIRST_NAME") + " reads widely.";
    EXPECT_EQ(assessment->GetAttributeValue("SUBJECT_REPORT"), writtenReport);
    window->RunAction(window->FindAction("ACTIONFORMCLOSE"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(run.FormMain().DataWindows().empty());
}

// A statement put in the teacher's bank, then every other pupil's Maths report written from it in
// the report window on the class: each report clicked, the statement found by a word typed in the
// Statements tab and put in with Enter, in each pupil's own pronouns.
void TeachersYearTest::WriteReportsFromTheBank(ProgramRun& run) {
    OnModal<TFormStatementBank>([](TFormStatementBank& bank) {
        TFrameStatementBankGrid& page = bank.BankPage();
        // Insert starts a new statement and opens its editor.
        QTest::keyClick(&page.Grid(), Qt::Key_Insert);
        ASSERT_TRUE(page.IsEditing());
        // The statement begins with no name code. Each report below is still expected to begin
        // with the pupil's first name.
        QTest::keyClicks(&page.Editor(), QStringLiteral("has worked hard, and <they> <is/are> proud of <their> progress."));
        // Tab moves to the next field, and selectAll makes "Maths" replace whatever that field
        // holds. The assertion after the window closes shows the statement is kept after Escape.
        QTest::keyClick(&page.Editor(), Qt::Key_Tab);
        page.Editor().selectAll();
        QTest::keyClicks(&page.Editor(), QStringLiteral("Maths"));
        QTest::keyClick(&page.Editor(), Qt::Key_Escape);
        bank.ButtonClose().click();
    });
    run.FormMain().RunAction(run.FormMain().FindAction("ACTIONSHOWSTATEMENTBANK"));
    // Read fresh from the file on disk, not from the window.
    ASSERT_EQ(StatementBankFile(Path("statement-bank.txt")).Bank().Size(), 1u) << "kept in the teacher's own file";

    std::vector<CStored*> pupils = Year(run).AssociationItems("PUPILS");
    // One report window on the whole class, so every pupil's report is reached without reopening.
    run.FormMain().OpenDataWindow(DataWindowKind::Reports, pupils);
    ASSERT_EQ(run.FormMain().DataWindows().size(), 1u);
    auto* window = qobject_cast<TFormReportData*>(run.FormMain().DataWindows().front().data());
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    TFrameGridAncestor& page = window->ReportGrid();
    QTabBar& tabs = window->Information().Tabs();
    // Tab 3 is the Statements tab, whose filter is typed into once and kept for every pupil.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(3).center());
    QLineEdit& filter = window->Information().Statements().Filter();
    QTest::keyClicks(&filter, QStringLiteral("proud"));
    CSubject* maths = MathsOf(Year(run));
    // Starts at 1: the first pupil's report was written in WriteAReport.
    for (std::size_t i = 1; i < pupils.size(); ++i) {
        CStored* assessment = AssessmentFor(*maths, pupils[i], false);
        ASSERT_NE(assessment, nullptr);
        // Pressing the report cell starts its edit, and Return in the filter then puts the
        // matching statement in that report.
        Press(page, CellTargeting(page, assessment) + QPoint(0, 1));
        ASSERT_TRUE(page.IsEditing());
        QTest::keyClick(&filter, Qt::Key_Return);
        const CStored* gender = pupils[i]->GetRelation("GENDER");
        // The imported genders give only "she" or another pronoun, taken here as "he".
        const bool girl = gender && gender->GetAttributeValue("NAME_REPLACEMENT") == "she";
        EXPECT_EQ(assessment->GetAttributeValue("SUBJECT_REPORT"),
                  pupils[i]->GetAttributeValue("FIRST_NAME") + " has worked hard, and " + (girl ? "she" : "he") +
                      " is proud of " + (girl ? "her" : "his") + " progress.");
    }
    window->RunAction(window->FindAction("ACTIONFORMCLOSE"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A day's absence, from the report organiser's absence column: added, given its length and
// authorised in the absences window; the organiser's totals follow.
void TeachersYearTest::RecordAnAbsence(ProgramRun& run) {
    CPupil* pupil = FirstPupil(Year(run));
    TFrameGridAncestor& reports = Organiser(run, 2);
    OnModal<TFormAbsencesControler>([pupil](TFormAbsencesControler& absences) {
        TFrameGridAncestor& page = absences.AbsencesPage();
        // The absences window is answered here once the report organiser opens it below.
        Activate(page, {3, 1});  // the title band's end adds an absence
        ASSERT_EQ(pupil->AssociationCount("ABSENCES"), 1);
        CStored* absence = pupil->AssociationItem("ABSENCES", 0);
        OnModal<TFormSelectionControler>([](TFormSelectionControler& chooser) {
            // The chooser's row is found by its text, not by a fixed position.
            Press(chooser.Page(), {0, RowShowing(chooser.Page(), "One Day")});
            chooser.ButtonOK().click();
        });
        // Two columns right of the absence opens the length chooser answered above.
        Activate(page, CellTargeting(page, absence) + QPoint(2, 0));
        Activate(page, CellTargeting(page, absence));  // authorised
        absences.ButtonClose().click();
    });
    const int row = CellTargeting(reports, pupil).y();
    // Activating column 1 of the pupil's row opens the absences window answered above; the cell
    // then shows the totals.
    Activate(reports, {1, row});
    EXPECT_EQ(CellDisplayText(reports.Cell(1, row)), "1/None") << "one authorised day";
}

void TeachersYearTest::SaveReportsPdfAndBackUp(ProgramRun& run) {
    // The scripted save dialog answers Save As with this path, and is reused for the PDF below.
    dialogs.save = QString::fromStdString(Path("Year 7.ods"));
    run.FormMain().RunAction(run.FormMain().FindAction("ACTIONFILESAVEAS"));
    EXPECT_EQ(run.MainFactory().FileName(), Path("Year 7.ods"));

    dialogs.save = QString::fromStdString(Path("Reports.pdf"));
    run.FormMain().RunAction(run.FormMain().FindAction("ACTIONSAVEALLREPORTSPDF"));
    // Counted from the PDF just written, at the path the dialog gave.
    EXPECT_EQ(PdfPageCount(dialogs.save), kPupils) << "one page for each pupil's report";

    OnModal<TFormWidzardControler>([this](TFormWidzardControler& wizard) {
        TFrameQuestionGrid& page = wizard.Question();
        // Typed without an extension; the check below finds ".ods" added.
        TypeInto(page, {0, 2}, QString::fromStdString(Path("Year 7 backup")));
        wizard.ButtonNext().click();
        EXPECT_EQ(CellDisplayText(page.Cell(0, 0)), "Backup Successful");
        wizard.ButtonNext().click();
    });
    run.FormMain().RunAction(run.FormMain().FindAction("ACTIONSHOWBACKUPWIZARD"));
    EXPECT_TRUE(std::filesystem::exists(Path("Year 7 backup.ods")));
    EXPECT_EQ(run.MainFactory().FileName(), Path("Year 7.ods")) << "the store keeps its own file";
}

// Exit, with Yes to leaving and to saving anything unsaved; the backup left nothing unsaved that
// was saved before it.
void TeachersYearTest::SaveAndQuit(ProgramRun& run) {
    // Every prompt from here on is answered Yes.
    prompts.answer = true;
    // Read before Exit, because it decides which prompt Exit shows last.
    const bool unsaved = run.MainFactory().HasChanges();
    run.FormMain().RunAction(run.FormMain().FindAction("ACTIONFILEEXIT"));
    EXPECT_EQ(prompts.prompts.back().caption, unsaved ? "Save Before Exit" : "Exit Application");
    EXPECT_FALSE(run.FormMain().isVisible()) << "Exit closed the main window";
    // Ends the first run while the test can still check it; the second ProgramRun starts
    // afterwards.
    run.Shutdown();
}

void TeachersYearTest::CheckReopened(ProgramRun& run) {
    const CYear& year = Year(run);
    EXPECT_EQ(year.GetAttributeText("SCHOOL_NAME"), "Hill School");
    EXPECT_EQ(year.GetAttributeText("TUTOR_NAME"), "Mrs Hale");
    ASSERT_EQ(year.AssociationItems("TERMS").size(), 1u);
    EXPECT_EQ(year.AssociationItems("TERMS").front()->AssociationItems("WEEKS").size(), 7u);
    EXPECT_EQ(year.AssociationItems("PUPILS").size(), static_cast<std::size_t>(kPupils));
    int assessed = 0;
    for (CSubject* subject : MembersAs<CSubject>(year, "SUBJECTS"))
        if (subject->DisplayText() == "Maths") assessed = subject->AssociationCount("ASSESSMENTS");
    EXPECT_EQ(assessed, kPupils);
    CSubject* maths = MathsOf(Year(run));
    CStored* monday = year.AssociationItem("TERMS", 0)->AssociationItem("WEEKS", 0)->AssociationItem("DAYS", 0);
    const CLessonPlan* plan = LessonPlanFor(*maths, static_cast<CDay*>(monday), false);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->AssociationItem("OBJECTIVES", 0)->GetAttributeText("DESCRIPTION"), "Add fractions");
    EXPECT_EQ(plan->GetAttributeText("EVALUATION"), "Most could add fractions");
    EXPECT_EQ(plan->AssociationItem("OUTCOMES", 0)->LinkCount("ACHIEVEMENTS"), kPupils);
    const CStored* targets = AssessmentFor(*maths, FirstPupil(Year(run)), false);
    ASSERT_NE(targets, nullptr);
    ASSERT_EQ(targets->AssociationCount("TARGET_STAFF"), 1);
    EXPECT_EQ(targets->AssociationItem("TARGET_STAFF", 0)->DisplayText(), "Kim Wu");
    bool graded = false;
    for (const CStored* target : targets->AssociationItems("ATTAINMENT_TARGETS"))
        graded = graded || target->GetAttributeValue("TARGET_GRADING") == "4B";
    EXPECT_TRUE(graded);
    ASSERT_EQ(FirstPupil(Year(run))->AssociationCount("ABSENCES"), 1);
    EXPECT_EQ(FirstPupil(Year(run))->AssociationItem("ABSENCES", 0)->GetAttributeValue("AUTHORIZED"), "TRUE");
    int notes = 0;
    for (const CStored* pupil : year.AssociationItems("PUPILS"))
        for (const CStored* note : pupil->AssociationItems("NOTES"))
            notes += note->GetAttributeText("DESCRIPTION") == "<PUPIL> reads widely.";
    EXPECT_EQ(notes, 1);
    bool reported = false;
    for (CSubject* subject : MembersAs<CSubject>(year, "SUBJECTS"))
        for (CStored* assessment : subject->AssociationItems("ASSESSMENTS"))
            reported = reported || assessment->GetAttributeText("SUBJECT_REPORT") == writtenReport;
    EXPECT_TRUE(reported) << "the report written is there";
    int fromBank = 0;
    for (const CStored* assessment : MathsOf(Year(run))->AssociationItems("ASSESSMENTS"))
        fromBank += assessment->GetAttributeText("SUBJECT_REPORT").ends_with(" progress.");
    EXPECT_EQ(fromBank, kPupils - 1) << "the reports written from the bank are there";

    // The program named by VANTARO_STORE_TOOL checks the saved file. Within 60 seconds it must
    // exit with 0 and print each of its four counts as 0.
    QProcess check;
    check.start(QStringLiteral(VANTARO_STORE_TOOL), {QStringLiteral("check"), QString::fromStdString(Path("Year 7.ods"))});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0);
    EXPECT_EQ(check.readAllStandardOutput().toStdString(), "ADOPTION 0\nSURROGATE 0\nORPHAN 0\nDUPLICATE 0\n");
}

// The first run lives in its own block, so it is destroyed before the second run opens the saved
// file.
TEST_F(TeachersYearTest, AYearIsSetUpFilledSavedAndOpenedAgain) {
    {
        ProgramRun run(Services());
        run.Start({QStringLiteral("vantaro")});
        // Each step is a member pointer with a name, run in order on the same ProgramRun.
        for (const auto& [step, action] : std::vector<std::pair<const char*, void (TeachersYearTest::*)(ProgramRun&)>>{
                 {"New (seeded)", &TeachersYearTest::NewSeededYear},
                 {"File Properties", &TeachersYearTest::FileProperties},
                 {"a term, its weeks and a week's days", &TeachersYearTest::TermWeeksAndDays},
                 {"importing a class from a CSV file", &TeachersYearTest::ImportPupils},
                 {"pupils chosen for Maths", &TeachersYearTest::SelectPupilsForMaths},
                 {"a lesson planned, achieved and evaluated", &TeachersYearTest::PlanALesson},
                 {"attainment targets with a grading and staff", &TeachersYearTest::SetTargets},
                 {"a pupil note", &TeachersYearTest::PupilNote},
                 {"an absence", &TeachersYearTest::RecordAnAbsence},
                 {"a report typed and a statement dragged in", &TeachersYearTest::WriteAReport},
                 {"a class's Maths reports written from the statement bank", &TeachersYearTest::WriteReportsFromTheBank},
                 {"saving, all reports as PDF, a backup", &TeachersYearTest::SaveReportsPdfAndBackUp},
                 {"quitting", &TeachersYearTest::SaveAndQuit}}) {
            SCOPED_TRACE(std::string("step: ") + step);
            (this->*action)(run);
            // A fatal failure stops the whole test, reopening included, since each later step uses
            // what the failed one made.
            if (HasFatalFailure()) return;
        }
    }
    SCOPED_TRACE("step: starting again with the saved file");
    ProgramRun again(Services());
    // The saved file is given as the program's argument, as on a command line.
    again.Start({QStringLiteral("vantaro"), QString::fromStdString(Path("Year 7.ods"))});
    CheckReopened(again);
}

}  // namespace
}  // namespace vantaro::test

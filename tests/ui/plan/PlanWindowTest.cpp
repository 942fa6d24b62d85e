// The plan window driven as a teacher would: writing a plan, recording the class's
// achievements over a range, lesson notes, the evaluation, its menus and printing.

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include "domain/PupilRecords.h"
#include <filesystem>

#include "controllers/selection/TFormSelectionControler.h"
#include "controllers/selection/TFrameSelectionGrid.h"
#include "e2e/WindowDriving.h"
#include "grid/CellEditor.h"
#include "grid/markup/CellMarkup.h"
#include "support/TempDir.h"
#include "e2e/WindowDriving.h"
#include "ui/plan/PlanWindowTestSupport.h"
#include "windows/assessment/TFrameAssessmentNoteEditor.h"
#include "windows/notes/TFormNotesControler.h"
#include "windows/plan/TFormPlanData.h"
#include "windows/plan/TFrameEvaluationGrid.h"
#include "windows/plan/TFrameOutcomesGrid.h"
#include "windows/plan/TFramePlanGrid.h"

namespace vantaro::test {
namespace {

// Fixture that opens plan windows from a shown FakeMain over a PlanFixture. The PlanFixture
// supplies a lesson, an outcome with an aptitude, three pupil assessments and their capabilities.
// window is a QPointer, so it becomes null if the plan window is destroyed, and the destructor
// closes only a window that still exists.
class PlanWindowTest : public ControllerTest {
protected:
    PlanWindowTest() {
        factory.SetDeletedCountsAsHidden(true);
        // The main window is shown before any plan window is opened from it.
        main.widget.show();
    }
    ~PlanWindowTest() override {
        // Closes without the save prompt, so no modal dialog is left open when the test ends.
        if (window) window->CloseWithoutAsking();
    }

    TFormPlanData& Open(const std::vector<CStored*>& objects) {
        // The window is stored so that the destructor closes it. Tests that reopen must close the
        // previous window first.
        window = TFormPlanData::Open(main, objects);
        EXPECT_NE(window, nullptr);
        window->show();
        return *window;
    }
    // Runs the view action, then returns whatever view is current, so the action's name alone
    // picks the page.
    TFrameGridAncestor& ShowView(const char* action) {
        window->RunAction(window->FindAction(action));
        return *window->CurrentView();
    }
    std::string Text(const TFrameGridAncestor& page, QPoint cell) {
        return CellDisplayText(page.Cell(cell.x(), cell.y()));
    }
    // Selects the achievement cells of the outcome from the first assessment's to the last's.
    void SelectAchievements(TFrameGridAncestor& page, CAssessment* first, CAssessment* last) {
        // A plain press on the first cell anchors the range, and the shift press on the last cell
        // extends it, giving a rectangle in the outcome's column.
        PressCell(page, CellOf(page, plans.outcome, first));
        PressCell(page, CellOf(page, plans.outcome, last), Qt::LeftButton, Qt::ShiftModifier);
    }
    CStored* AchievementOf(CAssessment* assessment) {
        // Returns the capability linked for the assessment, or null once no achievement link
        // exists.
        return plans.outcome->GetLinkTarget("ACHIEVEMENTS", assessment);
    }

    FakeMain main;
    PlanFixture plans{*year};
    QPointer<TFormPlanData> window;
};

TEST_F(PlanWindowTest, ThePlanViewPairsItemsByRowAndTypedTextIsStored) {
    CLessonPlan& lesson = *plans.lesson;
    // With the fixture's own objective and outcome, the lesson has two objectives, three
    // activities and one outcome, so there are three pairs.
    lesson.NewObjective();
    lesson.NewActivity();
    lesson.NewActivity();
    TFormPlanData& data = Open({&lesson});
    EXPECT_EQ(data.Caption().toStdString(), lesson.DisplayText());
    TFrameGridAncestor& page = data.PlanGrid();
    EXPECT_EQ(CellDisplayText(page.Cell(0, 0)), "Maths Plan For " + plans.Day(0)->DisplayText());
    // Each pair takes two rows: 1 title + 3 × 2 = 7.
    ASSERT_EQ(page.Grid().RowCount(), 7) << "a title and three pairs: two objectives, three activities, one outcome";
    EXPECT_EQ(CellDisplayText(page.Cell(0, 1)), "Objective");
    EXPECT_EQ(CellDisplayText(page.Cell(1, 1)), "Activity");
    EXPECT_EQ(CellDisplayText(page.Cell(2, 1)), "Number");
    // Row 5 heads the third pair, which has only an activity; its objective and outcome headings
    // are empty.
    EXPECT_TRUE(page.Cell(0, 5).empty() && page.Cell(2, 5).empty()) << "the third pair has an activity only";
    EXPECT_FALSE(page.Cell(1, 6).empty());

    // Pressing a text cell starts editing it. Pressing the next cell moves the editor while the
    // first text stays uncommitted.
    PressCell(page, {0, 2});
    ASSERT_TRUE(page.IsEditing());
    QTest::keyClicks(&page.Editor(), QStringLiteral("Add fractions"));
    PressCell(page, {1, 2});
    QTest::keyClicks(&page.Editor(), QStringLiteral("Pairs work"));
    // The view switch is what stores the pending text in the plan items.
    data.RunAction(data.FindAction("ACTIONVIEWOUTCOMES"));
    EXPECT_EQ(lesson.AssociationItems("OBJECTIVES").front()->GetAttributeValue("DESCRIPTION"), "Add fractions");
    EXPECT_EQ(lesson.AssociationItems("ACTIVITIES").front()->GetAttributeValue("DESCRIPTION"), "Pairs work")
        << "switching views writes what was being typed";

    // Resources take no column, yet more of them than other items add empty pairs.
    auto* medium = LongTermPlanOf(*plans.subject, false)->NewMedimumTermPlan();
    for (int i = 0; i < 3; ++i) medium->NewResource();
    window->CloseWithoutAsking();
    TFormPlanData& mediumWindow = Open({medium});
    EXPECT_EQ(mediumWindow.PlanGrid().Grid().RowCount(), 7);
    EXPECT_TRUE(mediumWindow.PlanGrid().Cell(0, 5).empty() && mediumWindow.PlanGrid().Cell(1, 5).empty());
}

TEST_F(PlanWindowTest, OnlyPlansOfTheFirstPlansClassAreOpenedAndWithoutAnyNoWindowIsMade) {
    CLessonPlan* second = LessonPlanFor(*plans.subject, plans.Day(1), true);
    CStored* longTerm = LongTermPlanOf(*plans.subject, false);
    // The week is not a plan, so the first plan is the lesson. Only lesson plans (the lesson and
    // second) are kept; the long term plan is dropped, and the caption turns plural.
    TFormPlanData& data = Open({plans.week, plans.lesson, longTerm, second});
    EXPECT_EQ(data.PlanGrid().ObjectList(), (std::vector<CStored*>{plans.lesson, second}));
    EXPECT_EQ(data.Caption().toStdString(), "Maths Plans");
    window->CloseWithoutAsking();

    // With no plan among the objects, Open gives null after prompting.
    EXPECT_EQ(TFormPlanData::Open(main, {plans.week, plans.subject}), nullptr);
    ASSERT_FALSE(platform.prompts.prompts.empty());
    EXPECT_EQ(platform.prompts.prompts.back().caption, "Missing Plans");
    EXPECT_EQ(platform.prompts.prompts.back().text, "There Are No Plans To Open, This window will now close.");
}

TEST_F(PlanWindowTest, TheOutcomesViewGroupsPupilsBySetWithTheirAchievementsAndNoteCategories) {
    // Anna gets the middle capability and two notes for this lesson (one categorised, one not),
    // plus one note of no lesson that the notes cell leaves out.
    plans.outcome->SetLink("ACHIEVEMENTS", plans.Anna(), plans.capabilities[1]);
    CNoteCategory* behaviour = year->NewNoteCategory();
    behaviour->SetAttributeValue("DESCRIPTION", "Behaviour");
    plans.Anna()->NewNote(plans.lesson)->SetRelation("NOTE_CATEGORY", behaviour);
    plans.Anna()->NewNote(plans.lesson);
    plans.Anna()->NewNote(nullptr);
    Open({plans.lesson});
    TFrameGridAncestor& page = ShowView("ACTIONVIEWOUTCOMES");

    // Four fixed rows hold the title and outcome headings; column 0 holds the pupil names.
    EXPECT_EQ(page.Grid().FixedRows(), 4);
    EXPECT_EQ(page.Grid().FixedColumns(), 1);
    const int carl = CellOf(page, plans.Carl()).y();
    // Carl, who has no set, comes first. A "Group A" heading follows, and then Anna and Ben on
    // adjacent rows.
    EXPECT_LT(carl, CellOf(page, plans.Anna()).y()) << "pupils without a set come first";
    EXPECT_EQ(CellDisplayText(page.Cell(0, carl + 1)), "Group A");
    EXPECT_EQ(CellOf(page, plans.Ben()).y(), CellOf(page, plans.Anna()).y() + 1);
    EXPECT_EQ(Text(page, CellOf(page, plans.Anna(), plans.lesson)), "Behaviour,No Category");

    const QPoint anna = CellOf(page, plans.outcome, plans.Anna());
    ASSERT_GE(anna.x(), 2);
    EXPECT_EQ(Text(page, anna), "Partly");
    // The type value differs between Anna's set achievement and Ben's empty cell just below it.
    EXPECT_EQ(CellValue(page.Cell(anna.x(), anna.y()), cell::kType), "3");
    EXPECT_EQ(CellValue(page.Cell(anna.x(), anna.y() + 1), cell::kType), "-1");
    // Rows 2 and 3 of an outcome column show its aptitude and its description.
    EXPECT_EQ(CellDisplayText(page.Cell(anna.x(), 2)), "Number");
    EXPECT_EQ(CellDisplayText(page.Cell(anna.x(), 3)), "Adds fractions");
}

// Each command is given to the achievement cells of Anna and Ben, selected as a range.
TEST_F(PlanWindowTest, AchievementsAreSetOverTheSelectedRangeFromTheOutcomesMenu) {
    // A capability scored 1.5, and two scored 0.501 and 0.504, are added. The table expects each
    // of the two close scores to be chosen as itself, and the 1.5 entry to leave no link.
    plans.NewCapability("Beyond", "1.5");
    CCapability* nearlyHalf = plans.NewCapability("Nearly half", "0.501");
    CCapability* justOverHalf = plans.NewCapability("Just over half", "0.504");
    struct Case {
        const char* entry;
        CStored* expected;
    };
    const Case cases[] = {
        {"Highest Capability", plans.capabilities[2]}, {"Lowest Capability", plans.capabilities[0]},
        {"Partly", plans.capabilities[1]},             {"Beyond", nullptr},
        {"Just over half", justOverHalf},              {"Nearly half", nearlyHalf},
        {"Delete Capability", nullptr},
    };
    Open({plans.lesson});
    TFrameGridAncestor& page = ShowView("ACTIONVIEWOUTCOMES");
    // Every case selects the range again and right-clicks inside it, so each command acts on Anna
    // and Ben together.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SelectAchievements(page, plans.Anna(), plans.Ben());
        PressCell(page, CellOf(page, plans.outcome, plans.Ben()), Qt::RightButton);
        ASSERT_TRUE(window->OutcomesMenu().isVisible());
        ChooseMenuEntry(window->OutcomesMenu(), QString::fromLatin1(c.entry));
        EXPECT_EQ(AchievementOf(plans.Anna()), c.expected);
        EXPECT_EQ(AchievementOf(plans.Ben()), c.expected);
        EXPECT_EQ(AchievementOf(plans.Carl()), nullptr) << "outside the range";
        // A case that expects no capability must remove both links, not just leave them unchanged.
        EXPECT_EQ(plans.outcome->LinkCount("ACHIEVEMENTS"), c.expected ? 2 : 0) << "no capability leaves no link";
    }
}

// As in a spreadsheet: a click inside the range just set selects one cell, and the next choice
// changes that pupil alone; a right click inside a range keeps the range for its menu.
TEST_F(PlanWindowTest, AClickInsideTheSelectedRangeSelectsOneCell) {
    Open({plans.lesson});
    TFrameGridAncestor& page = ShowView("ACTIONVIEWOUTCOMES");
    // The range from Carl to Ben also covers Anna, which sits between them, so setting the highest
    // capability makes three links.
    SelectAchievements(page, plans.Carl(), plans.Ben());
    PressCell(page, CellOf(page, plans.outcome, plans.Ben()), Qt::RightButton);
    ChooseMenuEntry(window->OutcomesMenu(), QStringLiteral("Highest Capability"));
    ASSERT_EQ(plans.outcome->LinkCount("ACHIEVEMENTS"), 3);
    // A left press inside the range collapses it to one cell. The next menu choice then changes
    // Anna alone and leaves Carl and Ben at the highest capability.
    PressCell(page, CellOf(page, plans.outcome, plans.Anna()));
    EXPECT_EQ(page.Selection().size(), QSize(1, 1));
    PressCell(page, CellOf(page, plans.outcome, plans.Anna()), Qt::RightButton);
    ChooseMenuEntry(window->OutcomesMenu(), QStringLiteral("Lowest Capability"));
    EXPECT_EQ(AchievementOf(plans.Anna()), plans.capabilities[0]);
    EXPECT_EQ(AchievementOf(plans.Carl()), plans.capabilities[2]);
    EXPECT_EQ(AchievementOf(plans.Ben()), plans.capabilities[2]);
}

// Every step of a command is named after it in the Edit menu, the entries a menu makes for the
// aptitude's capabilities and the note categories too.
TEST_F(PlanWindowTest, TheEditMenuNamesTheStepsOfTheOutcomesMenus) {
    // History must be on for the Edit menu to offer a named undo.
    factory.EnableHistory(true);
    year->NewNoteCategory()->SetAttributeValue("DESCRIPTION", "Behaviour");
    Open({plans.lesson});
    TFrameGridAncestor& page = ShowView("ACTIONVIEWOUTCOMES");
    QMenu* edit = window->menuBar()->findChild<QMenu*>(QStringLiteral("MenuEdit"));
    ASSERT_NE(edit, nullptr);
    // Reads the undo caption while the Edit menu is open, as a user would see it, then hides the
    // menu so later presses reach the grid.
    const auto undoCaption = [&] {
        edit->popup(QPoint(0, 0));
        const QString text = ReadCaption(*window->FindAction("ACTIONEDITUNDO"));
        edit->hide();
        return text;
    };
    SelectAchievements(page, plans.Anna(), plans.Ben());
    PressCell(page, CellOf(page, plans.outcome, plans.Ben()), Qt::RightButton);
    ChooseMenuEntry(window->OutcomesMenu(), QStringLiteral("Partly"));
    EXPECT_EQ(undoCaption(), QStringLiteral("Undo Set Achievements"));
    // Right-clicking a lesson-notes cell shows the notes menu, whose category entries are also
    // named in the undo caption.
    PressCell(page, CellOf(page, plans.Anna(), plans.lesson), Qt::RightButton);
    ChooseMenuEntry(window->LessonNotesMenu(), QStringLiteral("Behaviour"));
    EXPECT_EQ(undoCaption(), QStringLiteral("Undo Add Lesson Note"));
}

// A lesson of a subject no pupil is chosen for says where pupils come from.
TEST_F(PlanWindowTest, TheOutcomesOfASubjectWithoutPupilsSayWhereToChooseThem) {
    CSubject* art = year->NewSubject();
    art->SetAttributeValue("DESCRIPTION", "Art");
    Open({LessonPlanFor(*art, plans.Day(1), true)});
    TFrameGridAncestor& page = ShowView("ACTIONVIEWOUTCOMES");
    const std::string hint = "No pupils are chosen for Art yet. In the Assessment Organiser, right-click Art and choose "
                             "Select Pupils...; they are listed here.";
    // The hint row is found by its full text, so any change in wording fails the test.
    EXPECT_GE(RowOf(page, hint), 0);
}

TEST_F(PlanWindowTest, TheOutcomesMenuNeedsAnAptitudeAndAnAchievementRange) {
    Open({plans.lesson});
    TFrameGridAncestor& page = ShowView("ACTIONVIEWOUTCOMES");
    // Two columns selected: the commands, but no capability entries.
    COutcome* second = plans.lesson->NewOutcome();
    second->SetRelation("APTITUDE", plans.aptitude);
    window->Refresh(1);
    PressCell(page, CellOf(page, plans.outcome, plans.Anna()));
    PressCell(page, CellOf(page, second, plans.Anna()), Qt::LeftButton, Qt::ShiftModifier);
    PressCell(page, CellOf(page, second, plans.Anna()), Qt::RightButton);
    int entries = 0;
    for (QAction* entry : window->OutcomesMenu().actions()) entries += !entry->isSeparator();
    EXPECT_EQ(entries, 3);
    ChooseMenuEntry(window->OutcomesMenu(), QStringLiteral("Highest Capability"));
    // Highest Capability sets Anna's achievement in both outcomes of the range.
    EXPECT_EQ(second->GetLinkTarget("ACHIEVEMENTS", plans.Anna()), plans.capabilities[2]);
    EXPECT_EQ(AchievementOf(plans.Anna()), plans.capabilities[2]);

    // Once the outcome has no aptitude, a right-click shows the prompt instead of the menu.
    second->SetRelation("APTITUDE", nullptr);
    PressCell(page, CellOf(page, second, plans.Ben()));
    PressCell(page, CellOf(page, second, plans.Ben()), Qt::RightButton);
    EXPECT_FALSE(window->OutcomesMenu().isVisible());
    EXPECT_EQ(platform.prompts.prompts.back().caption, "Outcome Aptitude Missing");
    EXPECT_NE(platform.prompts.prompts.back().text.find("click the outcome's heading, choose a scale"), std::string::npos)
        << "says what to do and where, in the guide's words";

    // A range without achievement cells: a pupil's lesson notes.
    PressCell(page, CellOf(page, plans.Anna(), plans.lesson));
    window->RunAction(window->FindAction("ACTIONCHOOSEHIGHESTCAPABILITY"));
    EXPECT_EQ(platform.prompts.prompts.back().caption, "There Are Not Items Selected");
    EXPECT_EQ(platform.prompts.prompts.back().text, "Please select a range of Pupils and Outcomes to change");
}

TEST_F(PlanWindowTest, LessonNotesAreAddedByCategoryAndDeletedFromTheirMenu) {
    CNoteCategory* behaviour = year->NewNoteCategory();
    behaviour->SetAttributeValue("DESCRIPTION", "Behaviour");
    // A note with no lesson, which the delete below must leave alone.
    CNote* elsewhere = plans.Anna()->NewNote(nullptr);
    Open({plans.lesson});
    TFrameGridAncestor& page = ShowView("ACTIONVIEWOUTCOMES");
    const QPoint notes = CellOf(page, plans.Anna(), plans.lesson);
    PressCell(page, notes, Qt::RightButton);
    QMenu& menu = window->LessonNotesMenu();
    ASSERT_TRUE(menu.isVisible());
    // The notes menu's default entry opens the notes window, and each category adds a note.
    EXPECT_EQ(menu.defaultAction()->text(), QStringLiteral("Lesson Notes..."));
    ChooseMenuEntry(menu, QStringLiteral("Behaviour"));
    // Anna had one note before, so the added note is the second and last one.
    ASSERT_EQ(plans.Anna()->AssociationCount("NOTES"), 2);
    CStored* note = plans.Anna()->AssociationItems("NOTES").back();
    EXPECT_EQ(note->GetRelation("LESSON_PLAN"), plans.lesson);
    EXPECT_EQ(note->GetRelation("NOTE_CATEGORY"), behaviour);
    EXPECT_EQ(note->GetAttributeValue("DATE").substr(0, 8), "20070315") << "written today";
    EXPECT_EQ(Text(page, CellOf(page, plans.Anna(), plans.lesson)), "Behaviour");

    PressCell(page, CellOf(page, plans.Anna(), plans.lesson), Qt::RightButton);
    ChooseMenuEntry(menu, QStringLiteral("Delete Lesson Notes"));
    // Deleting removes only the notes tied to this lesson, and the cell goes empty.
    EXPECT_EQ(note->Status(), StoredStatus::Deleted);
    EXPECT_NE(elsewhere->Status(), StoredStatus::Deleted) << "a note of no lesson stays";
    EXPECT_EQ(Text(page, CellOf(page, plans.Anna(), plans.lesson)), "");
}

TEST_F(PlanWindowTest, TheEvaluationShowsEachOutcomesAverageAsAPercentageAndAMeter) {
    COutcome* unmarked = plans.lesson->NewOutcome();
    unmarked->SetAttributeValue("DESCRIPTION", "Explains");
    // Anna is at capabilities[0] and Ben at capabilities[2]. Together they give the expected 50%,
    // and the unmarked outcome shows no percentage.
    plans.outcome->SetLink("ACHIEVEMENTS", plans.Anna(), plans.capabilities[0]);
    plans.outcome->SetLink("ACHIEVEMENTS", plans.Ben(), plans.capabilities[2]);
    Open({plans.lesson});
    TFrameGridAncestor& page = ShowView("ACTIONVIEWEVALUATION");
    EXPECT_EQ(CellDisplayText(page.Cell(0, 0)), "Maths Evaluation For " + plans.Day(0)->DisplayText());
    EXPECT_EQ(CellAttributeName(page.Cell(0, 1)), "EVALUATION");
    const QPoint marked = CellOf(page, plans.outcome);
    EXPECT_EQ(Text(page, marked), "Adds fractions (50%)");
    EXPECT_EQ(CellValue(page.Cell(marked.x(), marked.y()), cell::kType), "3");
    const QPoint none = CellOf(page, unmarked);
    EXPECT_EQ(Text(page, none), "Explains");
    EXPECT_EQ(CellValue(page.Cell(none.x(), none.y()), cell::kType), "-1");

    // Hidden pupils do not count towards the average.
    factory.SetHiddenIDs(std::to_string(plans.Ben()->GetRelation("PUPIL")->ID()));
    window->Refresh(1);
    EXPECT_EQ(Text(page, CellOf(page, plans.outcome)), "Adds fractions (0%)");
}

// A plan that is not a lesson (the search wizard opens them too) has no evaluation: its cell takes
// no typing, so nothing typed there can be lost.
TEST_F(PlanWindowTest, APlanWithoutAnEvaluationTakesNoTypingInItsEvaluationCell) {
    // A medium term plan also has an EVALUATION cell, but pressing it must not open the editor.
    CMedimumTermPlan* term = LongTermPlanOf(*plans.subject, true)->NewMedimumTermPlan();
    Open({term});
    TFrameGridAncestor& page = ShowView("ACTIONVIEWEVALUATION");
    ASSERT_EQ(CellAttributeName(page.Cell(0, 1)), "EVALUATION");
    PressCell(page, {0, 1});
    EXPECT_FALSE(page.IsEditing());
}

TEST_F(PlanWindowTest, TheCellMenuOffersWhatEachViewAllows) {
    Open({plans.lesson});
    TFrameGridAncestor& planPage = *window->CurrentView();
    // The plan view's menu offers adding items but neither properties nor delete, and its actions
    // still run after the menu is hidden.
    PressCell(planPage, {0, 0}, Qt::RightButton);
    EXPECT_TRUE(window->FindAction("ACTIONADDOBJECTIVE")->isVisible());
    EXPECT_FALSE(window->PopupItemProperties()->isVisible());
    EXPECT_FALSE(window->PopupItemDelete()->isVisible()) << "a plan is not deleted from its own window";
    window->PopupMenu().hide();
    window->RunAction(window->FindAction("ACTIONADDOUTCOME"));
    EXPECT_EQ(plans.lesson->AssociationCount("OUTCOMES"), 2);

    TFrameGridAncestor& outcomes = ShowView("ACTIONVIEWOUTCOMES");
    // In the outcomes view, right-clicking the subject offers its sets; in the evaluation view, an
    // outcome offers properties.
    PressCell(outcomes, CellOf(outcomes, plans.subject), Qt::RightButton);
    EXPECT_TRUE(window->FindAction("ACTIONSHOWSETS")->isVisible());
    EXPECT_FALSE(window->PopupItemDelete()->isVisible());
    window->PopupMenu().hide();

    TFrameGridAncestor& evaluation = ShowView("ACTIONVIEWEVALUATION");
    PressCell(evaluation, CellOf(evaluation, plans.outcome), Qt::RightButton);
    EXPECT_TRUE(window->PopupItemProperties()->isVisible());
    EXPECT_FALSE(window->PopupItemDelete()->isVisible());
    window->PopupMenu().hide();
}

TEST_F(PlanWindowTest, AnObjectivesCategoryIsChosenFromItsHeading) {
    CObjectiveCategory* recall = year->NewObjectiveCategory();
    recall->SetAttributeValue("DESCRIPTION", "Recall");
    Open({plans.lesson});
    bool chose = false;
    // The handler is registered before Activate because the chooser is modal: it picks Recall and
    // presses OK while Activate waits.
    WhenModal([&](QWidget&) {
        auto* chooser = ModalWindow<TFormSelectionControler>();
        ASSERT_NE(chooser, nullptr);
        ClickText(chooser->Page(), "Recall");
        chose = true;
        QTest::mouseClick(&chooser->ButtonOK(), Qt::LeftButton);
    });
    // Activating the objective heading at {0, 1} opens the category chooser.
    Activate(window->PlanGrid(), {0, 1});
    EXPECT_TRUE(chose);
    EXPECT_EQ(plans.lesson->AssociationItems("OBJECTIVES").front()->GetRelation("OBJECTIVE_CATEGORY"), recall);
    EXPECT_EQ(CellDisplayText(window->PlanGrid().Cell(0, 1)), "Recall");
}

TEST_F(PlanWindowTest, LessonNotesOpenInTheNotesWindowForThatLessonOnly) {
    // A note of no lesson, which the lesson notes page must not list.
    plans.Anna()->NewNote(nullptr)->SetAttributeValue("DESCRIPTION", "Not this lesson");
    Open({plans.lesson});
    TFrameGridAncestor& page = ShowView("ACTIONVIEWOUTCOMES");
    bool shown = false;
    WhenModal([&](QWidget&) {
        auto* notes = ModalWindow<TFormNotesControler>();
        ASSERT_NE(notes, nullptr);
        EXPECT_EQ(notes->windowTitle(), QStringLiteral("Lesson Notes"));
        TFrameGridAncestor& lessonNotes = notes->LessonNotesPage();
        EXPECT_EQ(RowOf(lessonNotes, "Not this lesson"), -1);
        // Activating the title adds a note as the page's last row, which the press then starts
        // editing.
        Activate(lessonNotes, {0, 0});  // the title adds a note to this lesson
        PressCell(lessonNotes, {0, lessonNotes.Grid().RowCount() - 1});
        EXPECT_TRUE(lessonNotes.IsEditing());
        QTest::keyClicks(&lessonNotes.Editor(), QStringLiteral("Helped Ben"));
        // Saves a picture of the open notes window into the build folder; the save must succeed.
        EXPECT_TRUE(notes->grab().toImage().save(QStringLiteral(VANTARO_BINARY_DIR "/notes-window-lesson.png")));
        shown = true;
        QTest::mouseClick(&notes->ButtonClose(), Qt::LeftButton);
    });
    // Activate returns only after the handler has closed the notes window, so the checks below see
    // the stored note.
    Activate(page, CellOf(page, plans.Anna(), plans.lesson));
    ASSERT_TRUE(shown);
    ASSERT_EQ(plans.Anna()->AssociationCount("NOTES"), 2);
    const CStored* note = plans.Anna()->AssociationItems("NOTES").back();
    EXPECT_EQ(note->GetRelation("LESSON_PLAN"), plans.lesson);
    EXPECT_EQ(note->GetAttributeValue("DESCRIPTION"), "Helped Ben") << "Close writes what was typed";
    // The new note has no category, so the cell reads "No Category".
    EXPECT_EQ(Text(page, CellOf(page, plans.Anna(), plans.lesson)), "No Category") << "the page shows the new note";
}

TEST_F(PlanWindowTest, EveryViewPrintsToPdf) {
    TempDir folder;
    Open({plans.lesson});
    for (const char* action : {"ACTIONVIEWPLAN", "ACTIONVIEWOUTCOMES", "ACTIONVIEWEVALUATION"}) {
        TFrameGridAncestor& view = ShowView(action);
        const std::filesystem::path file = folder.path() / (std::string(action) + ".pdf");
        // A file over 1000 bytes shows that each view printed something, not just an empty file.
        ASSERT_TRUE(view.SaveAsPdf(QString::fromStdString(file.string())));
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
    }
}

}  // namespace
}  // namespace vantaro::test

// The options, statements, file data, search and backup wizards, driven as a teacher would.

#include <QFile>

#include <fstream>
#include <iterator>
#include <new>

#include "controllers/messages/TFrameQuestionGrid.h"
#include "controllers/property/TFramePropertyGrid.h"
#include "domain/Curricula.h"
#include "domain/Subjects.h"
#include "grid/CellEditor.h"
#include "grid/LocalPath.h"
#include "grid/markup/CellMarkup.h"
#include "grid/markup/CellReaders.h"
#include "ui/plan/PlanWindowTestSupport.h"
#include "ui/wizards/WizardFixture.h"
#include "windows/DataWindows.h"

namespace vantaro::test {
namespace {

// Drives the options, statements, file data, search and backup wizards through the fixture's
// RunFromMenu and RunByName. Their callbacks act on the open wizard window by pressing grid cells
// and clicking Next, Start Again or Cancel, and the test then checks the settings, objects or
// files each wizard left behind. The page helpers Type, OptionShowing and TickedOptions read and
// write the question page's grid as a user would. MemberTexts turns an object's association into a
// list of display texts, so statement results compare as plain strings. Each test builds its own
// year state first, because the wizard reads that state when it opens.
std::vector<std::string> MemberTexts(const CStored& owner, const char* association) {
    std::vector<std::string> texts;
    for (const CStored* member : owner.AssociationItems(association)) texts.push_back(member->DisplayText());
    return texts;
}

// Page helpers shared by the tests below. Settings goes through the fixture's factory, so a test
// can set options before a wizard opens and read them after it closes.
class OtherWizardsTest : public WizardFixture {
protected:
    // Types into the page's answer cell as the user would.
    static void Type(TFrameQuestionGrid& page, const QString& text) {
        // Cell (0,2) is the page's answer cell, and pressing it opens the editor. Selecting all
        // first makes the typed text replace any answer already there, such as the default name
        // the backup wizard offers.
        PressCell(page, {0, 2});
        page.Editor().selectAll();
        QTest::keyClicks(&page.Editor(), text);
    }
    // The option (a row with a check box) that shows the text.
    static QPoint OptionShowing(const TFrameQuestionGrid& page, const std::string& text) {
        // Scans column 0 row by row and returns the first cell that has a check box and shows
        // exactly the text. A missing option records a failure but still returns (0,0), so the
        // test goes on and any press lands on that cell.
        for (int row = 0; row < page.Grid().RowCount(); ++row)
            if (CellHas(page.Cell(0, row), cell::kCheck) && CellDisplayText(page.Cell(0, row)) == text) return {0, row};
        ADD_FAILURE() << "no option shows " << text;
        return {0, 0};
    }
    static std::vector<std::string> TickedOptions(const TFrameQuestionGrid& page) {
        std::vector<std::string> ticked;
        // Goes by option index, not grid row, so the result holds only the ticked options, in the
        // order the page offers them, which is the order the expectations are written in.
        for (int option = 0; option < page.OptionCount(); ++option)
            if (page.OptionTicked(option)) ticked.push_back(page.OptionText(option));
        return ticked;
    }
    CFactorySettings& Settings() { return factory.Settings(); }
};

TEST_F(OtherWizardsTest, OptionsShowTheSettingsOnOnePageAndFinishSetsThem) {
    // CheckSpelling is not set here, yet the page shows it ticked, so the fixture's settings
    // already have it on. SimpleView is set true but is not among the ticked options, and after
    // Finish it is false.
    Settings().CompressDatastore = true;
    Settings().AnnualReportFullTitle = false;
    Settings().SimpleView = true;
    Settings().AnnualReportFlightPaths = true;  // a setting the options show and keep
    RunFromMenu("ACTIONVIEWOPTIONS", [&](TFormWidzardControler& window) {
        // With a single page there is nothing to start again, and Next is labelled Finish from the
        // start.
        EXPECT_EQ(StepText(window), "Step 1 of 1");
        EXPECT_FALSE(window.ButtonStartAgain().isEnabled());
        EXPECT_EQ(window.ButtonNext().text(), QStringLiteral("Finish"));
        TFrameQuestionGrid& page = window.Question();
        EXPECT_EQ(TickedOptions(page),
                  (std::vector<std::string>{"Compress Data Store", "Show Flight Paths", "Check Spelling"}));
        // Pressing a ticked option unticks it. These two presses turn compression and spelling
        // off, and Flight Paths, which is not pressed, stays on after Finish.
        PressCell(page, OptionShowing(page, "Compress Data Store"));
        PressCell(page, OptionShowing(page, "Check Spelling"));
        Grab(window, "wizard-options.png");
        window.ButtonNext().click();
    });
    EXPECT_FALSE(Settings().CompressDatastore);
    EXPECT_FALSE(Settings().CheckSpelling) << "spelling switched off";
    EXPECT_TRUE(Settings().AnnualReportFlightPaths);
    EXPECT_FALSE(Settings().SimpleView);
}

TEST_F(OtherWizardsTest, BuildStatementsKeepsTheTickedSentencesOfTheParagraph) {
    // A fresh curriculum level under a new attainment of the year's first curriculum, so its
    // statement list starts empty and holds only what the wizard adds.
    CCurriculumLevel* level = static_cast<CCurriculum*>(Year().AssociationItems("CURRICULUMS").front())
                                  ->NewAttainment()->NewCurriculumLevel();
    EXPECT_TRUE(RunByName("BUILD_STATEMENTS", level, [&](TFormWidzardControler& window) {
        TFrameQuestionGrid& page = window.Question();
        // The paragraph splits at sentence marks. The expected list shows that the empty piece
        // between "?" and "." is dropped, the trailing "And then" with no mark is dropped, and the
        // ampersand is kept as typed.
        Type(page, QStringLiteral("Counts to ten. Adds two numbers?. Reads & writes. And then"));
        window.ButtonNext().click();
        EXPECT_EQ(TickedOptions(page), (std::vector<std::string>{"Counts to ten", "Adds two numbers", "Reads & writes"}))
            << "no empty sentence, nor the words after the last mark";
        // Unticking one sentence leaves two, and only those two become statements after Finish.
        PressCell(page, OptionShowing(page, "Adds two numbers"));
        EXPECT_EQ(TickedOptions(page).size(), 2u) << "unticking one leaves the others";
        Grab(window, "wizard-statements.png");
        window.ButtonNext().click();
    })) << (platform.prompts.prompts.empty() ? "" : platform.prompts.prompts.back().text);
    EXPECT_EQ(MemberTexts(*level, "CURRICULUM_STATEMENTS"), (std::vector<std::string>{"Counts to ten", "Reads & writes"}));

    // The same wizard run on a subject level fills SUBJECT_STATEMENTS instead. The full stop of a
    // single sentence is dropped just the same.
    CSubjectLevel* subjectLevel = static_cast<CSubject*>(Year().AssociationItems("SUBJECTS").front())->NewSubjectLevel();
    EXPECT_TRUE(RunByName("BUILD_STATEMENTS", subjectLevel, [&](TFormWidzardControler& window) {
        Type(window.Question(), QStringLiteral("Plays fair."));
        // The first Next splits the text and the second finishes with the one sentence ticked.
        window.ButtonNext().click();
        window.ButtonNext().click();
    }));
    EXPECT_EQ(MemberTexts(*subjectLevel, "SUBJECT_STATEMENTS"), (std::vector<std::string>{"Plays fair"}));
}

TEST_F(OtherWizardsTest, FileDataShowsTheChosenListAlone) {
    RunFromMenu("ACTIONSHOWFILEDATAWIZARD", [&](TFormWidzardControler& window) {
        // Ticking Staff picks the one list to show. Next swaps the question grid for the property
        // grid, which shows that list and no other section, such as Forms or the school name.
        PressCell(window.Question(), OptionShowing(window.Question(), "Staff"));
        window.ButtonNext().click();
        EXPECT_TRUE(window.Property().isVisible());
        EXPECT_FALSE(window.Question().isVisible());
        EXPECT_GE(RowShowing(window.Property(), "Staff"), 0);
        EXPECT_EQ(RowShowing(window.Property(), "Forms"), -1);
        EXPECT_EQ(RowShowing(window.Property(), "School Name"), -1);
        Grab(window, "wizard-file-data.png");
        window.ButtonStartAgain().click();
        EXPECT_TRUE(window.Question().isVisible()) << "Start Again goes back to the question";
    });
}

TEST_F(OtherWizardsTest, SearchFindsLivePlansAndEveryPupilOfANameAndOpensThem) {
    InstallDataWindows(*main);
    PlanFixture plans(Year());
    // The day-1 lesson plan gets an outcome about fractions and is then moved to the trash. A
    // search for FRACTIONS must skip it while still finding the live lesson and the long-term
    // plan's objective.
    CLessonPlan* deleted = LessonPlanFor(*plans.subject, plans.Day(1), true);
    deleted->AssociationItems("OUTCOMES").front()->SetAttributeValue("DESCRIPTION", "More fractions");
    factory.MoveToTrash(deleted);
    LongTermPlanOf(*plans.subject, true)->NewObjective()->SetAttributeValue("DESCRIPTION", "Fractions all year");
    RunFromMenu("ACTIONSHOWSEARCHWIZARD", [&](TFormWidzardControler& window) {
        TFrameQuestionGrid& page = window.Question();
        // Next with no organiser ticked stays on step 1.
        window.ButtonNext().click();
        EXPECT_EQ(StepText(window), "Step 1 of 3") << "no organiser chosen";
        PressCell(page, OptionShowing(page, "Planning Organiser"));
        window.ButtonNext().click();
        // The search text is upper case while the descriptions are mixed case, so finding them
        // shows the search ignores case.
        Type(page, QStringLiteral("FRACTIONS"));
        window.ButtonNext().click();
        EXPECT_EQ(CellDisplayText(page.Cell(0, 0)), "Search Has Found The Following 2 Items");
        const std::vector<std::string> found = TickedOptions(page);
        // Counting the lesson's text, rather than comparing the whole list, checks it is listed
        // once without fixing where the long-term plan falls in the list.
        EXPECT_EQ(std::count(found.begin(), found.end(), plans.lesson->DisplayText()), 1)
            << "the lesson, and the long-term plan; not the plan in the trash";
        Grab(window, "wizard-search.png");
        window.ButtonNext().click();
    });
    // Finish opens the results. Processing events lets those windows appear before they are
    // counted.
    QApplication::processEvents();
    ASSERT_EQ(main->DataWindows().size(), 2u) << "a plan window for each class of plan found";
    // Loops over a copy of the list, so the loop is unaffected if closing a window changes
    // DataWindows.
    for (const auto& opened : std::vector(main->DataWindows())) opened->CloseWithoutAsking();

    // The expectation holds two Anna Anna entries, one per pupil. A pupil whose first and last
    // names both match is therefore still listed only once.
    CPupil* second = Year().NewPupil();
    second->SetAttributeValue("FIRST_NAME", "Anna");
    second->SetAttributeValue("LAST_NAME", "Anna");
    RunFromMenu("ACTIONSHOWSEARCHWIZARD", [&](TFormWidzardControler& window) {
        TFrameQuestionGrid& page = window.Question();
        PressCell(page, OptionShowing(page, "Report Organiser"));
        window.ButtonNext().click();
        Type(page, QStringLiteral("anna"));
        window.ButtonNext().click();
        EXPECT_EQ(TickedOptions(page), (std::vector<std::string>{"Anna Anna", "Anna Anna"})) << "one result each";
    });
}

// Results come in the teacher's alphabetical order, where letter case and accents count only
// between names that are otherwise the same, not in the order of character codes.
TEST_F(OtherWizardsTest, SearchResultsAreListedInTheTeachersAlphabeticalOrder) {
    for (const char* name : {"Zoe", "adam", "zoe", "\xC9mile", "Bob"}) {
        CPupil* pupil = Year().NewPupil();
        pupil->SetAttributeValue("FIRST_NAME", name);
        // All five share the last name Quill, so one search finds exactly these pupils and no
        // others.
        pupil->SetAttributeValue("LAST_NAME", "Quill");
    }
    RunFromMenu("ACTIONSHOWSEARCHWIZARD", [&](TFormWidzardControler& window) {
        TFrameQuestionGrid& page = window.Question();
        PressCell(page, OptionShowing(page, "Report Organiser"));
        window.ButtonNext().click();
        Type(page, QStringLiteral("quill"));
        window.ButtonNext().click();
        EXPECT_EQ(TickedOptions(page), (std::vector<std::string>{"adam Quill", "Bob Quill", "\xC9mile Quill", "zoe Quill",
                                                                 "Zoe Quill"}));
    });
}

TEST_F(OtherWizardsTest, BackupRefusesTheStoreItselfAndWritesACompressedCopyThatOpens) {
    // Compression is off in the settings, yet the copy below is checked to be compressed, and the
    // setting is still off afterwards.
    Settings().CompressDatastore = false;
    // The backup folder is the test folder, so the default answer is the store's file name with
    // BACKUP OF in front, in that folder.
    Settings().BackupPath = ToLocalPath(QString::fromStdString(folder.path().string()));
    dialogs.save = QString::fromStdString(Path("Year.ods"));
    ASSERT_TRUE(main->ActionFileSaveAsExecute());
    // A change after the save leaves the store with unsaved changes, and the backup must not clear
    // them.
    factory.Year()->SetAttributeValue("SCHOOL_NAME", "Changed after the save");
    RunFromMenu("ACTIONSHOWBACKUPWIZARD", [&](TFormWidzardControler& window) {
        TFrameQuestionGrid& page = window.Question();
        EXPECT_EQ(page.Answer(), Path("BACKUP OF Year.ods"));
        // Copy becomes Copy.ods, so the name Year would become the store's own file. The wizard
        // refuses it with a Backup Failed prompt and returns to step 1.
        Type(page, QString::fromStdString(Path("Year")));
        window.ButtonNext().click();
        EXPECT_EQ(platform.prompts.prompts.back().caption, "Backup Failed");
        EXPECT_EQ(StepText(window), "Step 1 of 2") << "back to the name";
        Type(page, QString::fromStdString(Path("Copy")));
        window.ButtonNext().click();
        EXPECT_EQ(CellDisplayText(page.Cell(0, 0)), "Backup Successful");
        EXPECT_EQ(CellDisplayText(page.Cell(0, 1)), Path("Copy.ods"));
        Grab(window, "wizard-backup.png");
        window.ButtonNext().click();
    });
    // The store keeps its own file name, and the backup file does not become the current file.
    EXPECT_EQ(factory.FileName(), Path("Year.ods"));
    EXPECT_TRUE(factory.HasChanges()) << "the store itself still asks to be saved";
    EXPECT_FALSE(Settings().CompressDatastore);
    QFile copy(QString::fromStdString(Path("Copy.ods")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // Reads the first seven bytes and compares the five from offset 2 with the compressed format's
    // marker.
    EXPECT_EQ(copy.read(7).mid(2), QByteArray("-lh5-")) << "compressed all the same";
    // Opening the copy in a separate factory shows that it loads, and that its year has the same
    // display text as the live one.
    CRovanFactory reopened;
    reopened.Open(Path("Copy.ods"));
    EXPECT_EQ(reopened.Year()->DisplayText(), Year().DisplayText());
}

TEST_F(OtherWizardsTest, ABackupOverAnotherFileAsksFirstAndOneThatFailsSaysWhy) {
    // A file already sits at the chosen name, with text that is checked to be unchanged at the
    // end.
    std::ofstream(Path("Old.ods")) << "an older backup";
    RunFromMenu("ACTIONSHOWBACKUPWIZARD", [&](TFormWidzardControler& window) {
        TFrameQuestionGrid& page = window.Question();
        // The queued answer false declines the Replace Backup prompt.
        platform.prompts.answers = {false};
        Type(page, QString::fromStdString(Path("Old.ods")));
        window.ButtonNext().click();
        EXPECT_EQ(platform.prompts.prompts.back().caption, "Replace Backup");
        EXPECT_EQ(StepText(window), "Step 1 of 2") << "No keeps the old file";
        // A folder that does not exist makes the write fail. The result page shows Backup Failed,
        // with a reason in the row below.
        Type(page, QString::fromStdString(Path("no such folder/Copy")));
        window.ButtonNext().click();
        EXPECT_EQ(CellDisplayText(page.Cell(0, 0)), "Backup Failed");
        EXPECT_NE(CellDisplayText(page.Cell(0, 1)), "") << "with the reason";
    });
    std::ifstream old(Path("Old.ods"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "an older backup");
    // The store was never saved, so it still has no file name after both attempts.
    EXPECT_EQ(factory.FileName(), "");
}

// A backup hands out permanent IDs: Cancel on its last page still refreshes the windows, so a new
// pupil's name typed in the pupil listing afterwards is kept.
TEST_F(OtherWizardsTest, ABackupCancelledOnItsLastPageRefreshesTheWindowsOnTheNewIds) {
    CPupil* pupil = Year().NewPupil();
    main->ShowView(4);
    RunFromMenu("ACTIONSHOWBACKUPWIZARD", [&](TFormWidzardControler& window) {
        Type(window.Question(), QString::fromStdString(Path("Copy")));
        window.ButtonNext().click();
        EXPECT_EQ(CellDisplayText(window.Question().Cell(0, 0)), "Backup Successful");
        window.ButtonCancel().click();
    });
    // After the backup the pupil has a positive ID, the permanent one the backup handed out.
    ASSERT_GT(pupil->ID(), 0);
    TFrameGridAncestor& listing = *main->CurrentView();
    QPoint name(-1, -1);
    // Finds the cell showing this pupil's FIRST_NAME by resolving each cell's object through the
    // factory. It can only be found if the listing was rebuilt on the new ID.
    for (int row = 0; row < listing.Grid().RowCount(); ++row)
        for (int column = 0; column < listing.Grid().ColumnCount(); ++column)
            if (CellObject(listing.Cell(column, row), &factory) == pupil &&
                CellAttributeName(listing.Cell(column, row)) == "FIRST_NAME")
                name = {column, row};
    ASSERT_GE(name.y(), 0) << "the listing shows the pupil under the new ID";
    PressCell(listing, name);
    QTest::keyClicks(&listing.Editor(), QStringLiteral("Ann"));
    // Ending the edit writes the typed text to the object the cell names, which must be the pupil
    // under its new ID for the check below to pass.
    listing.EndEdit();
    EXPECT_EQ(pupil->GetAttributeText("FIRST_NAME"), "Ann");
}

// Whatever error stops a backup, compression is as the teacher set it and the store keeps its name.
TEST_F(OtherWizardsTest, ABackupStoppedByAnyErrorRestoresCompressionAndTheStoresName) {
    Settings().CompressDatastore = false;
    dialogs.save = QString::fromStdString(Path("Year.ods"));
    ASSERT_TRUE(main->ActionFileSaveAsExecute());
    // This progress throws bad_alloc. It is installed only around the click below, so typing the
    // name is unaffected.
    FailingProgress outOfMemory([] { throw std::bad_alloc(); });
    RunFromMenu("ACTIONSHOWBACKUPWIZARD", [&](TFormWidzardControler& window) {
        Type(window.Question(), QString::fromStdString(Path("Copy")));
        // The failing progress stays in force until the end of this callback.
        const ScopedPlatform failing = platform.With(outOfMemory);
        window.ButtonNext().click();
        EXPECT_EQ(CellDisplayText(window.Question().Cell(0, 0)), "Backup Failed");
    });
    EXPECT_FALSE(Settings().CompressDatastore);
    EXPECT_EQ(factory.FileName(), Path("Year.ods"));
}

// Each wizard starts on its first page, captioned with its name, and Cancel leaves the year.
TEST_F(OtherWizardsTest, EveryWizardStartsOnItsFirstPageAndCancels) {
    // Only BUILD_STATEMENTS uses a target, but the same level is passed to every wizard.
    CStored* level = static_cast<CCurriculum*>(Year().AssociationItems("CURRICULUMS").front())
                         ->NewAttainment()->NewCurriculumLevel();
    const struct {
        const char* name;
        const char* caption;
        const char* pages;
    } wizards[] = {{"LOAD_PUPIL_LIST_WIZARD", "Load Pupil List Wizard", "Step 1 of 3"},
                   {"FACTORY_OPTIONS", "Options", "Step 1 of 1"},
                   {"BUILD_STATEMENTS", "Build Statements", "Step 1 of 2"},
                   {"FILE_DATA", "File Data", "Step 1 of 2"},
                   {"SEARCH_ORGANISERS", "Search Organisers", "Step 1 of 3"},
                   {"BACKUP", "Backup", "Step 1 of 2"}};
    // Recorded before the loop, so cancelling every wizard can be shown to leave the year's
    // changed state as it was.
    const bool changed = factory.HasChanges();
    for (const auto& wizard : wizards) {
        // Start returns false for a wizard that was cancelled rather than finished.
        EXPECT_FALSE(RunByName(wizard.name, level, [&](TFormWidzardControler& window) {
            EXPECT_EQ(window.windowTitle().toStdString(), wizard.caption);
            EXPECT_EQ(StepText(window), wizard.pages) << wizard.name;
            window.ButtonCancel().click();
        }));
    }
    EXPECT_EQ(factory.HasChanges(), changed);
}

}  // namespace
}  // namespace vantaro::test

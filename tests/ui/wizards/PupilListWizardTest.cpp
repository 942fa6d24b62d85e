// The wizard window and the pupil list import, driven as a teacher would from the main window.

#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <fstream>

#include "e2e/WindowDriving.h"
#include "controllers/messages/TFrameQuestionGrid.h"
#include "domain/People.h"
#include "grid/CellEditor.h"
#include "routines/DateTime.h"
#include "ui/wizards/WizardFixture.h"

namespace vantaro::test {
namespace {

// Drives the pupil list import wizard from the main window. Each test writes or points at a file,
// chooses it on page 1, picks lines on page 2 and new forms and pupils on page 3, then checks what
// the year gained. RunImport compares the year's pupil count before and after, so its result tells
// whether anyone was added; Ticked and Named read results as display text. The default-settings
// subclass fixes the clock and double-clicks cells, since with the default click setting a single
// press does not run a cell.
class PupilListWizardTest : public WizardFixture {
protected:
    // Compares pupil counts, because RunFromMenu reports nothing. An import that adds only forms
    // counts as false here.
    bool RunImport(std::function<void(TFormWidzardControler&)> user) {
        const std::size_t before = Year().AssociationItems("PUPILS").size();
        RunFromMenu("ACTIONFILELOADPUPILWIZARD", std::move(user));
        return Year().AssociationItems("PUPILS").size() != before;
    }
    static std::vector<std::string> Ticked(const TFrameQuestionGrid& page) {
        std::vector<std::string> ticked;
        for (int option = 0; option < page.OptionCount(); ++option)
            if (page.OptionTicked(option)) ticked.push_back(page.OptionText(option));
        return ticked;
    }
    // Returns the first pupil whose display text matches, or null. With two pupils of one name,
    // the first in association order is returned.
    CPupil* Named(const std::string& text) {
        for (CStored* pupil : Year().AssociationItems("PUPILS"))
            if (pupil->DisplayText() == text) return static_cast<CPupil*>(pupil);
        return nullptr;
    }
};

TEST_F(PupilListWizardTest, ASpreadsheetExportImportsPageByPage) {
    // The file has a header, a quoted first name that holds a comma, empty fields, a blank line
    // and CRLF line ends. Page 2 must drop the header and the blank line and offer three lines.
    dialogs.open = QString::fromStdString(WriteFile(
        "pupils.csv", "\xEF\xBB\xBF" "First,Initial,Last,Gender,DOB,Form\r\n\"Lee, Jr\",A,Zo\xC3\xAB,female,01/02/2001,Year 1\r\n"
                      "\r\nBo,,Ray,male,,New Form\r\nCy,,Orr,,,Year 1\r\n"));
    EXPECT_TRUE(RunImport([&](TFormWidzardControler& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Load Pupil List Wizard"));
        EXPECT_EQ(StepText(window), "Step 1 of 3");
        EXPECT_FALSE(window.ButtonStartAgain().isEnabled());
        TFrameQuestionGrid& page = window.Question();
        Activate(page, {0, 0});  // the heading opens the file dialog
        EXPECT_EQ(page.Answer(), dialogs.open.toStdString());
        PressCell(page, {0, 5});  // the file has a header
        Grab(window, "wizard-pupils-1.png");

        window.ButtonNext().click();
        EXPECT_EQ(StepText(window), "Step 2 of 3");
        ASSERT_EQ(page.OptionCount(), 3) << "the header and the blank line are left out";
        // The option shows the line as it stands in the file, quotes and commas included.
        EXPECT_EQ(page.OptionText(0), "\"Lee, Jr\",A,Zo\xEB,female,01/02/2001,Year 1");
        PressCell(page, {0, 4});  // not Cy Orr
        Grab(window, "wizard-pupils-2.png");

        window.ButtonNext().click();
        EXPECT_EQ(StepText(window), "Step 3 of 3");
        EXPECT_EQ(window.ButtonNext().text(), QStringLiteral("Finish"));
        // Page 3 offers new forms before pupils. New Form is offered because the year lacks it,
        // Year 1 is not, and the quoted first name keeps its comma in the pupil's name.
        EXPECT_EQ(Ticked(page), (std::vector<std::string>{"New Form", "Lee, Jr A Zo\xEB", "Bo Ray"}))
            << "Year 1 is the year's already";
        Grab(window, "wizard-pupils-3.png");
        window.ButtonNext().click();
    }));
    CPupil* lee = Named("Lee, Jr A Zo\xEB");
    ASSERT_NE(lee, nullptr);
    // Lee joins the existing Year 1 form, and "female" maps to the year's Female gender.
    EXPECT_EQ(lee->GetRelation("FORM")->DisplayText(), "Year 1");
    EXPECT_EQ(lee->GetRelation("GENDER")->DisplayText(), "Female");
    ASSERT_NE(Named("Bo Ray"), nullptr);
    EXPECT_EQ(Named("Bo Ray")->GetRelation("FORM")->DisplayText(), "New Form");
    // Cy Orr was unticked on page 2, so no pupil was created.
    EXPECT_EQ(Named("Cy Orr"), nullptr);
    EXPECT_EQ(scratch.Objects().Count(), 0) << "the scratch store is emptied";
}

TEST_F(PupilListWizardTest, AMissingFileSaysWhyAndStartAgainForgetsThePage) {
    const std::string missing = Path("missing.csv");
    EXPECT_FALSE(RunImport([&](TFormWidzardControler& window) {
        TFrameQuestionGrid& page = window.Question();
        // Types the path straight into the answer cell instead of going through the file dialog.
        PressCell(page, {0, 2});
        QTest::keyClicks(&page.Editor(), QString::fromStdString(missing));
        window.ButtonNext().click();
        // Next with a missing file shows a prompt that names the file, and the wizard stays on
        // page 1.
        EXPECT_EQ(platform.prompts.prompts.back().caption, "Pupil List Not Read");
        EXPECT_NE(platform.prompts.prompts.back().text.find(missing), std::string::npos);
        EXPECT_EQ(StepText(window), "Step 1 of 3");
        EXPECT_EQ(page.Answer(), missing) << "the name is kept";

        // Creating the file now lets the same typed name go through. One line of mostly empty
        // fields is enough to reach page 2.
        std::ofstream(missing) << "Ann,,Lee,,,\n";
        window.ButtonNext().click();
        EXPECT_EQ(StepText(window), "Step 2 of 3");
        EXPECT_TRUE(window.ButtonStartAgain().isEnabled());
        window.ButtonStartAgain().click();
        EXPECT_EQ(StepText(window), "Step 1 of 3");
        EXPECT_EQ(page.Answer(), "") << "Start Again builds the first page afresh";
    })) << "Cancel imports nothing";
    // An unknown name starts nothing, so Start returns false.
    EXPECT_FALSE(wizard.Start("NO_SUCH_WIZARD", nullptr, main.get())) << "an unknown name shows nothing";
}

// A school's own export: its columns found by name, F and M the year's genders, and the column
// the import has no use for named on the last page.
TEST_F(PupilListWizardTest, AGenderColumnIsReadAndAnUnusedColumnIsNamed) {
    // A different column order and other headings. Surname, Forename, Sex and Reg Group are
    // matched, UPN has no use, and genders come as F and a lower-case m.
    dialogs.open = QString::fromStdString(
        WriteFile("export.csv", "Surname,Forename,Sex,UPN,Reg Group\nLee,Ann,F,A123,Year 1\nRay,Bo,m,A124,Year 1\n"));
    EXPECT_TRUE(RunImport([&](TFormWidzardControler& window) {
        TFrameQuestionGrid& page = window.Question();
        Activate(page, {0, 0});
        PressCell(page, {0, 5});  // the file has a header
        window.ButtonNext().click();
        // Every line is offered ticked, so the second Next goes straight to the summary.
        window.ButtonNext().click();
        EXPECT_EQ(StepText(window), "Step 3 of 3");
        const int note = RowShowing(page, "Columns Not Imported");
        ASSERT_GE(note, 0) << "the summary names what is left out";
        // The note sits in the row under its heading and quotes the header of each unused column.
        EXPECT_EQ(CellDisplayText(page.Cell(0, note + 1)), "These columns of the file are not imported: \"UPN\".");
        Grab(window, "wizard-pupils-columns-not-imported.png");
        window.ButtonNext().click();
    }));
    ASSERT_NE(Named("Ann Lee"), nullptr);
    EXPECT_EQ(Named("Ann Lee")->GetRelation("GENDER")->DisplayText(), "Female");
    EXPECT_EQ(Named("Bo Ray")->GetRelation("GENDER")->DisplayText(), "Male");
    EXPECT_EQ(Named("Bo Ray")->GetRelation("FORM")->DisplayText(), "Year 1");
}

// The wizard as the teacher meets it in the default settings, where a double-click runs a cell.
class PupilListImportAsDefaultTest : public PupilListWizardTest {
protected:
    // Takes SingleClick from the default settings, so cells must be double-clicked to run. The
    // clock is set to a fixed day, so the run does not depend on today's date.
    PupilListImportAsDefaultTest() {
        factory.Settings().SingleClick = CFactory::DefaultSettings().SingleClick;
        platform.clock.Set(EncodeDate(2026, 3, 15));
    }
    static void DoubleClickCell(TFrameGridAncestor& page, QPoint cell) {
        // Double-clicks the centre of the cell's rectangle inside the grid's viewport, where the
        // grid receives mouse events.
        QTest::mouseDClick(page.Grid().viewport(), Qt::LeftButton, {}, page.Grid().CellRect(cell.x(), cell.y()).center());
    }
    // Page 1 filled in: the file chosen through the heading's file dialog, the header ticked.
    void ChooseFile(TFormWidzardControler& window, const std::string& path) {
        dialogs.open = QString::fromStdString(path);
        // Double-clicking the heading opens the file dialog, which returns the queued path.
        DoubleClickCell(window.Question(), {0, 0});
        EXPECT_EQ(window.Question().Answer(), path);
        PressCell(window.Question(), {0, 5});
    }
};

TEST_F(PupilListImportAsDefaultTest, LibreOfficesUnicodeTextImportsItsClassList) {
    // A tab-separated file from the shared test data, read as Unicode text.
    const std::string file = std::string(VANTARO_TEST_DATA_DIR) + "/pupil-lists/tab-utf16.txt";
    EXPECT_TRUE(RunImport([&](TFormWidzardControler& window) {
        TFrameQuestionGrid& page = window.Question();
        ChooseFile(window, file);
        window.ButtonNext().click();
        // Checks every prompt the read produced, not only the last one.
        for (const auto& prompt : platform.prompts.prompts)
            EXPECT_NE(prompt.caption, "Characters Not Read") << "the Polish letter of \u0141ukasz is kept";
        // Seven lines are offered. Page 3 then lists three new forms followed by seven pupils, ten
        // entries in all.
        ASSERT_EQ(page.OptionCount(), 7);
        EXPECT_EQ(page.OptionText(0), "Zo\xEB      Ashworth   Female   2010-05-06   Year 7 Oak") << "tabs shown as gaps";
        Grab(window, "wizard-pupils-unicode-text.png");
        window.ButtonNext().click();
        // Forms come first, then pupils. A form name keeps its comma, and a pupil name keeps its
        // double quotes and apostrophe.
        EXPECT_EQ(Ticked(page), (std::vector<std::string>{"Year 7 Oak", "Year 7 Ash, Room 4", "Year 7 Ash", "Zo\xEB Ashworth",
                                                     "\xC9mile J B\xE9ranger", "Lee, Jr A O'Brien", "Robert \"Bob\" Smith",
                                                     "Si\xE2n M Llwyd", "&#321;ukasz Nowak", "Ann Lee"}));
        window.ButtonNext().click();
    }));
    ASSERT_NE(Named("&#321;ukasz Nowak"), nullptr);
    // The letter is stored in FIRST_NAME as a numeric character reference, the same text the
    // display name shows.
    EXPECT_EQ(Named("&#321;ukasz Nowak")->GetAttributeValue("FIRST_NAME"), "&#321;ukasz") << "kept as its reference";
    CPupil* emile = Named("\xC9mile J B\xE9ranger");
    ASSERT_NE(emile, nullptr);
    EXPECT_EQ(emile->GetRelation("GENDER")->DisplayText(), "Male") << "\"male\" is the year's Male";
    // DATE_OF_BIRTH is stored as year, month and day digits. 07/09/09 read day first is 7
    // September 2009, which gives 20090907.
    EXPECT_EQ(emile->GetAttributeValue("DATE_OF_BIRTH"), "20090907") << "07/09/09, day first";
    EXPECT_EQ(Named("Lee, Jr A O'Brien")->GetRelation("FORM")->DisplayText(), "Year 7 Ash, Room 4");
}

// Stopping the work behind a page keeps that page, and the year gains nothing.
TEST_F(PupilListImportAsDefaultTest, StoppingTheWorkOfAPageKeepsThePageAndAddsNothing) {
    // Semicolons separate the fields and there is no Gender column, so the separator is not a
    // comma.
    const std::string file = WriteFile("pupils.csv", "First;Initial;Last;DOB;Form\nAnn;;Lee;2010-05-06;9Z\n");
    // Queues a handler for the next progress window. It checks the caption, to know which page's
    // work it stops, then clicks that window's Cancel.
    const auto cancelProgress = [](const char* caption) {
        WhenProgress([caption](TFormProgress& progress) {
            EXPECT_EQ(progress.LabelCaption().text().toStdString(), caption);
            ASSERT_NE(progress.ButtonCancel(), nullptr);
            QTest::mouseClick(progress.ButtonCancel(), Qt::LeftButton);
        });
    };
    EXPECT_FALSE(RunImport([&](TFormWidzardControler& window) {
        TFrameQuestionGrid& page = window.Question();
        ChooseFile(window, file);
        // Cancelling the read keeps page 1 and the file name already chosen.
        cancelProgress("Reading The Pupil List");
        window.ButtonNext().click();
        EXPECT_EQ(StepText(window), "Step 1 of 3");
        EXPECT_EQ(page.Answer(), file) << "the file's name is kept";

        PressCell(page, {0, 5});
        window.ButtonNext().click();
        ASSERT_EQ(StepText(window), "Step 2 of 3");
        // Cancelling the search for new forms and pupils keeps page 2 and leaves the scratch store
        // empty.
        cancelProgress("Finding The New Forms And Pupils");
        window.ButtonNext().click();
        EXPECT_EQ(StepText(window), "Step 2 of 3") << "the lines stay on offer";
        EXPECT_EQ(page.OptionText(0), "Ann;;Lee;2010-05-06;9Z");
        EXPECT_EQ(scratch.Objects().Count(), 0);

        // With no handler queued, the same Next completes and offers the new form 9Z and Ann Lee.
        window.ButtonNext().click();
        EXPECT_EQ(StepText(window), "Step 3 of 3");
        EXPECT_EQ(Ticked(page), (std::vector<std::string>{"9Z", "Ann Lee"})) << "once nothing stops it";
    }));
    // The callback never finishes, so the fixture cancels the wizard and nothing is added.
    EXPECT_EQ(Named("Ann Lee"), nullptr);
}

// A line the import cannot read as a pupil is offered unticked with its reason, and the summary
// names it with its line; two pupils of one name in different forms are both offered, each with
// its form. (The line used to be imported as a pupil of odd names, with no word of what went
// wrong, and the second pupil of the name dropped.)
TEST_F(PupilListImportAsDefaultTest, ALineThatIsNoPupilIsLeftUntickedWithItsReason) {
    const std::string file = WriteFile("pupils.csv", "First,Initial,Last,Gender,DOB,Form\r\nAnn,,Lee,F,01/02/2010,Year 1\r\n"
                                                     "John,,\"Smith, Jr,01/02/2010,Year 1\r\n"
                                                     "Ann,,Lee,F,03/04/2010,New Form\r\n");
    EXPECT_TRUE(RunImport([&](TFormWidzardControler& window) {
        TFrameQuestionGrid& page = window.Question();
        ChooseFile(window, file);
        window.ButtonNext().click();
        ASSERT_EQ(StepText(window), "Step 2 of 3");
        EXPECT_EQ(platform.prompts.prompts.back().caption, "Check These Lines");
        EXPECT_NE(platform.prompts.prompts.back().text.find("\r\nLine 3: a quote opens a field and never closes\r\n"),
                  std::string::npos)
            << platform.prompts.prompts.back().text;
        // All three lines are offered. The unreadable one is unticked, with its reason in brackets
        // after a gap.
        ASSERT_EQ(page.OptionCount(), 3);
        EXPECT_EQ(page.OptionText(1), "John,,\"Smith, Jr,01/02/2010,Year 1      (a quote opens a field and never closes)");
        EXPECT_EQ(Ticked(page), (std::vector<std::string>{"Ann,,Lee,F,01/02/2010,Year 1", "Ann,,Lee,F,03/04/2010,New Form"}));
        Grab(window, "wizard-pupils-unreadable-line.png");

        window.ButtonNext().click();
        // Two pupils of one name are told apart by their forms in brackets. New Form is offered as
        // new, while Year 1 already exists.
        EXPECT_EQ(Ticked(page), (std::vector<std::string>{"New Form", "Ann Lee (Year 1)", "Ann Lee (New Form)"}));
        Grab(window, "wizard-pupils-one-name-two-forms.png");
        window.ButtonNext().click();
    }));
    std::vector<std::string> forms;
    // Collects the form of each Ann Lee. The check expects exactly one Ann Lee in each of the two
    // forms.
    for (CStored* pupil : Year().AssociationItems("PUPILS"))
        if (pupil->DisplayText() == "Ann Lee") forms.push_back(pupil->GetRelation("FORM")->DisplayText());
    EXPECT_EQ(forms, (std::vector<std::string>{"Year 1", "New Form"}));
    // The unreadable line produced no pupil.
    EXPECT_EQ(Named("John Smith, Jr,01/02/2010,Year 1"), nullptr);
}

}  // namespace
}  // namespace vantaro::test

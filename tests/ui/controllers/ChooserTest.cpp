// The chooser: its lists, its choices, and the Choose and Select actions that use it.

#include "controllers/property/TFormPropertyControler.h"
#include "controllers/property/TFramePropertyGrid.h"
#include "controllers/selection/TFormSelectionControler.h"
#include "controllers/selection/TFrameSelectionGrid.h"
#include "domain/Assessments.h"
#include "domain/Curricula.h"
#include "domain/Lookups.h"
#include "domain/PlanItems.h"
#include "domain/Subjects.h"
#include "domain/TeachingTimetable.h"
#include "domain/Timetable.h"
#include "grid/markup/CellMarkup.h"
#include "ui/controllers/ControllerTestSupport.h"

namespace vantaro::test {
namespace {

// Adds three helpers to the controller fixture. Rows reads a chooser page into short strings that
// tests compare whole, Build shows a chooser without entering its modal loop so its page can be
// read at once, and Named gives an object a description.
class ChooserTest : public ControllerTest {
protected:
    // Rows of the chooser's page as "text@level" (check after a colon), as shown.
    static std::vector<std::string> Rows(const TFrameSelectionGrid& page, int column = 0) {
        // Each row becomes "text@level", then ":check" when the cell carries a tick value, or "
        // heading" for a HEADING cell. In the day test below, the chosen Tuesday reads "@1:2" and
        // the other days "@1:0".
        std::vector<std::string> rows;
        for (int row = 0; row < page.Grid().RowCount(); ++row) {
            const std::string& markup = page.Cell(column, row);
            // Blank cells are skipped, so only the shown rows count, not the grid's row count.
            if (markup.empty()) continue;
            const CellFacts facts = ReadCellFacts(markup);
            std::string text = CellDisplayText(markup) + "@" + std::to_string(facts.level);
            // A negative check means the cell has no tick box, as on the title row or a group
            // heading.
            if (facts.check >= 0) text += ":" + std::to_string(facts.check);
            else if (facts.style == "HEADING") text += " heading";
            rows.push_back(text);
        }
        return rows;
    }

    // A chooser built and shown without running its loop, for looking at its page.
    void Build(TFormSelectionControler& chooser, bool multiple = false, bool columns = false) {
        // Both modes are set on the page before it is made the current view and shown. show()
        // rather than a modal run returns at once, which leaves the test in control.
        chooser.Page().SetMultipleChoice(multiple);
        chooser.Page().SetColumnPerLevel(columns);
        chooser.SetCurrentView(&chooser.Page());
        chooser.show();
    }

    // Returns the same object so it can be named inside an initialiser.
    CStored* Named(CStored* object, const char* text) {
        object->SetAttributeValue("DESCRIPTION", text);
        return object;
    }
};

// The walk goes through terms and weeks, but only days are listed. Terms and weeks give no rows of
// their own, so the title is followed directly by the three days from both weeks.
TEST_F(ChooserTest, ADayIsChosenFromTermsAndWeeksWalkedWithoutRows) {
    CTerm* term = year->NewTerm();
    CWeek* first = term->NewWeek();
    CDay* monday = first->NewDay();
    CDay* tuesday = first->NewDay();
    CDay* nextMonday = term->NewWeek()->NewDay();
    TFormSelectionControler chooser;
    chooser.AddLevel(year, "CHOOSE_A_DAY", "", "DAYS", "TERMS WEEKS DAYS");
    // The initial choice is a bare ID, so only Tuesday starts chosen.
    chooser.SetInitialChoice(std::to_string(tuesday->ID()));
    Build(chooser);
    EXPECT_EQ(Rows(chooser.Page()),
              (std::vector<std::string>{"Choose A Day@0", monday->DisplayText() + "@1:0", tuesday->DisplayText() + "@1:2",
                                        nextMonday->DisplayText() + "@1:0"}));
}

// Members above the chosen level appear as headings at their depth, and only the deepest level has
// tick boxes. Here the curriculum is at 1, the attainment at 2 and the level ticked at 3.
TEST_F(ChooserTest, ShallowerMembersBecomeGroupHeadings) {
    CCurriculum* curriculum = year->NewCurriculum();
    CAttainment* attainment = curriculum->NewAttainment();
    CCurriculumLevel* level = attainment->NewCurriculumLevel();
    TFormSelectionControler chooser;
    chooser.AddLevel(year, "SELECT_CURRICULUM_LEVELS", "", "CURRICULUMS ATTAINMENTS CURRICULUM_LEVELS",
                     "CURRICULUMS ATTAINMENTS CURRICULUM_LEVELS");
    Build(chooser, true);
    EXPECT_EQ(Rows(chooser.Page()),
              (std::vector<std::string>{"Select Curriculum Levels@0", curriculum->DisplayText() + "@1 heading",
                                        attainment->DisplayText() + "@2 heading", level->DisplayText() + "@3:0"}));
}

// One of the twelve pupils is hidden, so the page holds the title and eleven pupils, twelve rows
// in all.
TEST_F(ChooserTest, InitialChoicesAreWholeIdsAndHiddenObjectsAreLeftOut) {
    std::vector<CPupil*> pupils;
    for (int i = 0; i < 12; ++i) pupils.push_back(year->NewPupil());
    factory.SetHiddenIDs(std::to_string(pupils[3]->ID()));
    const std::string wanted = std::to_string(pupils[1]->ID());
    TFormSelectionControler chooser;
    chooser.AddLevel(year, "SELECT", "", "PUPILS", "PUPILS");
    // The initial list starts with a comma. ChosenIds must still give the wanted ID alone, with no
    // empty entry and no other pupil's ID.
    chooser.SetInitialChoice("," + wanted);
    Build(chooser, true);
    const std::vector<std::string> rows = Rows(chooser.Page());
    ASSERT_EQ(rows.size(), 12u) << "a title and eleven pupils shown";
    EXPECT_EQ(chooser.ChosenIds(), wanted) << "only the whole ID, with a leading comma in the list";
}

// Each level gets its own column of equal width. ChosenIds lists the last column's choice first:
// the form comes before the term, though the initial choice gave them the other way round.
TEST_F(ChooserTest, ColumnPerLevelListsTheLastColumnsChoicesFirst) {
    CTerm* term = year->NewTerm();
    CForm* form = year->NewForm();
    TFormSelectionControler chooser;
    chooser.AddLevel(year, "TERMS", "", "TERMS", "TERMS");
    chooser.AddLevel(year, "FORMS", "", "FORMS", "FORMS");
    chooser.SetInitialChoice(std::to_string(term->ID()) + "," + std::to_string(form->ID()));
    Build(chooser, true, true);
    EXPECT_EQ(chooser.Page().Grid().ColumnCount(), 2);
    EXPECT_EQ(chooser.Page().Grid().ColumnWidth(0), chooser.Page().Grid().ColumnWidth(1));
    EXPECT_EQ(chooser.ChosenIds(), std::to_string(form->ID()) + "," + std::to_string(term->ID()));
}

// The handler is set up before Run because the chooser runs modally inside Run. Clicking the tutor
// already chosen unchooses it, and OK then stores no tutor.
TEST_F(ChooserTest, ChoosingNothingWithAllowClearClearsTheRelation) {
    CSubject* subject = year->NewSubject();
    CStaff* staff = year->NewStaff();
    staff->SetAttributeValue("LAST_NAME", "Hale");
    subject->SetRelation("TUTOR", staff);
    WhenModal([this, staff](QWidget&) {
        auto* chooser = ModalWindow<TFormSelectionControler>();
        ASSERT_NE(chooser, nullptr);
        ClickText(chooser->Page(), staff->DisplayText());
        EXPECT_EQ(chooser->ChosenObject(), nullptr) << "clicking the chosen item unchooses it";
        QTest::mouseClick(&chooser->ButtonOK(), Qt::LeftButton);
    });
    Run(LinkCell(subject, {.action = "ActionChooseTutor", .target = subject}));
    EXPECT_EQ(subject->GetRelation("TUTOR"), nullptr);
}

// A gender stays chosen when clicked again. Cancel then leaves the pupil's relation as it was.
TEST_F(ChooserTest, CancelChangesNothingAndAChoiceWithoutAllowClearStays) {
    CPupil* pupil = year->NewPupil();
    CGender* gender = year->NewGender();
    pupil->SetRelation("GENDER", gender);
    WhenModal([this, gender](QWidget&) {
        auto* chooser = ModalWindow<TFormSelectionControler>();
        ASSERT_NE(chooser, nullptr);
        ClickText(chooser->Page(), gender->DisplayText());
        EXPECT_EQ(chooser->ChosenObject(), gender) << "a gender cannot be unchosen";
        QTest::mouseClick(&chooser->ButtonCancel(), Qt::LeftButton);
    });
    Run(LinkCell(pupil, {.action = "ActionChooseGender", .target = pupil}));
    EXPECT_EQ(pupil->GetRelation("GENDER"), gender);
}

// The title is built from the pupil's names as written, hyphen included. The form is the last row,
// at level 1 and unticked.
TEST_F(ChooserTest, ChooseFormNamesThePupilAsTheNameIsWritten) {
    CPupil* pupil = year->NewPupil();
    pupil->SetAttributeValue("FIRST_NAME", "Ffion");
    pupil->SetAttributeValue("LAST_NAME", "Price-Jones");
    CForm* form = year->NewForm();
    form->SetAttributeValue("DESCRIPTION", "5B");
    std::string title;
    std::vector<std::string> rows;
    WhenModal([&](QWidget&) {
        auto* chooser = ModalWindow<TFormSelectionControler>();
        ASSERT_NE(chooser, nullptr);
        title = CellDisplayText(chooser->Page().Cell(0, 0));
        rows = Rows(chooser->Page());
        QTest::mouseClick(&chooser->ButtonCancel(), Qt::LeftButton);
    });
    Run(LinkCell(pupil, {.action = "ActionChooseForm", .target = pupil}));
    EXPECT_EQ(title, "Choose A Form For Ffion Price-Jones");
    EXPECT_EQ(rows.back(), "5B@1:0");
}

// Choose Pupil offers New Pupil, whose property page offers Choose Form: the inner chooser must
// leave the outer one's list and ticks as they were.
TEST_F(ChooserTest, AChooserOpenedInsideAnotherLeavesTheOuterChoiceIntact) {
    CSubject* subject = year->NewSubject();
    CPupil* ann = year->NewPupil();
    ann->SetAttributeValue("FIRST_NAME", "Ann");
    CPupil* bob = year->NewPupil();
    bob->SetAttributeValue("FIRST_NAME", "Bob");
    CForm* form = year->NewForm();
    CAssessment* assessment = AssessmentFor(*subject, ann, true);
    bool innerRan = false;

    // Each handler is registered just before the step that opens its window, nested to the same
    // depth as the windows. The outer chooser opens the property window, which opens the inner
    // chooser.
    WhenModal([&](QWidget&) {
        auto* outer = ModalWindow<TFormSelectionControler>();
        ASSERT_NE(outer, nullptr);
        // Bob is chosen before the new pupil is made, so the outer choice has something that could
        // be lost.
        ClickText(outer->Page(), "Bob");
        WhenModal([&](QWidget&) {
            auto* properties = ModalWindow<TFormPropertyControler>();
            ASSERT_NE(properties, nullptr);
            WhenModal([&](QWidget&) {
                auto* inner = ModalWindow<TFormSelectionControler>();
                ASSERT_NE(inner, nullptr);
                // The inner chooser must be a separate window, not the outer one reused.
                ASSERT_NE(inner, outer);
                ClickText(inner->Page(), form->DisplayText());
                innerRan = true;
                QTest::mouseClick(&inner->ButtonOK(), Qt::LeftButton);
            });
            DoubleClickText(properties->Page(), "Form");
            QTest::mouseClick(&properties->ButtonCloseOK(), Qt::LeftButton);
        });
        // The title's double click makes a new pupil through its property page. In a single choice
        // the new pupil then replaces Bob as the choice.
        DoubleClickText(outer->Page(), "Choose A Pupil");
        EXPECT_EQ(outer->Page().Grid().RowCount(), 5) << "the new pupil is listed";
        EXPECT_EQ(outer->ChosenObject(), year->AssociationItems("PUPILS").back()) << "the pupil made is chosen";
        // Clicking Bob again makes him the choice, so the stored relation shows the outer list
        // survived the inner chooser.
        ClickText(outer->Page(), "Bob");
        QTest::mouseClick(&outer->ButtonOK(), Qt::LeftButton);
    });
    Run(LinkCell(assessment, {.action = "ActionChoosePupil", .target = assessment}));
    // innerRan confirms the deepest handler really ran and was not skipped.
    EXPECT_TRUE(innerRan);
    EXPECT_EQ(assessment->GetRelation("PUPIL"), bob);
    const std::vector<CStored*> pupils = year->AssociationItems("PUPILS");
    // Ann, Bob and the pupil made inside the choosers.
    ASSERT_EQ(pupils.size(), 3u);
    EXPECT_EQ(pupils.back()->GetRelation("FORM"), form) << "the inner choice reached the new pupil";
}

// Both categories are ticked in a multiple choice. The association keeps them in the order they
// were listed, Reading then Writing.
TEST_F(ChooserTest, SelectStoresEveryChosenIdInTheAssociation) {
    CSubject* subject = year->NewSubject();
    CStored* reading = Named(year->NewObjectiveCategory(), "Reading");
    CStored* writing = Named(year->NewObjectiveCategory(), "Writing");
    WhenModal([this, reading, writing](QWidget&) {
        auto* chooser = ModalWindow<TFormSelectionControler>();
        ASSERT_NE(chooser, nullptr);
        ClickText(chooser->Page(), reading->DisplayText());
        ClickText(chooser->Page(), writing->DisplayText());
        QTest::mouseClick(&chooser->ButtonOK(), Qt::LeftButton);
    });
    Run(LinkCell(subject, {.action = "ActionSelectPresetObjectives", .target = subject}));
    EXPECT_EQ(subject->AssociationItems("PRESET_OBJECTIVES"), (std::vector<CStored*>{reading, writing}));
}

TEST_F(ChooserTest, TheYearsTeachingDaysAreThoseChosen) {
    std::vector<CTeachingDay*> days;
    // days[i] holds teaching day i + 1, and each is made if missing. Day 2 is then included, so
    // days[1] starts chosen.
    for (int day = 1; day <= 7; ++day) days.push_back(TeachingDayOf(*year, day, true));
    SetTeachingDay(*year, 2, true);
    WhenModal([&days](QWidget& modal) {
        auto& chooser = static_cast<TFormSelectionControler&>(modal);
        EXPECT_EQ(chooser.ChosenIds(), std::to_string(days[1]->ID())) << "the included day starts chosen";
        // Clicking days[1] unchooses it and clicking days[2] chooses it. After OK, only day 3
        // reads TRUE and the other six read FALSE.
        ClickText(chooser.Page(), days[1]->DisplayText());
        ClickText(chooser.Page(), days[2]->DisplayText());
        QTest::mouseClick(&chooser.ButtonOK(), Qt::LeftButton);
    });
    Run(LinkCell(year, {.action = "ActionSelectTeachingDays", .target = year}));
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(days[day]->GetAttributeValue("INCLUDE_IN_LESSON_PLANING"), day == 2 ? "TRUE" : "FALSE") << day + 1;

    // A two-week timetable's week B days are listed too and follow the ticks alike.
    SetTwoWeekTimetable(*year, true);
    const CTeachingDay* wednesdayB = TeachingTimetable(*year).Day(3, TimetableWeek::B);
    ASSERT_NE(wednesdayB, nullptr);
    WhenModal([&days, wednesdayB](QWidget& modal) {
        auto& chooser = static_cast<TFormSelectionControler&>(modal);
        // With two weeks, Wednesday of week B starts chosen beside Wednesday of week A.
        EXPECT_EQ(chooser.ChosenIds(), std::to_string(days[2]->ID()) + "," + std::to_string(wednesdayB->ID()));
        // Unticking only the week B day leaves the week A day included.
        ClickText(chooser.Page(), "Wednesday Week B");
        QTest::mouseClick(&chooser.ButtonOK(), Qt::LeftButton);
    });
    Run(LinkCell(year, {.action = "ActionSelectTeachingDays", .target = year}));
    EXPECT_EQ(wednesdayB->GetAttributeValue("INCLUDE_IN_LESSON_PLANING"), "FALSE");
    EXPECT_EQ(days[2]->GetAttributeValue("INCLUDE_IN_LESSON_PLANING"), "TRUE");
}

// A form made with the title's "+" is chosen when the chooser comes back: beside the ticks
// already set in a multiple choice, instead of them in a single one.
TEST_F(ChooserTest, AnObjectMadeFromTheTitleIsChosen) {
    CForm* existing = year->NewForm();
    for (const bool multiple : {true, false}) {
        SCOPED_TRACE(multiple ? "multiple choice" : "single choice");
        TFormSelectionControler chooser;
        chooser.AddLevel(year, "CHOOSE_A_FORM", "ActionNewForm", "FORMS", "FORMS");
        chooser.SetInitialChoice(std::to_string(existing->ID()));
        Build(chooser, multiple);
        WhenModal([](QWidget& properties) {
            QTest::mouseClick(&static_cast<TFormPropertyControler&>(properties).ButtonCloseOK(), Qt::LeftButton);
        });
        DoubleClickText(chooser.Page(), "Choose A Form");
        CStored* made = year->AssociationItems("FORMS").back();
        ASSERT_NE(made, existing);
        const std::string madeId = std::to_string(made->ID());
        // With multiple choice the new form is added after the existing one. With single choice it
        // replaces it.
        EXPECT_EQ(chooser.ChosenIds(), multiple ? std::to_string(existing->ID()) + "," + madeId : madeId);
    }
}

// Saves a picture of a two-level chooser, with a term level that offers a new-term action, into
// the build directory. The only check is that the file was written.
TEST_F(ChooserTest, TheChooserIsGrabbed) {
    CTerm* term = year->NewTerm();
    for (int i = 0; i < 3; ++i) term->NewWeek()->NewDay();
    TFormSelectionControler chooser;
    chooser.AddLevel(year, "CHOOSE_A_TERM", "ActionNewTerm", "TERMS", "TERMS");
    chooser.AddLevel(year, "CHOOSE_A_DAY", "", "DAYS", "TERMS WEEKS DAYS");
    chooser.SetInitialChoice(std::to_string(term->ID()));
    Build(chooser);
    QApplication::processEvents();
    ASSERT_TRUE(chooser.grab().save(QStringLiteral(VANTARO_BINARY_DIR "/chooser.png")));
}

}  // namespace
}  // namespace vantaro::test

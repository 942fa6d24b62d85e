// The four pages of the assessment window, built for a small school: their rows, the outcome
// sentences, the targets of a subject with and without curriculum, and the pupils listed once.

#include "grid/markup/CellMarkup.h"
#include "ui/assessment/AssessmentTestSupport.h"
#include "windows/assessment/TFrameAssessmentNoteEditor.h"
#include "windows/assessment/TFramePupilNotes.h"
#include "windows/assessment/TFramePupilOutcomesGrid.h"
#include "windows/assessment/TFrameTargetListingGrid.h"

namespace vantaro::test {
namespace {

using Looks = std::vector<std::string>;

// The window is opened on all the assessments before each test, so every test here reads the pages
// of an already open window.
class AssessmentPagesTest : public AssessmentTest {
protected:
    AssessmentPagesTest() { OpenOnAll(); }
};

// Ray has no first name, so his sentences start with a space. Art has no lessons, so its block is
// only a title.
TEST_F(AssessmentPagesTest, AssessedOutcomesListEachLessonWithThePupilsAchievements) {
    const TFrameGridAncestor& page = data->ViewOutcomes();
    const std::string first = "HEADING ROUND " + firstLesson->DisplayText();
    const std::string second = "HEADING ROUND " + secondLesson->DisplayText();
    EXPECT_EQ(
        ColumnLooks(page, 0),
        (Looks{"TITLE ROUND Ann Lee Maths Outcomes", first, "DATA Ann can confidently count To Ten",
               "DATA Ann is starting to add small numbers", second,
               "TITLE ROUND Ray Maths Outcomes", first, "DATA  is starting to count To Ten", second,
               "DATA  can confidently name Shapes", "TITLE ROUND Ann Lee Art Outcomes"}));
    EXPECT_EQ(CellTarget(page.Cell(0, 0)), ann);
    EXPECT_EQ(CellTarget(page.Cell(0, 1)), firstLesson);
    // Lesson headings sit at level 1 and the sentences under them at level 2.
    EXPECT_EQ(CellValue(page.Cell(0, 1), cell::kLevel), "1");
    const std::string& achieved = page.Cell(0, 2);
    EXPECT_EQ(CellTarget(achieved), counting);
    EXPECT_EQ(CellSource(achieved), confident);
    // The two achievements of the first lesson take different types: 5 for the confident one and 3
    // for the other.
    EXPECT_EQ(CellValue(achieved, cell::kType), "5") << "a score of 1 takes the highest type";
    EXPECT_EQ(CellValue(page.Cell(0, 3), cell::kType), "3");
    EXPECT_EQ(CellValue(achieved, cell::kLevel), "2");
    EXPECT_EQ(CellValue(achieved, cell::kReadOnly), "TRUE");
    // Compare the frames test, where the same page in drag-source mode marks these sentences as
    // draggable.
    EXPECT_FALSE(CellHas(achieved, cell::kDragSource)) << "the window's own page drags nothing";
    EXPECT_EQ(page.Grid().FixedRows(), 0);
}

// The outcome keeps its case but for an opening verb, which takes the form the capability asks.
TEST_F(AssessmentPagesTest, OutcomeSentencesLowerTheCapabilityOnlyAndUnescape) {
    // Each case supplies a first name, a capability and an outcome description, together with the
    // sentence expected from them.
    struct Case {
        const char* name;
        const char* firstName;
        const char* capability;
        const char* outcome;
        const char* sentence;
    };
    // The second case shows that an empty first name still leaves the separating space. The fourth
    // shows that entities are decoded in both the capability and the outcome.
    const Case cases[] = {
        {"capitals", "Ann", "Can Confidently", "Count To Ten", "Ann can confidently count To Ten"},
        {"no first name", "", "Is Starting To", "add", " is starting to add"},
        {"accented capitals", "Zo\xEB", "\xC9TONNANT", "Sort", "Zo\xEB \xE9tonnant Sort"},
        {"escaped texts", "Ann", "Can &amp; Will", "count &lt;10&gt;", "Ann can & will count <10>"},
    };
    // Every case sets all three attributes on the same objects, so no case depends on what an
    // earlier one left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ann->SetAttributeValue("FIRST_NAME", c.firstName);
        confident->SetAttributeValue("DESCRIPTION", c.capability);
        counting->SetAttributeValue("DESCRIPTION", c.outcome);
        EXPECT_EQ(TFramePupilOutcomesGrid::OutcomeSentence(*ann, *confident, *counting),
                  c.sentence);
    }
}

// Each assessment block ends with a blank row; Ray's Maths and Ann's Art have no visible lesson
// notes, so their blocks are just a title and that blank.
TEST_F(AssessmentPagesTest, LessonNotesShowEachAssessmentsVisibleNotesUnderTheirLessonAndCategory) {
    ShowView("ACTIONVIEWLESSONNOTES");
    const TFrameGridAncestor& page = data->ViewAssessmentNotes();
    EXPECT_EQ(ColumnLooks(page, 0),
              (Looks{"TITLE ROUND Ann Lee Maths", "HEADING ROUND " + firstLesson->DisplayText(),
                     "HEADING ROUND Behaviour", "DATA Worked well", "HEADING ROUND No Category",
                     "DATA Needs glasses", "", "TITLE ROUND Ray Maths", "",
                     "TITLE ROUND Ann Lee Art", ""}))
        << "the note in the trash is left out";
    EXPECT_EQ(CellTarget(page.Cell(0, 1)), lessonNote);
    EXPECT_EQ(CellSource(page.Cell(0, 2)), behaviour);
    // The category heading carries an action only when a lesson is fixed; the frames test shows
    // the fixed case.
    EXPECT_FALSE(CellHas(page.Cell(0, 2), cell::kAction))
        << "without a fixed lesson the category is not chosen here";
    EXPECT_FALSE(CellHas(page.Cell(0, 0), cell::kAction));
    EXPECT_EQ(CellObject(page.Cell(0, 3)), lessonNote);
    // Note texts sit at level 3, under the lesson and category headings, and stay editable, unlike
    // the read-only outcome sentences.
    EXPECT_EQ(CellValue(page.Cell(0, 3), cell::kLevel), "3");
    EXPECT_FALSE(ReadCellFacts(page.Cell(0, 3)).readOnly);
}

// The rows run as follows. Row 0 is fixed. Ann's Maths block takes rows 1 to 6: title, grading
// headings, three attainments and a staff row. Ray's Maths block takes rows 7 to 12. Ann's Art
// block takes rows 13 to 16 and has one target without attainment, which makes 17 rows.
TEST_F(AssessmentPagesTest, TargetsFollowTheCurriculumAndShowTheStaffOfEachGrading) {
    rayMaths->AddToAssociation("FINAL_STAFF", jo);
    rayMaths->AddToAssociation("FINAL_STAFF", kim);
    ShowView("ACTIONVIEWTARGETSETTING");
    const TFrameGridAncestor& page = data->ViewTargets();
    const Looks grading{"DATA_LINE", "DATA_LINE", "DATA_LINE"};
    // The lambda builds a row's expected looks: the first column's look followed by the three
    // grading columns.
    const auto row = [&](const std::string& first, const Looks& rest) {
        Looks looks{first};
        looks.insert(looks.end(), rest.begin(), rest.end());
        return looks;
    };
    const Looks headings{"INFO ROUND Initial Grading", "INFO ROUND Target Grading",
                         "INFO ROUND Final Grading"};
    EXPECT_EQ(page.Grid().FixedRows(), 1);
    EXPECT_EQ(RowLooks(page, 1),
              (Looks{"TITLE ROUNDLEFT Ann Lee Maths Attainment Targets", "TITLE ROUNDLEFTRIGHT",
                     "TITLE ROUNDLEFTRIGHT", "TITLE ROUNDRIGHT"}));
    EXPECT_EQ(RowLooks(page, 2), row("", headings));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RowLooks(page, 3 + i), row(std::string("DATA ") + kAttainments[i], grading));
    EXPECT_EQ(RowLooks(page, 6), row("", {"DATA", "DATA", "DATA"}));
    // Row 12 is Ray's staff row, and only his final grading has staff; the names are joined with a
    // comma and a space.
    EXPECT_EQ(RowLooks(page, 12), row("", {"DATA", "DATA", "DATA Jo Smith, Kim Wu"}));
    EXPECT_EQ(RowLooks(page, 13),
              (Looks{"TITLE ROUNDLEFT Ann Lee Art Attainment Targets", "TITLE ROUNDLEFTRIGHT",
                     "TITLE ROUNDLEFTRIGHT", "TITLE ROUNDRIGHT"}));
    EXPECT_EQ(RowLooks(page, 15), row("", grading))
        << "one target without attainment for a subject without curriculum";
    EXPECT_EQ(page.Grid().RowCount(), 17);

    // Building the page leaves annMaths with one attainment target per attainment, three in all.
    EXPECT_EQ(annMaths->AssociationCount("ATTAINMENT_TARGETS"), 3);
    EXPECT_EQ(CellTarget(page.Cell(0, 3)), attainments[0]);
    // Column 2 is the target grading; its cell edits the attainment target that belongs to this
    // assessment and attainment.
    EXPECT_EQ(CellObject(page.Cell(2, 3)), AttainmentTargetFor(*annMaths, attainments[0], false));
    // Column 3 of the staff row is the final grading. Its cell targets the assessment and names
    // the grading through its parameter, which is what the staff action reads.
    const std::string& staff = page.Cell(3, 12);
    EXPECT_EQ(CellTarget(staff), rayMaths);
    EXPECT_EQ(CellValue(staff, cell::kParameter), "FINAL_GRADING");
    EXPECT_EQ(CellValue(staff, cell::kAction), "ACTIONSELECTTARGETSTAFF");
    EXPECT_EQ(CellValue(staff, cell::kSelection), "TRUE");
    EXPECT_EQ(CellValue(staff, cell::kReadOnly), "TRUE");
    EXPECT_EQ(CellTarget(page.Cell(1, 1)), annMaths) << "every title cell targets the assessment";
}

// Ann appears once although she has two assessments. Ray has no notes, so he gets only a title.
TEST_F(AssessmentPagesTest, PupilNotesListEachPupilOnceWithTheirNotes) {
    ShowView("ACTIONVIEWPUPILNOTES");
    const TFrameGridAncestor& page = data->ViewPupilNotes();
    EXPECT_EQ(ColumnLooks(page, 0),
              (Looks{"TITLE ROUND Ann Lee", "HEADING ROUND " + pupilNote->DisplayText(),
                     "DATA Parents evening booked", "TITLE ROUND Ray"}))
        << "Ann has two assessments and is listed once";
    // The pupil's title carries the add-note action here; the frames test shows it gone once
    // SetNoAdd is set.
    EXPECT_EQ(CellValue(page.Cell(0, 0), cell::kAction), "ACTIONADDPUPILNOTE");
    EXPECT_EQ(CellTarget(page.Cell(0, 0)), ann);
    EXPECT_EQ(CellTarget(page.Cell(0, 1)), pupilNote);
    EXPECT_EQ(CellObject(page.Cell(0, 2)), pupilNote);
    EXPECT_EQ(page.Grid().FixedRows(), 0)
        << "no pupil's name stays frozen over the notes of the others";
}

}  // namespace
}  // namespace vantaro::test

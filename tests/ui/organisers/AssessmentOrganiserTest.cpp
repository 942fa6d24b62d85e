/*
 * Builds the assessment organiser page for a small year through OrganiserWindow and checks each
 * cell's look, target and action. Row 1 bands the subjects by form, row 2 heads them, row 3 holds
 * each subject's class average, and column 0 lists pupils grouped by form with a notes column
 * beside them. The fixture makes forms, subjects and pupils through OrganiserTest helpers in
 * declaration order, and single tests clear or trash some of them before a window is built.
 * RowLooks, ColumnLooks and Look give a cell's style and text as one string, and CellTarget and
 * CellSource give the records a cell points at.
 */
#include "domain/Assessments.h"
#include "domain/Lookups.h"
#include "domain/PupilRecords.h"
#include "grid/markup/CellChart.h"
#include "ui/organisers/OrganiserTestSupport.h"
#include "windows/organisers/TFrameAssessmentOverviewGrid.h"

namespace vantaro::test {
namespace {

// Pupils and subjects with and without a form: 3B takes three subjects and two pupils, Year 7
// one subject and one pupil.
class AssessmentOrganiserTest : public OrganiserTest {
protected:
    using Window = OrganiserWindow<TFrameAssessmentOverviewGrid>;

    AssessmentOrganiserTest() : OrganiserTest(false) {}

    // Members are built in declaration order, so the forms exist before the subjects and pupils
    // that name them.
    CForm* threeB = Form("3B");
    CForm* yearSeven = Form("Year 7");
    CSubject* loose = Subject("Music");
    CSubject* art = Subject("Art", threeB);
    CSubject* maths = Subject("Maths", threeB);
    CSubject* drama = Subject("Drama", threeB);
    CSubject* latin = Subject("Latin", yearSeven);
    CPupil* newcomer = Pupil("Nia", "Hart");
    CPupil* zoe = Pupil("Zoe", "Young", threeB);
    CPupil* adam = Pupil("Adam", "Bell", threeB);
    CPupil* tom = Pupil("Tom", "Cole", yearSeven);
};

TEST_F(AssessmentOrganiserTest, PupilsRunDownTheSubjectsBothGroupedByForm) {
    Window window(year);
    window.show();
    TFrameAssessmentOverviewGrid& page = *window.page;

    // Pupils, Notes, Music with no form, 3B's Art, Drama and Maths, then Year 7's Latin: 1 + 1 + 1
    // + 3 + 1 = 7.
    ASSERT_EQ(page.Grid().ColumnCount(), 7);
    // 3B's band runs over three columns, rounded at each end, while Year 7's single subject gets
    // one rounded cell.
    EXPECT_EQ(RowLooks(page, 1),
              (std::vector<std::string>{"", "", "", "INFO ROUNDLEFT 3B", "INFO ROUNDLEFTRIGHT",
                                        "INFO ROUNDRIGHT", "INFO ROUND Year 7"}));
    // Within 3B the headings read Art, Drama, Maths, although Maths was made before Drama.
    EXPECT_EQ(RowLooks(page, 2),
              (std::vector<std::string>{"", "INFO ROUND Notes", "HEADING ROUND Music",
                                        "HEADING ROUND Art", "HEADING ROUND Drama",
                                        "HEADING ROUND Maths", "HEADING ROUND Latin"}));
    EXPECT_EQ(CellTarget(page.Cell(6, 2)), latin);
    // Nia, without a form, comes first; within 3B Adam Bell comes before Zoe Young, although Zoe
    // was made first.
    EXPECT_EQ(ColumnLooks(page, 0),
              (std::vector<std::string>{"TITLE ROUNDLEFT Assessment Organiser", "", "",
                                        "INFO ROUND Class Average", "HEADING ROUND Nia Hart", "INFO ROUND 3B",
                                        "HEADING ROUND Adam Bell", "HEADING ROUND Zoe Young",
                                        "INFO ROUND Year 7", "HEADING ROUND Tom Cole"}))
        << "a form's name keeps its case over columns and over rows";
    // Adam's row, under the 3B label, has level 1.
    EXPECT_EQ(ReadCellFacts(page.Cell(0, 6)).level, 1);
    EXPECT_EQ(CellTarget(page.Cell(0, 6)), adam);
    // Under each subject's heading, its class average by week as a sparkline.
    for (int column = 2; column < 7; ++column) {
        const std::optional<Chart> average = ReadChart(page.Cell(column, 3));
        ASSERT_TRUE(average) << "column " << column;
        EXPECT_EQ(average->kind, ChartKind::Spark);
        EXPECT_EQ(average->title, CellDisplayText(page.Cell(column, 2)) + " class average by week");
    }
    // The title ends in the last column, 6.
    EXPECT_EQ(Look(page.Cell(6, 0)), "TITLE ROUNDRIGHT");
    // Rows 0 to 3 are fixed: the title, the form band, the headings and the averages.
    EXPECT_EQ(page.Grid().FixedRows(), 4) << "the averages stay in sight with the headings";
    EXPECT_EQ(page.Grid().FixedColumns(), 1);
}

TEST_F(AssessmentOrganiserTest, AFormWithOneSubjectIsLabelledInOneCell) {
    year->ClearAssociation("SUBJECTS");
    // Only Latin is left, so the page has three columns: pupils, Notes and Latin.
    Subject("Latin", yearSeven);
    Window window(year);
    window.show();
    EXPECT_EQ(RowLooks(*window.page, 1), (std::vector<std::string>{"", "", "INFO ROUND Year 7"}));
}

TEST_F(AssessmentOrganiserTest, NotesCountOnlyLiveNotes) {
    zoe->NewNote();
    // Zoe has one live note and one in the trash; only the live note counts, while Adam has none.
    factory.MoveToTrash(zoe->NewNote());
    Window window(year);
    window.show();
    const std::string none = window.page->Cell(1, RowTargeting(*window.page, adam));
    const std::string one = window.page->Cell(1, RowTargeting(*window.page, zoe));
    EXPECT_EQ(Look(none), "LABEL None");
    EXPECT_EQ(Look(one), "LABEL 1");
    EXPECT_EQ(CellValue(one, cell::kAction), "ACTIONSHOWPUPILNOTES");
    EXPECT_EQ(CellTarget(one), zoe);
}

TEST_F(AssessmentOrganiserTest, ACellOpensThePupilsAssessmentOrOffersToCreateIt) {
    CAssessment* hidden = AssessmentFor(*art, zoe, true);
    // The first assessment goes to the trash before a second one is made for the same pupil and
    // subject.
    factory.MoveToTrash(hidden);
    CAssessment* assessment = AssessmentFor(*art, zoe, true);
    Window window(year);
    window.show();
    TFrameAssessmentOverviewGrid& page = *window.page;
    const std::string made = page.Cell(3, RowTargeting(page, zoe));
    EXPECT_EQ(Look(made), "IMAGE 0");
    EXPECT_EQ(CellValue(made, cell::kAction), "ACTIONOPENASSESSMENT");
    EXPECT_EQ(CellTarget(made), assessment) << "not the one in the trash before it";
    EXPECT_EQ(CellValue(made, cell::kSelection), "TRUE");

    const std::string offered = page.Cell(3, RowTargeting(page, adam));
    // Adam has no Art assessment, so his cell offers to create one.
    EXPECT_EQ(Look(offered), "IMAGE -1");
    EXPECT_EQ(CellValue(offered, cell::kAction), "ACTIONCREATEASSESSMENT");
    // The offer targets the subject and takes the pupil as its source.
    EXPECT_EQ(CellTarget(offered), art);
    EXPECT_EQ(CellSource(offered), adam);
    EXPECT_EQ(CellValue(offered, cell::kSelection), "TRUE");
}

TEST_F(AssessmentOrganiserTest, AYearWithoutSubjectsKeepsTheTitleOverPupilsAndNotes) {
    year->ClearAssociation("SUBJECTS");
    Window window(year);
    window.show();
    // With no subjects the title still spans two cells: pupils and Notes.
    EXPECT_EQ(
        RowLooks(*window.page, 0),
        (std::vector<std::string>{"TITLE ROUNDLEFT Assessment Organiser", "TITLE ROUNDRIGHT"}));
    // The Notes heading stays in row 2.
    EXPECT_EQ(RowLooks(*window.page, 2), (std::vector<std::string>{"", "INFO ROUND Notes"}));
}

// Subjects a page must not show: transient ones (borrowed from another store) and those in the
// trash; two forms of the same name are one group, whose subjects show once.
TEST_F(AssessmentOrganiserTest, OnlyLiveSubjectsOfThisStoreShowAndEachOnce) {
    // Latin turns transient and Drama goes to the trash; neither should show.
    latin->SetStatus(StoredStatus::Transient);
    factory.MoveToTrash(drama);
    // A second form named 3B joins the first group, so Choir shows between Art and Maths.
    Subject("Choir", Form("3B"));
    Window window(year);
    window.show();
    const std::vector<std::string> headings = RowLooks(*window.page, 2);
    EXPECT_EQ(std::vector<std::string>(headings.begin() + 2, headings.end()),
              (std::vector<std::string>{"HEADING ROUND Music", "HEADING ROUND Art",
                                        "HEADING ROUND Choir", "HEADING ROUND Maths"}));
    // Column 5 holds Maths, the last shown subject of 3B.
    EXPECT_EQ(Look(window.page->Cell(5, 1)), "INFO ROUNDRIGHT")
        << "the band ends over its last shown subject";
}

}  // namespace
}  // namespace vantaro::test

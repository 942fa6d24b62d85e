/*
 * Checks four organiser grids against the fixture's year: the report overview, the pupil listing,
 * the aptitude listing and the curriculum overview. Each test adds or hides objects, opens an
 * OrganiserWindow on the matching frame type, and reads rows back through RowLooks and the cell
 * readers. Rows are asserted by index, so the layout (title row, info row, then pupils grouped
 * under their form headings) is itself under test. Hide is called before the window opens, and
 * hidden objects or pupils of a hidden gender get no row.
 */
#include "domain/Aptitudes.h"
#include "domain/Curricula.h"
#include "domain/PupilRecords.h"
#include "ui/organisers/OrganiserTestSupport.h"
#include "windows/organisers/TFrameAptitudeListingGrid.h"
#include "windows/organisers/TFrameCurriculumOverviewGrid.h"
#include "windows/organisers/TFramePupilListingGrid.h"
#include "windows/organisers/TFrameReportOverviewGrid.h"

namespace vantaro::test {
namespace {

class ReportAndListingsTest : public OrganiserTest {
protected:
    // Gives the pupil a new absence, marked authorised or not, with a duration found by
    // description in the year's DURATIONS.
    void Absence(CPupil& pupil, const char* duration, bool authorised) {
        CAbsence* absence = pupil.NewAbsence();
        absence->SetAttributeValue("AUTHORIZED", authorised ? "TRUE" : "FALSE");
        absence->SetRelation("DURATION", year->FindInAssociation("DURATIONS", duration));
    }
    // The base fixture is built before this member initialiser runs, so year is already set when
    // the seeded form is looked up.
    CForm* yearSeven = static_cast<CForm*>(year->FindInAssociation("FORMS", "Year 7"));
};

TEST_F(ReportAndListingsTest, TheReportOrganiserTotalsAbsencesAndOpensReports) {
    CPupil* ann = Pupil("Ann", "Lee", yearSeven);
    // Two Days plus Half Day gives the 2.5 authorised days expected in Ann's row. Bob's One Day is
    // unauthorised, which gives his "None/1".
    Absence(*ann, "Two Days", true);
    Absence(*ann, "Half Day", true);
    CPupil* bob = Pupil("Bob", "Hill");
    Absence(*bob, "One Day", false);
    OrganiserWindow<TFrameReportOverviewGrid> window(year);
    window.show();
    TFrameReportOverviewGrid& page = *window.page;

    EXPECT_EQ(RowLooks(page, 0),
              (std::vector<std::string>{"TITLE ROUNDLEFT Report Organiser", "TITLE ROUNDLEFTRIGHT",
                                        "TITLE ROUNDRIGHT"}));
    EXPECT_EQ(RowLooks(page, 1),
              (std::vector<std::string>{"", "INFO ROUND Absences (authorised/unauthorised)",
                                        "INFO ROUND Annual Report"}));
    // Bob has no form, so his row comes straight after the info row and before the Year 7 heading
    // in row 3, whose other cells are empty.
    EXPECT_EQ(RowLooks(page, 2),
              (std::vector<std::string>{"HEADING ROUND Bob Hill", "LABEL None/1", "IMAGE 0"}));
    EXPECT_EQ(RowLooks(page, 3), (std::vector<std::string>{"INFO ROUND Year 7", "", ""}));
    const std::vector<std::string> annsRow = RowLooks(page, 4);
    EXPECT_EQ(annsRow,
              (std::vector<std::string>{"HEADING ROUND Ann Lee", "LABEL 2.5/None", "IMAGE 0"}));
    // Both data cells of a pupil's row target the pupil itself: one shows absences and the other
    // opens the report.
    EXPECT_EQ(CellValue(page.Cell(1, 4), cell::kAction), "ACTIONSHOWABSENCES");
    EXPECT_EQ(CellTarget(page.Cell(1, 4)), ann);
    EXPECT_EQ(CellValue(page.Cell(2, 4), cell::kAction), "ACTIONOPENREPORT");
    EXPECT_EQ(CellTarget(page.Cell(2, 4)), ann);
    // Two rows stay fixed (the title and the info headings) and no column does.
    EXPECT_EQ(page.Grid().FixedRows(), 2);
    EXPECT_EQ(page.Grid().FixedColumns(), 0);
}

TEST_F(ReportAndListingsTest, ThePupilListingEditsNamesAndChoosesTheRest) {
    CPupil* ann = Pupil("Ann", "Lee", yearSeven);
    ann->SetRelation("GENDER", year->FindInAssociation("GENDERS", "Female"));
    CPupil* bob = Pupil("Bob", "Hill");
    CPupil* hiddenGender = Pupil("Cy", "Ray");
    hiddenGender->SetRelation("GENDER", year->FindInAssociation("GENDERS", "Male"));
    // Hiding the Male gender removes Cy's row from the listing.
    Hide({hiddenGender->GetRelation("GENDER")});
    OrganiserWindow<TFramePupilListingGrid> window(year);
    window.show();
    TFramePupilListingGrid& page = *window.page;

    EXPECT_EQ(RowLooks(page, 0),
              (std::vector<std::string>{"TITLE ROUNDLEFT Pupil Listing", "", "TITLE ROUNDLEFTRIGHT",
                                        "TITLE ROUNDLEFTRIGHT", "TITLE ROUNDLEFTRIGHT",
                                        "TITLE ROUNDLEFTRIGHT", "TITLE ROUNDLEFTRIGHT",
                                        "TITLE ROUNDRIGHT"}));
    EXPECT_EQ(RowLooks(page, 1),
              (std::vector<std::string>{"", "", "INFO ROUND First Name", "INFO ROUND Initials",
                                        "INFO ROUND Last Name", "INFO ROUND Gender",
                                        "INFO ROUND Date Of Birth", "INFO ROUND Form"}));
    // Four rows: the title, the info headings, Ann and Bob.
    ASSERT_EQ(page.Grid().RowCount(), 4) << "the pupil of a hidden gender is left out";
    EXPECT_EQ(RowTargeting(page, ann), 2);
    EXPECT_EQ(RowTargeting(page, bob), 3) << "pupils are listed in the year's order";
    // A pupil with no form gets a LABEL cell with no text.
    EXPECT_EQ(Look(page.Cell(7, 3)), "LABEL") << "Bob has no form";
    const std::vector<std::string> row = RowLooks(page, 2);
    EXPECT_EQ(row[0], "HEADING ROUND Ann Lee");
    EXPECT_EQ(row[5], "LABEL Female");
    EXPECT_EQ(row[7], "LABEL Year 7");
    // The name, initials and birth date cells are bound to the pupil's attribute of that name.
    for (const auto& [column, attribute] : std::vector<std::pair<int, std::string>>{
             {2, "FIRST_NAME"}, {3, "MIDDLE_INITIALS"}, {4, "LAST_NAME"}, {6, "DATE_OF_BIRTH"}}) {
        EXPECT_EQ(CellObject(page.Cell(column, 2)), ann) << attribute;
        EXPECT_EQ(CellAttributeName(page.Cell(column, 2)), attribute);
    }
    // Typed name cells use DATA_LINE. The birth date is read-only DATA that is chosen through
    // ACTIONCHOOSEDATE and carries the attribute as its parameter.
    EXPECT_EQ(CellValue(page.Cell(2, 2), cell::kStyle), "DATA_LINE");
    const std::string birth = page.Cell(6, 2);
    EXPECT_EQ(CellValue(birth, cell::kStyle), "DATA");
    EXPECT_EQ(CellValue(birth, cell::kReadOnly), "TRUE");
    EXPECT_EQ(CellValue(birth, cell::kParameter), "DATE_OF_BIRTH");
    for (const auto& [column, action] : std::vector<std::pair<int, std::string>>{
             {5, "ACTIONCHOOSEGENDER"}, {6, "ACTIONCHOOSEDATE"}, {7, "ACTIONCHOOSEFORM"}}) {
        EXPECT_EQ(CellValue(page.Cell(column, 2), cell::kAction), action);
        EXPECT_EQ(CellTarget(page.Cell(column, 2)), ann) << action;
    }
    // Column 1 has zero width both as the page records it and in the grid itself.
    EXPECT_EQ(page.ColumnWidth(1), 0);
    EXPECT_EQ(page.Grid().ColumnWidth(1), 0);
}

TEST_F(ReportAndListingsTest, TheAptitudeListingShowsEachScaleWithItsScores) {
    auto* outOfTen =
        static_cast<CAptitude*>(year->FindInAssociation("APTITUDES", "Scored Out Of 10"));
    ASSERT_NE(outOfTen, nullptr);
    const std::vector<CStored*> capabilities = outOfTen->AssociationItems("CAPABILITIES");
    ASSERT_GT(capabilities.size(), 2u);
    // The second capability is hidden so the test can check that its row is skipped.
    Hide({capabilities[1]});
    OrganiserWindow<TFrameAptitudeListingGrid> window(year);
    window.show();
    TFrameAptitudeListingGrid& page = *window.page;

    EXPECT_EQ(RowLooks(page, 0),
              (std::vector<std::string>{"TITLE ROUNDLEFT Aptitude Listing", "TITLE ROUNDRIGHT"}));
    EXPECT_EQ(RowLooks(page, 1), (std::vector<std::string>{"", "HEADING ROUND Score"}));
    const int row = RowTargeting(page, outOfTen);
    ASSERT_GT(row, 1);
    EXPECT_EQ(Look(page.Cell(0, row)), "HEADING ROUND Scored Out Of 10");
    // The capability rows follow the aptitude's heading row. The first is indented one level, and
    // its column 1 edits SCORE.
    const std::string first = page.Cell(0, row + 1);
    EXPECT_EQ(CellTarget(first), capabilities[0]);
    EXPECT_EQ(ReadCellFacts(first).level, 1);
    EXPECT_EQ(CellObject(page.Cell(1, row + 1)), capabilities[0]);
    EXPECT_EQ(CellAttributeName(page.Cell(1, row + 1)), "SCORE");
    EXPECT_EQ(CellValue(page.Cell(1, row + 1), cell::kStyle), "DATA_LINE");
    // Row + 2 holds capabilities[2], because hidden capabilities[1] has no row.
    EXPECT_EQ(CellTarget(page.Cell(0, row + 2)), capabilities[2])
        << "the hidden capability is left out";
}

TEST_F(ReportAndListingsTest, TheCurriculumOrganiserListsTheShownCurricula) {
    const std::vector<CStored*> curricula = year->AssociationItems("CURRICULUMS");
    ASSERT_GT(curricula.size(), 2u);
    Hide({curricula[0]});
    OrganiserWindow<TFrameCurriculumOverviewGrid> window(year);
    window.show();
    TFrameCurriculumOverviewGrid& page = *window.page;

    EXPECT_EQ(RowLooks(page, 0), (std::vector<std::string>{"TITLE ROUNDLEFT Curriculum Organiser",
                                                           "TITLE ROUNDRIGHT"}));
    // One curriculum is hidden, so the title row plus the n - 1 shown curricula makes exactly n
    // rows.
    ASSERT_EQ(page.Grid().RowCount(), static_cast<int>(curricula.size()));
    EXPECT_EQ(RowLooks(page, 1), (std::vector<std::string>{
                                     "HEADING ROUND " + curricula[1]->DisplayText(), "IMAGE 0"}));
    EXPECT_EQ(CellTarget(page.Cell(0, 1)), curricula[1]);
    // The image cell of a curriculum's row opens that curriculum, and its heading targets it too.
    EXPECT_EQ(CellValue(page.Cell(1, 1), cell::kAction), "ACTIONOPENCURRICULUM");
    EXPECT_EQ(CellTarget(page.Cell(1, 1)), curricula[1]);
    EXPECT_EQ(page.Grid().FixedRows(), 1);
}

}  // namespace
}  // namespace vantaro::test

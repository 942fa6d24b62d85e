// The organiser cells as a screen reader finds them through QAccessible in the main window: a
// cell that runs an action is named for what it does and for what, in the default settings.

#include <QAccessible>

#include "domain/PeriodBuilding.h"
#include "domain/Subjects.h"
#include "grid/markup/CellReaders.h"
#include "ui/organisers/OrganiserTestSupport.h"
#include "ui/windows/MainWindowFixture.h"

namespace vantaro::test {
namespace {

// Fixture over the main window's year: finds the seeded English subject, adds one named pupil, and
// builds a term whose first day is kept as monday. It then refreshes the main window so each
// organiser view already holds these objects when a test opens it.
class OrganiserCellNamesTest : public MainWindowFixture {
protected:
    OrganiserCellNamesTest() {
        // FindInAssociation looks the subject up by description; the planning test asserts it is
        // not null before using it.
        english = static_cast<CSubject*>(Year().FindInAssociation("SUBJECTS", "English"));
        pupil = Year().NewPupil();
        pupil->SetAttributeValue("FIRST_NAME", "Ffion");
        pupil->SetAttributeValue("LAST_NAME", "Price-Jones");
        CTerm* term = Year().NewTerm();
        term->SetAttributeValue("START_DATE", "20060904");
        term->SetAttributeValue("END_DATE", "20060908");
        // Weeks are built first because the loop below builds days for each week the term lists;
        // with no weeks, there would be no days and monday would have nothing to point at.
        BuildWeeks(*term);
        for (CStored* week : term->AssociationItems("WEEKS")) BuildDays(*static_cast<CWeek*>(week), Year());
        monday = term->AssociationItem("WEEKS", 0)->AssociationItem("DAYS", 0);
        // Without this refresh, the views would still be laid out from the data as it stood before
        // the pupil and term were added.
        main->RefreshAfterChange();
    }

    // The index must be the one the action shows in Views(): the tests pair the planning action
    // with 0, assessment with 1 and report with 2.
    TFrameGridAncestor& View(const char* action, int index) {
        main->RunAction(main->FindAction(action));
        return *main->Views()[index];
    }
    // The cell as a screen reader finds it: the grid's accessible child under the cell.
    static QAccessibleInterface* Accessible(TFrameGridAncestor& page, QPoint cell) {
        // Scrolling first keeps the cell's centre inside the viewport, so the mapped global point
        // lands on the cell and childAt can find its accessible child.
        page.Grid().ScrollIntoView(cell.x(), cell.y());
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(&page.Grid());
        const QPoint at = page.Grid().viewport()->mapToGlobal(page.Grid().CellRect(cell.x(), cell.y()).center());
        // When the grid has no accessible interface, or nothing lies at the point, nullptr comes
        // back and Name and Value read "(none)", so the test fails on a mismatch instead of
        // crashing.
        return grid ? grid->childAt(at.x(), at.y()) : nullptr;
    }
    static std::string Name(TFrameGridAncestor& page, QPoint cell) {
        QAccessibleInterface* accessible = Accessible(page, cell);
        return accessible ? accessible->text(QAccessible::Name).toStdString() : "(none)";
    }
    static std::string Value(TFrameGridAncestor& page, QPoint cell) {
        QAccessibleInterface* accessible = Accessible(page, cell);
        return accessible ? accessible->text(QAccessible::Value).toStdString() : "(none)";
    }
    static void DoubleClick(TFrameGridAncestor& page, QPoint cell) {
        page.Grid().ScrollIntoView(cell.x(), cell.y());
        QTest::mouseDClick(page.Grid().viewport(), Qt::LeftButton, {}, page.Grid().CellRect(cell.x(), cell.y()).center());
    }
    // The cell where the subject's column meets the row whose heading targets the object.
    static QPoint Crossing(const TFrameGridAncestor& page, const CStored* subject, const CStored* rowObject) {
        // ColumnTargeting and RowTargeting search the headings for the object; tests assert x > 0
        // to catch a subject that was not found.
        return {ColumnTargeting(page, subject), RowTargeting(page, rowObject)};
    }

    CSubject* english = nullptr;
    CPupil* pupil = nullptr;
    CStored* monday = nullptr;
};

TEST_F(OrganiserCellNamesTest, APlanningCellSaysWhichLessonItCreatesOrOpens) {
    ASSERT_NE(english, nullptr);
    TFrameGridAncestor& planning = View("ACTIONVIEWPLANNINGOVERVIEW", 0);
    const QPoint lesson = Crossing(planning, english, monday);
    ASSERT_GT(lesson.x(), 0);
    // An empty lesson cell names the create action; after the double-click the cell's action
    // becomes ACTIONOPENLESSONPLAN and the name switches from Create to Open.
    EXPECT_EQ(Name(planning, lesson), "Create English lesson plan for Monday 04 Sep");
    EXPECT_EQ(Value(planning, lesson), "");
    DoubleClick(planning, lesson);
    ASSERT_EQ(CellValue(planning.Cell(lesson.x(), lesson.y()), cell::kAction), "ACTIONOPENLESSONPLAN");
    EXPECT_EQ(Name(planning, lesson), "Open English lesson plan for Monday 04 Sep");
    // Column 0 holds the day heading, and row 2 holds the subject heading; these run no action, so
    // their text is their name.
    EXPECT_EQ(Name(planning, {0, lesson.y()}), "Monday 04 Sep") << "a heading that runs nothing reads its text";
    EXPECT_EQ(Name(planning, {lesson.x(), 2}), "English");
}

TEST_F(OrganiserCellNamesTest, AssessmentAndReportCellsSayWhatTheyDoForWhichPupil) {
    TFrameGridAncestor& assessment = View("ACTIONVIEWASSESSMENTOVERVIEW", 1);
    const QPoint cell = Crossing(assessment, english, pupil);
    EXPECT_EQ(Name(assessment, cell), "Create English assessment for Ffion Price-Jones");
    DoubleClick(assessment, cell);
    EXPECT_EQ(Name(assessment, cell), "Open English assessment for Ffion Price-Jones");
    // Column 1 of a pupil's row is the notes cell; its name says what it does, while its shown
    // text comes back as the accessible value.
    const QPoint notes{1, RowTargeting(assessment, pupil)};
    EXPECT_EQ(Name(assessment, notes), "Show pupil notes for Ffion Price-Jones");
    EXPECT_EQ(Value(assessment, notes), "None") << "what the cell shows is its value";

    TFrameGridAncestor& report = View("ACTIONVIEWREPORTOVERVIEW", 2);
    const int row = RowTargeting(report, pupil);
    EXPECT_EQ(Name(report, {1, row}), "Show absences for Ffion Price-Jones");
    // "None/None" shows that there are no absences of either kind, read as authorised/unauthorised
    // after the report's info heading.
    EXPECT_EQ(Value(report, {1, row}), "None/None");
    EXPECT_EQ(Name(report, {2, row}), "Open report for Ffion Price-Jones");
    EXPECT_EQ(Name(report, {0, row}), "Ffion Price-Jones");
}

}  // namespace
}  // namespace vantaro::test

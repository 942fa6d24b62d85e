// The absences window and the set manager, driven as a teacher would.

#include <QImage>
#include <QPushButton>

#include "e2e/WindowDriving.h"
#include "domain/Assessments.h"
#include "domain/PupilRecords.h"
#include "domain/Subjects.h"
#include "grid/CellEditor.h"
#include "grid/markup/CellMarkup.h"
#include "routines/IdentifierCaption.h"
#include "routines/XMLRoutines.h"
#include "ui/CellToolTip.h"
#include "ui/controllers/ControllerTestSupport.h"
#include "windows/notes/TFormAbsencesControler.h"
#include "windows/notes/TFrameAbsenceGrid.h"
#include "windows/sets/TFormSetManager.h"
#include "windows/sets/TFrameSetManagerGrid.h"

namespace vantaro::test {
namespace {

class SmallWindowsTest : public ControllerTest {
protected:
    // Each test starts with one pupil named Ann in the year.
    SmallWindowsTest() { pupil->SetAttributeValue("FIRST_NAME", "Ann"); }
    CPupil* pupil = year->NewPupil();
};

TEST_F(SmallWindowsTest, AbsencesAreAuthorisedByADoubleClickAndDescribedInPlace) {
    CAbsence* absence = pupil->NewAbsence();
    // A new absence has an empty authorisation, which the first activation below turns into TRUE.
    ASSERT_EQ(absence->GetAttributeValue("AUTHORIZED"), "");
    bool shown = false;
    WhenModal([&](QWidget&) {
        auto* absences = ModalWindow<TFormAbsencesControler>();
        ASSERT_NE(absences, nullptr);
        shown = true;
        EXPECT_EQ(absences->windowTitle(), QStringLiteral("Pupil Absences"));
        TFrameGridAncestor& page = absences->AbsencesPage();
        // Row 3 is the absence's own row.
        ASSERT_EQ(page.Grid().RowCount(), 4) << "an empty row, the title, the headings and the absence";
        // The title row carries the action that adds a new absence.
        EXPECT_EQ(CellValue(page.Cell(3, 1), cell::kAction), "ACTIONNEWABSENCE");
        // CellOf finds the absence's authorisation cell.
        const QPoint authorised = CellOf(page, absence);
        Activate(page, authorised);
        EXPECT_EQ(absence->GetAttributeValue("AUTHORIZED"), "TRUE") << "an empty authorisation swaps to TRUE";
        EXPECT_EQ(TagContent(page.Cell(authorised.x(), authorised.y())), "0") << "the tick";
        // A second activation turns TRUE into FALSE, so the values run "" → TRUE → FALSE.
        Activate(page, authorised);
        EXPECT_EQ(absence->GetAttributeValue("AUTHORIZED"), "FALSE");
        // Pressing the cell in column 3 of the absence's row starts an edit of its description;
        // the ASSERT stops if no editor opened.
        PressCell(page, {3, 3});
        ASSERT_TRUE(page.IsEditing());
        QTest::keyClicks(&page.Editor(), QStringLiteral("Dentist"));
        EXPECT_TRUE(absences->grab().toImage().save(QStringLiteral(VANTARO_BINARY_DIR "/absences-window.png")));
        // Closing with the edit still open is what must save the typed text.
        absences->ButtonClose().click();
    });
    TFormAbsencesControler absences(&window);
    EXPECT_TRUE(absences.ShowAbsences(pupil, &window));
    EXPECT_TRUE(shown);
    EXPECT_EQ(absence->GetAttributeValue("DESCRIPTION"), "Dentist") << "Close writes what was typed";
}

// In the default settings: a double-click ticks the box, which shows empty until then.
class AbsencesPageTest : public ControllerTest {
protected:
    // The pixels of the cell's rectangle in the window's picture that differ from its corner's.
    static int DrawnPixels(const QImage& image, const QRect& rect) {
        // The background is taken from the rectangle's top-left pixel; every pixel that differs
        // counts as drawn.
        const QColor background = image.pixelColor(rect.topLeft());
        int drawn = 0;
        // QRect's bottom and right are inclusive, hence <= in both loops.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) drawn += image.pixelColor(x, y) != background;
        return drawn;
    }
};

TEST_F(AbsencesPageTest, AnUnauthorisedAbsenceShowsAnEmptyBoxAndItsDateOnOneLine) {
    CPupil* pupil = year->NewPupil();
    pupil->SetAttributeValue("FIRST_NAME", "Ann");
    CAbsence* absence = pupil->NewAbsence();
    // The date is stored as year, month, day digits and shown below as "28 September 2007".
    absence->SetAttributeValue("DATE", "20070928");
    absence->SetAttributeValue("AUTHORIZED", "FALSE");
    WhenModal([&](QWidget&) {
        auto* absences = ModalWindow<TFormAbsencesControler>();
        ASSERT_NE(absences, nullptr);
        TFrameGridAncestor& page = absences->AbsencesPage();
        const QPoint box = CellOf(page, absence);
        const QRect boxRect = page.Grid().CellRect(box.x(), box.y());
        const QImage before = page.Grid().viewport()->grab().toImage();
        // More than 20 drawn pixels means the box is there even though it is not ticked.
        EXPECT_GT(DrawnPixels(before, boxRect), 20) << "the empty box is drawn";
        EXPECT_EQ(CellDisplayText(page.Cell(1, box.y())), "28 September 2007");
        EXPECT_EQ(page.Grid().RowHeight(box.y()), page.Grid().RowHeight(1)) << "one line, as the headings";
        // No tool tip means the whole date fits the cell.
        EXPECT_EQ(ToolTipOver(page, 1, box.y()), QString()) << "the whole date shows";
        EXPECT_TRUE(absences->grab().save(QStringLiteral(VANTARO_BINARY_DIR "/absences-unauthorised.png")));
        // A real double-click at the centre of the box, rather than Activate, turns FALSE into
        // TRUE.
        QTest::mouseDClick(page.Grid().viewport(), Qt::LeftButton, {}, boxRect.center());
        EXPECT_EQ(absence->GetAttributeValue("AUTHORIZED"), "TRUE");
        const QImage after = page.Grid().viewport()->grab().toImage();
        // The box's pixels must change once it is ticked.
        EXPECT_NE(after.copy(boxRect), before.copy(boxRect)) << "the box is ticked";
        absences->ButtonClose().click();
    });
    TFormAbsencesControler absences(&window);
    EXPECT_TRUE(absences.ShowAbsences(pupil, &window));
}

TEST_F(SmallWindowsTest, TheSetManagerMovesAPupilIntoTheSetClicked) {
    CSubject* subject = year->NewSubject();
    subject->SetAttributeValue("DESCRIPTION", "Maths");
    CSet* red = subject->NewSet();
    red->SetAttributeValue("DESCRIPTION", "Red");
    CSet* blue = subject->NewSet();
    blue->SetAttributeValue("DESCRIPTION", "Blue");
    // Ann's assessment starts in Red.
    CAssessment* assessment = subject->NewAssessment(pupil);
    assessment->SetRelation("SET", red);
    bool shown = false;
    WhenModal([&](QWidget&) {
        auto* sets = ModalWindow<TFormSetManager>();
        ASSERT_NE(sets, nullptr);
        shown = true;
        EXPECT_EQ(sets->windowTitle().toStdString(), IdentifierCaption("SET_MANAGER FOR ") + "Maths");
        TFrameGridAncestor& page = sets->SetsPage();
        // Three columns: the pupils, then Red and Blue.
        EXPECT_EQ(page.Grid().ColumnCount(), 3);
        EXPECT_EQ(CellDisplayText(page.Cell(1, 1)), "Maths");
        EXPECT_EQ(CellDisplayText(page.Cell(2, 2)), "Blue");
        EXPECT_EQ(CellDisplayText(page.Cell(0, 3)), "Ann");
        // Ann's cell under Red is her own set, so it carries no action.
        EXPECT_EQ(CellValue(page.Cell(1, 3), cell::kAction), "") << "the pupil's own set runs nothing";
        // Activating Ann's cell under Blue moves her assessment there.
        Activate(page, CellOf(page, assessment, blue));
        EXPECT_EQ(assessment->GetRelation("SET"), blue);
        EXPECT_EQ(TagContent(page.Cell(2, 3)), "0") << "the tick moved";
        // Red, no longer her set, now offers to include her again.
        EXPECT_EQ(CellValue(page.Cell(1, 3), cell::kAction), "ACTIONINCLUDESET");
        EXPECT_TRUE(sets->grab().toImage().save(QStringLiteral(VANTARO_BINARY_DIR "/set-manager.png")));
        sets->ButtonClose().click();
    });
    TFormSetManager sets(&window);
    EXPECT_TRUE(sets.ShowSets(subject, &window));
    EXPECT_TRUE(shown);

    // Without sets: one empty column under the subject's title in a single cell.
    CSubject* art = year->NewSubject();
    WhenModal([&](QWidget&) {
        auto* manager = ModalWindow<TFormSetManager>();
        ASSERT_NE(manager, nullptr);
        // With no sets, two columns: the pupils and one empty column under the title.
        EXPECT_EQ(manager->SetsPage().Grid().ColumnCount(), 2);
        EXPECT_EQ(CellValue(manager->SetsPage().Cell(1, 1), cell::kStyle), "TITLE");
        manager->ButtonClose().click();
    });
    // Only the page's layout is checked here, not the returned value.
    TFormSetManager(&window).ShowSets(art, &window);
}

}  // namespace
}  // namespace vantaro::test

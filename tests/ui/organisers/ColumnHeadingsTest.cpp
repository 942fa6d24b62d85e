// Subject headings of the organisers at the widths teachers' screens have: every heading shows
// its whole name, wrapped where the columns are wide and turned to read upwards where they are
// narrow; a text that is still cut shows whole as a tool tip. Each page is grabbed to a picture
// in the build folder (organiser-headings-*.png).

#include <QPrinter>
#include <QTemporaryDir>

#include "grid/CellText.h"
#include "grid/GridPageReport.h"
#include "grid/GridColors.h"
#include "ui/CellToolTip.h"
#include "ui/organisers/OrganiserTestSupport.h"
#include "windows/organisers/TFrameAssessmentOverviewGrid.h"
#include "windows/organisers/TFramePlanningOverviewGrid.h"

namespace vantaro::test {
namespace {

// Subjects of a large secondary school, long names among them.
const char* const kSubjects[] = {
    "English", "Mathematics", "Biology", "Chemistry", "Physics", "History", "Geography",
    "Religious Education", "French", "German", "Spanish", "Latin", "Art & Design", "Music", "Drama",
    "Dance", "Physical Education", "Design & Technology", "Food Technology", "Textiles", "Computing",
    "Information & Communication Technology", "Citizenship", "Personal, Social & Health Education",
    "Business Studies", "Economics", "Psychology", "Sociology", "Media Studies", "Statistics"};

class ColumnHeadingsTest : public OrganiserTest {
protected:
    ColumnHeadingsTest() : OrganiserTest(false) {}

    // Takes names kSubjects[first] up to kSubjects[first + count - 1]; first + count must not
    // exceed the 30 names.
    std::vector<CSubject*> Subjects(int count, int first = 0) {
        std::vector<CSubject*> subjects;
        for (int i = first; i < first + count; ++i) subjects.push_back(Subject(kSubjects[i]));
        return subjects;
    }
    // One line of the settings font, rounded up to whole pixels.
    int LineHeight() { return static_cast<int>(std::ceil(TextWrapper(SettingsFont(factory.Settings().Font)).LineHeight())); }
};

TEST_F(ColumnHeadingsTest, EverySubjectHeadingShowsItsWholeNameAtTheWidthsOfTeachersScreens) {
    struct Case {
        const char* name;
        int width;
        int subjects;
        int first;
        bool turned;
    };
    // The last case takes names 17 to 21, Design & Technology to Information & Communication
    // Technology, few enough to wrap rather than turn.
    const std::vector<Case> cases = {
        {"30 subjects at 1280 pixels", 1280, 30, 0, true},
        {"30 subjects at 1600 pixels", 1600, 30, 0, true},
        {"11 subjects at 900 pixels", 900, 11, 0, true},
        {"5 subjects at 1280 pixels, wrapped", 1280, 5, 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Subjects are cleared per case so that each window shows only its own.
        year->ClearAssociation("SUBJECTS");
        const std::vector<CSubject*> subjects = Subjects(c.subjects, c.first);
        OrganiserWindow<TFramePlanningOverviewGrid> window(year, QSize(c.width, 900));
        window.show();
        // Pending events run so that the layout is done before cells are measured.
        QApplication::processEvents();
        TFrameGridAncestor& page = *window.page;
        for (const CSubject* subject : subjects) {
            const int column = ColumnTargeting(page, subject);
            // A column of 0 or less would mean the subject was not found among the subject
            // columns.
            ASSERT_GT(column, 0);
            EXPECT_FALSE(page.Grid().CellRect(column, 2).isEmpty()) << subject->DisplayText() << " is in view";
            EXPECT_EQ(ToolTipOver(page, column, 2), QString()) << subject->DisplayText() << " is not cut";
        }
        const int heading = page.Grid().RowHeight(2);
        // A turned heading must be taller than kMostHeadingLines + 1 lines; a wrapped one lies
        // above one line plus 16 and at most kMostHeadingLines lines plus 16, e.g. with a 16-pixel
        // line, above 32 pixels.
        if (c.turned) EXPECT_GT(heading, (kMostHeadingLines + 1) * LineHeight()) << "as tall as a turned name";
        else EXPECT_TRUE(heading > LineHeight() + 16 && heading <= kMostHeadingLines * LineHeight() + 16)
            << "a few wrapped lines: " << heading;
        EXPECT_TRUE(window.grab().save(QStringLiteral(VANTARO_BINARY_DIR "/organiser-headings-%1-%2.png")
                                           .arg(c.width)
                                           .arg(c.subjects)));
    }
}

TEST_F(ColumnHeadingsTest, TheAssessmentOrganiserTurnsItsNotesHeadingWithTheSubjects) {
    Subjects(30);
    // Adds a pupil, so the page has a pupil row below the headings.
    Pupil("Ffion", "Price-Jones");
    OrganiserWindow<TFrameAssessmentOverviewGrid> window(year, QSize(1280, 800));
    window.show();
    QApplication::processEvents();
    TFrameGridAncestor& page = *window.page;
    // The Notes column shares row 2 with the turned subject headings, so its row is as tall.
    EXPECT_GT(page.Grid().RowHeight(2), (kMostHeadingLines + 1) * LineHeight());
    for (int column = 1; column < page.Grid().ColumnCount(); ++column)
        EXPECT_EQ(ToolTipOver(page, column, 2), QString()) << CellDisplayText(page.Cell(column, 2));
    EXPECT_TRUE(window.grab().save(QStringLiteral(VANTARO_BINARY_DIR "/organiser-headings-assessment.png")));
}

TEST_F(ColumnHeadingsTest, ThePrintedOrganiserTurnsItsHeadingsAsTheScreenDoes) {
    Subjects(30);
    // Makes a term, so the planning page has day rows below the headings.
    BuiltTerm("Autumn Term", "20060904", "20060908");
    OrganiserWindow<TFramePlanningOverviewGrid> window(year, QSize(1280, 800));
    window.show();
    QApplication::processEvents();
    TFrameGridAncestor& page = *window.page;
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("organiser.pdf")));
    // The page is printed first and then laid out again by GridPageReport on the same printer,
    // whose rows are then measured.
    page.PrintTo(printer);
    GridPageReport report(page);
    report.Render(printer);
    // Distances are in the printer's units at high resolution.
    EXPECT_GT(report.TopOfRow(3) - report.TopOfRow(2), 300) << "the heading band is as long as a turned name";
    // The preview is shown at page width only for the saved picture.
    page.ShowPreview(true);
    page.PreviewZoomToWidth();
    EXPECT_TRUE(window.grab().save(QStringLiteral(VANTARO_BINARY_DIR "/organiser-headings-preview.png")));
}

TEST_F(ColumnHeadingsTest, ACutTextShowsWholeAsAToolTipAndAWholeOneShowsNone) {
    CForm* form = Form("Year 5 Blue Group");
    // "Astronomy " plus 180 letters gives a 190-character name, too long for a turned heading to
    // show whole.
    const std::string longName(180, 'x');
    Subjects(29);
    CSubject* alone = Subject("Astronomy", form);
    CSubject* endless = Subject(("Astronomy " + longName).c_str());
    BuiltTerm("Autumn Term", "20060904", "20060908");
    OrganiserWindow<TFramePlanningOverviewGrid> window(year, QSize(1280, 700));
    window.show();
    QApplication::processEvents();
    TFrameGridAncestor& page = *window.page;
    const int formColumn = ColumnTargeting(page, alone);
    // The form's name over its single narrow column is cut, so the tool tip shows it whole.
    EXPECT_EQ(ToolTipOver(page, formColumn, 1), QStringLiteral("Year 5 Blue Group")) << "a form over one narrow column";
    EXPECT_EQ(ToolTipOver(page, ColumnTargeting(page, endless), 2), QString::fromStdString("Astronomy " + longName))
        << "a turned name longer than half the page";
    // Plain "Astronomy" fits its turned heading, so it shows no tool tip.
    EXPECT_EQ(ToolTipOver(page, formColumn, 2), QString());
    EXPECT_EQ(ToolTipOver(page, 0, 0), QString()) << "the title runs across the page";
    EXPECT_EQ(ToolTipOver(page, 5, 0), QString()) << "nor over the middle of its run";
    // The last row is a day row of the term built above.
    const int day = page.Grid().RowCount() - 1;
    EXPECT_EQ(ToolTipOver(page, 0, day), QString()) << CellDisplayText(page.Cell(0, day));
    EXPECT_EQ(ToolTipOver(page, 1, day), QString()) << "an empty lesson cell";
}

}  // namespace
}  // namespace vantaro::test

// The banded page report: bands, pages, the header, PDF output, the preview and its warning.

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "grid/GridPageReport.h"
#include "grid/markup/CellMarkup.h"
#include "routines/TextBasics.h"
#include "ui/PdfPages.h"
#include "ui/grid/GridTestSupport.h"

namespace vantaro::test {
namespace {

class GridPrintTest : public GridTest {
protected:
    // HighResolution gives a fine device resolution; the output goes to report.pdf inside the
    // temporary folder, which is removed with the fixture.
    std::unique_ptr<QPrinter> PdfPrinter() {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(folder.filePath(QStringLiteral("report.pdf")));
        return printer;
    }

    // Renders the frame as PrintTo does and keeps the report to look at.
    GridPageReport Render(int* pages = nullptr) {
        // PrintTo writes the PDF, and a separate report then renders to the same printer so its
        // band positions and page numbers can be inspected; pages is filled in only when a pointer
        // is given.
        auto printer = PdfPrinter();
        frame->PrintTo(*printer);
        GridPageReport report(*frame);
        const int count = report.Render(*printer);
        if (pages) *pages = count;
        return report;
    }

    QTemporaryDir folder;
};

TEST_F(GridPrintTest, EveryRowPrintsOneBandEvenWhenEmpty) {
    std::vector<std::vector<std::string>> rows;
    // r % 3 == 0 empties rows 0, 3, 6 and 9, so four of the ten rows have no cell, yet each still
    // counts as a band.
    for (int r = 0; r < 10; ++r) rows.push_back({r % 3 == 0 ? std::string() : TextCell("row")});
    ShowRows(rows);
    int pages = 0;
    const GridPageReport report = Render(&pages);
    EXPECT_EQ(report.BandCount(), 10);
    EXPECT_EQ(pages, 1);
}

TEST_F(GridPrintTest, PagePerTitleStartsEachTitleButTheFirstOnANewPage) {
    std::vector<std::vector<std::string>> rows;
    // The titles land on rows 0, 2 and 4, each followed by its text, so each title except the
    // first must start a new page: rows 0 and 1 on page 1, row 2 on page 2, row 4 on page 3.
    for (int pupil = 0; pupil < 3; ++pupil) {
        rows.push_back({TitleCell("Pupil " + std::to_string(pupil))});
        rows.push_back({TextCell("Report text")});
    }
    ShowRows(rows);
    frame->SetPagePerTitle(true);
    int pages = 0;
    const GridPageReport report = Render(&pages);
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(report.PageOfRow(0), 1);
    EXPECT_EQ(report.PageOfRow(1), 1);
    EXPECT_EQ(report.PageOfRow(2), 2);
    EXPECT_EQ(report.PageOfRow(4), 3);
}

TEST_F(GridPrintTest, TheHeaderNamesTutorSchoolAndYear) {
    ShowRows({{TextCell("x")}});
    year->SetAttributeValue("SCHOOL_NAME", "Hill School");
    const std::string yearText = year->DisplayText();
    // Trim keeps the expected header free of a trailing blank when the year's display text is
    // empty.
    EXPECT_EQ(GridPageReport(*frame).HeaderText().toStdString(), Trim("Hill School " + yearText));
    year->SetAttributeValue("TUTOR_NAME", "Mrs Hale");
    EXPECT_EQ(GridPageReport(*frame).HeaderText().toStdString(), Trim("Mrs Hale, Hill School " + yearText));
}

TEST_F(GridPrintTest, APageIsSavedAsAPdfFileWithItsPages) {
    std::vector<std::vector<std::string>> rows;
    // Seventy rows are more than one page holds, so the page count is a real check.
    for (int r = 0; r < 70; ++r) rows.push_back({TextCell("Row " + std::to_string(r))});
    ShowRows(rows);
    const QString path = folder.filePath(QStringLiteral("page.pdf"));
    ASSERT_TRUE(frame->SaveAsPdf(path));
    int pages = 0;
    Render(&pages);
    EXPECT_GT(pages, 1);
    EXPECT_EQ(PdfPageCount(path), pages);
    // No file with ".part" added to the saved path may be left in the folder.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
    // The missing folders make the save fail, so SaveAsPdf returns false and a "Save Error" prompt
    // is recorded.
    EXPECT_FALSE(frame->SaveAsPdf(folder.filePath(QStringLiteral("missing/folder/page.pdf"))));
    ASSERT_FALSE(platform.prompts.prompts.empty());
    EXPECT_EQ(platform.prompts.prompts.back().caption, "Save Error");
}

TEST_F(GridPrintTest, ABandTallerThanAPageContinuesOnTheNextPages) {
    std::string tall;
    // Four hundred CRLF-separated lines give one band taller than a page.
    for (int line = 0; line < 400; ++line) tall += "Line " + std::to_string(line) + "\r\n";
    ShowRows({{TextCell("before")}, {TextCell(tall)}, {TextCell("after")}});
    int pages = 0;
    const GridPageReport report = Render(&pages);
    // The bounds are loose because the page count depends on the font's line height.
    EXPECT_GT(pages, 3);
    EXPECT_LT(pages, 20);
    // The "after" row must land on the last page, following the pieces of the tall band.
    EXPECT_EQ(report.PageOfRow(2), pages);
}

// Whatever room the text before leaves, a heading and the band under it share a page, and a
// title keeps its heading and that heading's text with it.
TEST_F(GridPrintTest, AHeadingIsNeverLeftAloneAtTheFootOfAPage) {
    const std::string fourLines = "One\r\ntwo\r\nthree\r\nfour";
    // Moving the title down one row at a time makes at least one of these cases put the heading
    // near the foot of a page.
    for (int before = 20; before <= 40; ++before) {
        SCOPED_TRACE(std::to_string(before) + " rows before");
        std::vector<std::vector<std::string>> rows(before, {TextCell("Text")});
        rows.push_back({TitleCell("Ann Lee")});
        rows.push_back({HeadingCell("English", {.level = 1})});
        rows.push_back({TextCell(fourLines, {.level = 2})});
        rows.push_back({HeadingCell("Maths", {.level = 1})});
        rows.push_back({TextCell(fourLines, {.level = 2})});
        ShowRows(rows);
        const GridPageReport report = Render();
        // The title is at index before, its heading at before+1 and that heading's text at
        // before+2.
        EXPECT_EQ(report.PageOfRow(before), report.PageOfRow(before + 2)) << "the title with its first text";
        EXPECT_EQ(report.PageOfRow(before + 3), report.PageOfRow(before + 4)) << "the heading with its text";
    }
}

TEST_F(GridPrintTest, ATextLeavesAGapBeforeTheNextHeadingButAHeadingNoneBeforeItsText) {
    ShowRows({{HeadingCell("English")}, {TextCell("Reads well.")}, {HeadingCell("Maths")}, {TextCell("Adds up.")},
              {LineTextCell("Absent on 4 September")}, {HeadingCell("Notes")}});
    const GridPageReport report = Render();
    // The step from the first heading to its text is the base band height, with no gap, because
    // the heading sits directly above its text.
    const double band = report.TopOfRow(1) - report.TopOfRow(0);
    EXPECT_DOUBLE_EQ(report.TopOfRow(0), 0);
    // Here 40 is the 4 mm gap added after a text band.
    EXPECT_DOUBLE_EQ(report.TopOfRow(2) - report.TopOfRow(1), band + 40) << "4 mm after a text";
    EXPECT_DOUBLE_EQ(report.TopOfRow(3) - report.TopOfRow(2), band);
    EXPECT_DOUBLE_EQ(report.TopOfRow(5) - report.TopOfRow(4), band + 40) << "after a line of text too";
}

TEST_F(GridPrintTest, ColumnHeadingsTurnOnPaperWhereTheirColumnsAreNarrow) {
    // The four wide columns take a quarter of the width each; the twenty narrow ones take a
    // twentieth each.
    const std::vector<std::pair<const char*, std::vector<double>>> cases = {{"wide", std::vector<double>(4, 0.25)},
                                                                          {"narrow", std::vector<double>(20, 0.05)}};
    for (const auto& [name, widths] : cases) {
        SCOPED_TRACE(name);
        frame->widths = widths;
        std::vector<std::string> headings;
        for (std::size_t i = 0; i < widths.size(); ++i)
            headings.push_back(AddColumnHeading(HeadingCell(i % 2 ? "Design & Technology" : "Art")));
        ShowRows({headings, std::vector<std::string>(widths.size(), TextCell("x"))});
        const GridPageReport report = Render();
        const double headingBand = report.TopOfRow(1);
        if (widths.size() > 4) EXPECT_GT(headingBand, 250) << "as long as the turned name";
        else EXPECT_LT(headingBand, 150) << "a line or two";
    }
    // The preview shows the narrow case, the last one laid out in the loop.
    frame->ShowPreview(true);
    frame->PreviewZoomToWidth();
    EXPECT_TRUE(window.grab().save(QStringLiteral(VANTARO_BINARY_DIR "/grid-headings-preview.png")));
}

TEST_F(GridPrintTest, ThePreviewWarnsOnceWhenThePageIsTooWide) {
    // Two columns of 0.7 each are wider than the page, which is what triggers the warning.
    frame->widths = {0.7, 0.7};
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < 80; ++r) rows.push_back({TextCell("left"), TextCell("right")});
    ShowRows(rows);
    const auto warnings = [this] {
        return std::count_if(platform.prompts.prompts.begin(), platform.prompts.prompts.end(),
                             [](const auto& p) { return p.caption == "Form Too Wide For Printer"; });
    };
    frame->ShowPreview(true);
    EXPECT_TRUE(frame->IsPreviewShowing());
    EXPECT_FALSE(frame->Grid().isVisible());
    EXPECT_EQ(warnings(), 1);
    const int portraitPages = frame->PreviewPageCount();
    // Switching orientation inside the same preview must not warn a second time.
    frame->SetLandscape(true);
    EXPECT_EQ(warnings(), 1) << "once per preview";
    EXPECT_GT(frame->PreviewPageCount(), portraitPages) << "landscape pages hold fewer rows";
    frame->PreviewLastPage();
    EXPECT_EQ(frame->PreviewCurrentPage(), frame->PreviewPageCount());
    frame->PreviewPriorPage();
    EXPECT_EQ(frame->PreviewCurrentPage(), frame->PreviewPageCount() - 1);
    frame->PreviewFirstPage();
    EXPECT_EQ(frame->PreviewCurrentPage(), 1);
    frame->SetLandscape(false);
    EXPECT_EQ(frame->PreviewPageCount(), portraitPages);
    // Cell takes the column first here: (1, 79) is the right cell of the last row.
    EXPECT_EQ(frame->Cell(1, 79), TextCell("right")) << "the page itself is unchanged";
    frame->ShowPreview(false);
    EXPECT_TRUE(frame->Grid().isVisible());
    // Closing the preview and showing it again counts as a new preview, so it warns again.
    frame->ShowPreview(true);
    EXPECT_EQ(warnings(), 2) << "again at the next preview";
}

TEST_F(GridPrintTest, TheReportTitleIsTheTitleSetElseThePagesKind) {
    // With no title set, the report title falls back to the page kind's name.
    EXPECT_EQ(frame->ReportTitle().toStdString(), "Grid Ancestor");
    frame->SetPrintTitle(QStringLiteral("Annual Reports"));
    EXPECT_EQ(frame->ReportTitle().toStdString(), "Annual Reports");
}

}  // namespace
}  // namespace vantaro::test

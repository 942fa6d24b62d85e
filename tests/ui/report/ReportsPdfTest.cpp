// Reports printed each pupil from a new page, and "Save All Reports as PDF" from the report
// window and from the report organiser.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "domain/Assessments.h"
#include "domain/People.h"
#include "routines/DateTime.h"
#include "routines/Platform.h"
#include "factory/SafeFileReplace.h"
#include "grid/GridPageReport.h"
#include "grid/markup/CellChart.h"
#include "support/TempDir.h"
#include "ui/PdfPages.h"
#include "ui/plan/PlanWindowTestSupport.h"
#include "ui/windows/ScriptedDialogs.h"
#include "windows/FileDialogs.h"
#include "windows/main/TFormMain.h"
#include "windows/report/TFormReportData.h"
#include "windows/report/ReportsPdf.h"
#include "windows/report/TFrameReportGrid.h"

namespace vantaro::test {
namespace {

class ReportsPdfTest : public ControllerTest {
protected:
    ReportsPdfTest() {
        factory.SetDeletedCountsAsHidden(true);
        factory.Settings().AnnualReportFullTitle = false;
        main.widget.setGeometry(40, 40, 1000, 640);
        main.widget.show();
        // A report long enough to run over a page: its pupil takes two pages, the others one each.
        std::string longReport;
        for (int line = 0; line < 70; ++line) longReport += "Anna reads widely and writes with care.\r\n";
        plans.Anna()->SetAttributeValue("SUBJECT_REPORT", longReport);
        plans.Ben()->SetAttributeValue("SUBJECT_REPORT", "Ben works well.");
    }
    ~ReportsPdfTest() override {
        if (window) window->CloseWithoutAsking();
    }
    std::vector<CStored*> Pupils() const {
        std::vector<CStored*> pupils;
        for (CAssessment* assessment : plans.assessments) pupils.push_back(assessment->GetRelation("PUPIL"));
        return pupils;
    }

    FakeMain main;
    PlanFixture plans{*year};
    QPointer<TFormReportData> window;
    TempDir folder;
};

TEST_F(ReportsPdfTest, EachPupilsReportStartsANewPageAndALongReportStartsUnderItsHeading) {
    TFrameReportGrid page;
    page.SetObjectList(Pupils());
    page.SetPagePerTitle(true);
    page.Refresh(0);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((folder.path() / "page.pdf").string()));
    GridPageReport report(page);
    EXPECT_EQ(report.Render(printer), 4);
    std::vector<int> titlePages;
    for (int row = 0; row < page.Grid().RowCount(); ++row)
        if (CellValue(page.Cell(0, row), cell::kStyle) == "TITLE") titlePages.push_back(report.PageOfRow(row));
    EXPECT_EQ(titlePages, (std::vector{1, 2, 4})) << "Carl; Anna, her long report begun under its heading, over two pages; Ben";
}

// As a parent receives them: a pupil with no report text is left out, and the teacher told;
// every page names the school with its contact details, the pupil's form and the date, and at
// its foot the pupil and "page 2 of 3", so pages that come apart cannot reach the wrong family.
TEST_F(ReportsPdfTest, EveryPageSaysWhoseReportItIsAndBlankReportsAreLeftOut) {
    year->SetAttributeValue("SCHOOL_NAME", "Hill School");
    year->SetAttributeValue("SCHOOL_CONTACT_DETAILS", "1 Hill Road, Leeds. 0113 496 0000");
    CForm* form = year->NewForm();
    form->SetAttributeValue("DESCRIPTION", "Year 7");
    auto* ben = static_cast<CPupil*>(plans.Ben()->GetRelation("PUPIL"));
    ben->SetAttributeValue("FIRST_NAME", "&#321;ukasz");
    ben->SetRelation("FORM", form);
    window = TFormReportData::Open(main, Pupils());
    window->show();
    QApplication::processEvents();
    main.pdfFile = QString::fromStdString((folder.path() / "reports.pdf").string());
    window->RunAction(window->FindAction("ACTIONSAVEALLREPORTSPDF"));
    ASSERT_FALSE(platform.prompts.prompts.empty());
    EXPECT_EQ(platform.prompts.prompts.back().caption, "Pupils Left Out");
    EXPECT_NE(platform.prompts.prompts.back().text.find("1 pupil has no report text"), std::string::npos);
    EXPECT_NE(platform.prompts.prompts.back().text.find("Carl Carl"), std::string::npos);

    // Kept beside the build to be looked at.
    QFile::remove(QStringLiteral(VANTARO_BINARY_DIR "/reports-for-parents.pdf"));
    QFile::copy(main.pdfFile, QStringLiteral(VANTARO_BINARY_DIR "/reports-for-parents.pdf"));
    const QStringList pages = PdfPageTexts(main.pdfFile);
    if (pages.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) reads the pages";
    ASSERT_EQ(pages.size(), 3) << "Anna's two pages and \u0141ukasz's one; none for Carl";
    const QString today = QString::fromLatin1(FormatDateTime(Platform::CurrentLocale().longDateFormat,
                                                             DateOf(Platform::CurrentClock().Now()), Platform::CurrentLocale()));
    const QString anna = QString::fromStdString(plans.Anna()->GetRelation("PUPIL")->DisplayText());
    const struct {
        QString name;
        QString foot;
    } expected[] = {{anna, QStringLiteral("page 1 of 2")},
                    {anna, QStringLiteral("page 2 of 2")},
                    {QStringLiteral("\u0141ukasz Ben"), QStringLiteral("page 1 of 1")}};
    for (qsizetype i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i].toStdString());
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Hill School")));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("1 Hill Road, Leeds")));
        EXPECT_TRUE(pages[i].contains(today));
        EXPECT_TRUE(pages[i].contains(expected[i].name + QStringLiteral(" - ") + expected[i].foot));
    }
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Year 7"))) << "the pupil's form";
}

TEST_F(ReportsPdfTest, TheWindowSavesEveryReportItShowsToOneFileOnlyWhenAFileIsChosen) {
    window = TFormReportData::Open(main, Pupils());
    window->show();
    QApplication::processEvents();
    QAction* save = window->FindAction("ACTIONSAVEALLREPORTSPDF");
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(window->FileMenu().actions().contains(save));

    window->RunAction(save);  // the file dialog is cancelled
    EXPECT_EQ(main.offeredPdfName, QStringLiteral("Pupil Reports.pdf"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    const std::filesystem::path file = folder.path() / "reports.pdf";
    main.pdfFile = QString::fromStdString(file.string());
    window->RunAction(save);
    EXPECT_EQ(PdfPageCount(main.pdfFile), 3) << "Carl's report is empty";
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
    EXPECT_TRUE(window->ReportGrid().isVisible()) << "the window's own page is not the one printed";
    // Kept beside the build to be looked at.
    QFile::remove(QStringLiteral(VANTARO_BINARY_DIR "/reports.pdf"));
    QFile::copy(main.pdfFile, QStringLiteral(VANTARO_BINARY_DIR "/reports.pdf"));
}

// A PDF that replaces an earlier one is put in place whole or not at all: a failure at any step
// leaves the earlier file as it was, says so, and leaves nothing else behind.
TEST_F(ReportsPdfTest, ReplacingAPdfThatFailsLeavesTheEarlierFileWhole) {
    window = TFormReportData::Open(main, Pupils());
    window->show();
    const std::filesystem::path file = folder.path() / "reports.pdf";
    WriteFileBytes(file, "an earlier file");
    main.pdfFile = QString::fromStdString(file.string());
    for (const SaveStep failing : {SaveStep::WriteTemporary, SaveStep::ReplaceTarget}) {
        SCOPED_TRACE(static_cast<int>(failing));
        const ScopedSaveStepHook hook([failing](SaveStep step) {
            if (step == failing) throw EInOutError("the disk is full");
        });
        platform.prompts.prompts.clear();
        window->RunAction(window->FindAction("ACTIONSAVEALLREPORTSPDF"));
        EXPECT_EQ(ReadFileBytes(file), "an earlier file");
        ASSERT_FALSE(platform.prompts.prompts.empty());
        EXPECT_EQ(platform.prompts.prompts.back().caption, "Save Error");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "nothing left behind";
    }
    window->RunAction(window->FindAction("ACTIONSAVEALLREPORTSPDF"));
    EXPECT_EQ(PdfPageCount(main.pdfFile), 3) << "replaced once nothing fails";
}

// Files the PDF writer renders in the temporary folder before one is put in place.
int RenderedFiles() { return QDir::temp().entryList({QStringLiteral("vantaro-*.pdf")}, QDir::Files).size(); }

// The reports are written behind a progress window that names the work. Cancel stops the work
// before the file is touched: no new file is made, an earlier one stays as it was, nothing
// rendered is left behind, and stopping is no error to report.
TEST_F(ReportsPdfTest, SavingShowsItsProgressAndCancelLeavesNoFile) {
    window = TFormReportData::Open(main, Pupils());
    window->show();
    QApplication::processEvents();
    const std::filesystem::path file = folder.path() / "reports.pdf";
    main.pdfFile = QString::fromStdString(file.string());
    // A temporary folder of the test's own: other tests running at once render there too.
    const TempDir temporary;
    const QByteArray systemTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(temporary.path().string()));
    const int rendered = RenderedFiles();
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "over an earlier file" : "a new file");
        if (earlier) WriteFileBytes(file, "an earlier file");
        bool shown = false;
        WhenProgress([&](TFormProgress& progress) {
            shown = true;
            EXPECT_TRUE(progress.isVisible());
            EXPECT_EQ(progress.LabelCaption().text(), QStringLiteral("Saving All Reports as PDF"));
            ASSERT_NE(progress.ButtonCancel(), nullptr);
            EXPECT_TRUE(progress.grab().toImage().save(QStringLiteral(VANTARO_BINARY_DIR "/progress-reports.png")));
            QTest::mouseClick(progress.ButtonCancel(), Qt::LeftButton);
        });
        platform.prompts.prompts.clear();
        window->RunAction(window->FindAction("ACTIONSAVEALLREPORTSPDF"));
        EXPECT_TRUE(shown);
        EXPECT_TRUE(platform.prompts.prompts.empty()) << platform.prompts.prompts.front().caption;
        if (earlier) EXPECT_EQ(ReadFileBytes(file), "an earlier file");
        else EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), earlier ? 1 : 0);
        EXPECT_EQ(RenderedFiles(), rendered);
    }
    window->RunAction(window->FindAction("ACTIONSAVEALLREPORTSPDF"));
    EXPECT_EQ(PdfPageCount(main.pdfFile), 3) << "written whole when nothing stops it";
    if (systemTemporary.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", systemTemporary);
}

// The program's own file dialog has closed when the work begins: the progress window stands
// alone over the organiser.
TEST_F(ReportsPdfTest, TheFileDialogHasGoneWhenTheProgressShows) {
    CRovanFactory scratch;
    QtFileDialogs dialogs;
    TFormMain organisers(factory, scratch, dialogs);
    CFactory::SetMainFactory(&factory);
    organisers.ActionFileDisplayFactoryExecute();
    organisers.show();
    const QString file = QString::fromStdString((folder.path() / "all.pdf").string());
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the file is asked for";
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();  // as Save does
    });
    bool shown = false;
    WhenProgress([&](TFormProgress& progress) {
        shown = true;
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<QFileDialog*>(widget) && widget->isVisible()) << "the file dialog is gone";
        EXPECT_TRUE(progress.isVisible());
    });
    organisers.RunAction(organisers.FindAction("ACTIONSAVEALLREPORTSPDF"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(PdfPageCount(file), 3);
}

TEST_F(ReportsPdfTest, TheOrganiserSavesTheReportsOfTheShownPupilsOnly) {
    CForm* hidden = year->NewForm();
    hidden->SetAttributeValue("DESCRIPTION", "Year 9");
    Pupils().back()->SetRelation("FORM", hidden);
    factory.SetHiddenIDs(std::to_string(hidden->ID()));
    CRovanFactory scratch;
    ScriptedDialogs dialogs;
    TFormMain organisers(factory, scratch, dialogs);
    CFactory::SetMainFactory(&factory);
    organisers.ActionFileDisplayFactoryExecute();

    dialogs.save = QString::fromStdString((folder.path() / "all.pdf").string());
    organisers.RunAction(organisers.FindAction("ACTIONSAVEALLREPORTSPDF"));
    EXPECT_TRUE(dialogs.initialName.endsWith(QStringLiteral("Reports.pdf"))) << dialogs.initialName.toStdString();
    EXPECT_EQ(PdfPageCount(dialogs.save), 2) << "Anna (Carl's report is empty), not Ben in the hidden form";

    for (CStored* pupil : Pupils()) pupil->SetRelation("FORM", hidden);
    organisers.RunAction(organisers.FindAction("ACTIONSAVEALLREPORTSPDF"));
    EXPECT_EQ(platform.prompts.prompts.back().caption, "Missing Pupils");
    EXPECT_EQ(dialogs.saves, 1) << "no file is asked for when there is nothing to save";
}

}  // namespace
}  // namespace vantaro::test

namespace vantaro::test {
namespace {

// With the option on, each subject's report is followed by the pupil's flight paths in it, on
// screen and in the PDF alike; by default there are none.
TEST_F(ReportsPdfTest, FlightPathsFollowEachSubjectsReportWhenChosen) {
    CAttainmentTarget* target = plans.Anna()->NewAttainmentTarget();
    target->SetAttributeValue("INITIAL_GRADING", "3A");
    target->SetAttributeValue("TARGET_GRADING", "4B");
    target->SetAttributeValue("FINAL_GRADING", "4C");
    const std::vector<CStored*> anna{plans.Anna()->GetRelation("PUPIL")};
    const auto charts = [&] {
        TFrameReportGrid page;
        page.SetObjectList(anna);
        page.Refresh(0);
        std::vector<Chart> found;
        for (int row = 0; row < page.Grid().RowCount(); ++row)
            if (const std::optional<Chart> chart = ReadChart(page.Cell(0, row))) found.push_back(*chart);
        return found;
    };
    EXPECT_TRUE(charts().empty()) << "off by default";
    factory.Settings().AnnualReportFlightPaths = true;
    const std::vector<Chart> shown = charts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(ChartDescription(shown[0]).find("initial 3A, target 4B, final 4C, target not met"), std::string::npos)
        << ChartDescription(shown[0]);

    const QString pdf = QString::fromStdString((folder / "Anna.pdf").string());
    ASSERT_TRUE(WriteReportsPdf(anna, pdf));
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) return;
    // The page with the flight path, after the long report, as a parent sees it, to be looked at.
    QProcess::execute(tool, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("2"),
                             QStringLiteral("-singlefile"), pdf,
                             QStringLiteral(VANTARO_BINARY_DIR "/report-flight-paths")});
    EXPECT_TRUE(QFile::exists(QStringLiteral(VANTARO_BINARY_DIR "/report-flight-paths.png")));
}

}  // namespace
}  // namespace vantaro::test

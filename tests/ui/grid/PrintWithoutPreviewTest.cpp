// Printing straight from a window with its Print command, without a preview: the print dialog,
// the too-wide warning and a print that does not start.

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "grid/markup/CellMarkup.h"
#include "support/TempDir.h"
#include "ui/PdfPages.h"
#include "ui/controllers/ControllerTestSupport.h"

namespace vantaro::test {
namespace {

// A page of rows across columns whose shares a test sets.
class ColumnsPage : public TFrameGridAncestor {
public:
    using TFrameGridAncestor::TFrameGridAncestor;
    // Columns past the end of widths report a width of 0, so only the shares a test lists count
    // towards the page's width.
    double ColumnWidth(int column) override { return column < static_cast<int>(widths.size()) ? widths[column] : 0; }
    void BuildPage() override {
        BeginPage(static_cast<int>(widths.size()), 1);
        // Forty rows of the same text, which the tests below expect to print on two pages; NextRow
        // runs only before the second and later rows, so no empty row leads the page.
        for (int row = 0; row < 40; ++row) {
            if (row > 0) NextRow();
            for (int column = 0; column < static_cast<int>(widths.size()); ++column) SetRowCell(column, TextCell("Text"));
        }
        EndPage(0, 0);
    }
    std::vector<double> widths;
};

class PrintWindow : public TFormControlerAncestor {
public:
    PrintWindow() : TFormControlerAncestor("TFormPrintTest", QSize(500, 400)) {
        page = new ColumnsPage(this);
        setCentralWidget(page);
        // The page is both the central widget and the current view; Ctrl+P in the tests prints
        // this page.
        SetCurrentView(page);
    }
    // Created with the window as its parent; the tests reach the page through this pointer to set
    // its widths and refresh it.
    ColumnsPage* page;
};

class PrintWithoutPreviewTest : public ControllerTest {
protected:
    // Shown at once so that each test can activate the window and send it keys.
    PrintWithoutPreviewTest() { printWindow.show(); }
    // Presses Ctrl+P and prints to the file in the print dialog; then runs `afterAccept`, before
    // the window goes on printing.
    void PrintWithCtrlP(const QString& file, std::function<void(QPrintDialog&)> afterAccept = {}) {
        // Key clicks only reach an active window, hence the wait; the ASSERT ends the helper if
        // the window never becomes active.
        printWindow.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&printWindow));
        bool dialogShown = false;
        // Set up before the key press, since the key press is what opens the dialog; the flag
        // records that a modal appeared at all.
        WhenModal([&](QWidget& modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            dialogShown = true;
            // The file field is found by its object name; if the dialog has none, the ASSERT
            // leaves the handler before anything is typed or clicked.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(name, nullptr);
            name->setText(file);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            if (afterAccept) afterAccept(*dialog);
        });
        QTest::keyClick(&printWindow, Qt::Key_P, Qt::ControlModifier);
        // False here means Ctrl+P opened no dialog.
        EXPECT_TRUE(dialogShown);
    }
    // Prompts build up over a test, so callers compare counts taken before and after an action.
    long Prompts(const char* caption) const {
        return std::count_if(platform.prompts.prompts.begin(), platform.prompts.prompts.end(),
                             [caption](const auto& prompt) { return prompt.caption == caption; });
    }
    QString Path(const char* name) const { return QString::fromStdString((folder.path() / name).string()); }

    PrintWindow printWindow;
    TempDir folder;
};

TEST_F(PrintWithoutPreviewTest, APageTooWideForThePaperIsPrintedAfterOneWarning) {
    // Each case pairs column shares with the warnings expected: 0.5 + 0.5 = 1.0 fits the paper
    // with none, 0.7 + 0.7 = 1.4 is too wide and gives one.
    const std::vector<std::pair<std::vector<double>, long>> cases = {{{0.5, 0.5}, 0}, {{0.7, 0.7}, 1}};
    for (const auto& [widths, warnings] : cases) {
        // Traces the total share, widths.size() × widths[0]: 2 × 0.5 = 1.0 or 2 × 0.7 = 1.4.
        SCOPED_TRACE(widths.size() * widths[0]);
        printWindow.page->widths = widths;
        // Rebuilds the page so the new widths take effect before printing.
        printWindow.page->Refresh(0);
        // A separate file per case keeps the page counts of the two prints apart.
        const QString file = Path(warnings ? "wide.pdf" : "fits.pdf");
        const long before = Prompts("Form Too Wide For Printer");
        PrintWithCtrlP(file);
        EXPECT_EQ(Prompts("Form Too Wide For Printer") - before, warnings);
        EXPECT_EQ(PdfPageCount(file), 2) << "printed all the same";
    }
    // Neither print, the too-wide one included, may end in an error.
    EXPECT_EQ(Prompts("Print Error"), 0);
}

TEST_F(PrintWithoutPreviewTest, APrintThatDoesNotStartSaysSo) {
    printWindow.page->widths = {1.0};
    printWindow.page->Refresh(0);
    // A plain file named "not a folder" makes any path below it impossible to create.
    QFile blocker(Path("not a folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unwritable = Path("not a folder") + QStringLiteral("/page.pdf");
    // The file is chosen where it can be written; by the time printing starts it cannot.
    PrintWithCtrlP(Path("page.pdf"), [&](QPrintDialog& dialog) { dialog.printer()->setOutputFileName(unwritable); });
    // Exactly one error; its message is then read from the last prompt recorded.
    ASSERT_EQ(Prompts("Print Error"), 1);
    EXPECT_EQ(platform.prompts.prompts.back().text,
              "The page could not be printed to " + unwritable.toStdString() + ": the file could not be written.");
}

}  // namespace
}  // namespace vantaro::test

// The grid frame's preview, printing and PDF output, all through one report renderer.

#include <QDir>
#include <QFile>
#include <QLayout>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryFile>
#include <QWindow>

#include "factory/CFactory.h"
#include "factory/CStored.h"
#include "factory/SafeFileReplace.h"
#include "grid/CellText.h"
#include "grid/GridController.h"
#include "grid/GridErrors.h"
#include "grid/GridPageReport.h"
#include "grid/LocalPath.h"
#include "grid/TFrameGridAncestor.h"
#include "routines/TextBasics.h"
#include "routines/Words.h"

namespace vantaro {
namespace {

// The same margin is used on all four sides of every page, in millimetres as SetUpPage declares
// them.
constexpr double kMarginMillimetres = 12.7;

// Every page is set up as A4, turned by the landscape flag, so rendering, width measuring and the
// preview all lay out against the same page; each of them calls this just before it uses the
// printer.
void SetUpPage(QPrinter& printer, bool landscape) {
    const QMarginsF margins(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                                      QPageLayout::Millimeter));
}

// Only a warning: the callers go on to print or render the page as it is.
void WarnTooWide() {
    Platform::Prompts().Ask("Form Too Wide For Printer",
                            "The page is too wide to fit on the printer, please reduce the number of "
                            "columns to ensure they all print.",
                            MessageButtons::Close);
}

// Where a print went that did not start: the file it was to write, or the printer.
void TellPrintDidNotStart(const QPrinter& printer) {
    // An empty output file name means the print was going to a printer rather than to a file,
    // which chooses the wording of the message.
    const QString file = printer.outputFileName();
    const std::string text =
        file.isEmpty() ? "The page could not be printed: the printer " + ToStoredText(printer.printerName()) +
                             " did not start. Check that it is on and ready, then print again."
                       : "The page could not be printed to " + ToStoredText(QDir::toNativeSeparators(file)) +
                             ": the file could not be written.";
    Platform::Prompts().Ask("Print Error", text, MessageButtons::Close);
}

}  // namespace

// The tutor, school and year: "TUTOR_NAME, SCHOOL_NAME year", leaving out what is empty.
std::string TFrameGridAncestor::PrintHeaderText() const {
    // A missing factory or root year gives an empty header.
    const CFactory* factory = Factory();
    const CStored* year = factory ? factory->Root() : nullptr;
    if (!year) return {};
    std::string text;
    const std::string tutor = year->GetAttributeText("TUTOR_NAME");
    // For example, tutor "T", school "S" and name "Y" give "T," then "T, S" then "T, S Y"; with no
    // tutor the leading space is trimmed, so the result is "S Y". A tutor alone keeps the trailing
    // comma: "T,".
    if (!tutor.empty()) text = tutor + ",";
    const std::string school = year->GetAttributeText("SCHOOL_NAME");
    if (!school.empty()) text = Trim(text + " " + school);
    const std::string name = year->DisplayText();
    if (!name.empty()) text = Trim(text + " " + name);
    return text;
}

QPrinter& TFrameGridAncestor::Printer() {
    // Made once, on first use, and kept for the frame's life; the dialog and the preview widget
    // share it, so settings chosen in one carry to the other.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

QString TFrameGridAncestor::ReportTitle() const {
    if (!printTitle_.isEmpty()) return printTitle_;
    if (Controller()) {
        const std::string title = Controller()->PrintTitle();
        if (!title.empty()) return FromStoredText(title);
    }
    // For a class such as "vantaro::TFramePlanningOverviewGrid", the text after the last colon is
    // "TFramePlanningOverviewGrid"; chopping the trailing "Grid" leaves "TFramePlanningOverview",
    // and mid(5) passes "ePlanningOverview" on to ClassWords.
    QString name = QString::fromLatin1(metaObject()->className());
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    if (name.endsWith(QStringLiteral("Grid"))) name.chop(4);
    // "TFramePlanningOverview": the words after "TFram", whose first letter ClassWords drops.
    return QString::fromLatin1(ClassWords(name.mid(5).toLatin1().toStdString()));
}

int TFrameGridAncestor::PrintTo(QPrinter& printer, WorkProgress* progress) {
    // Ending the edit first commits any typed text, so the printed page shows it.
    EndEdit();
    SetUpPage(printer, landscape_);
    printer.setDocName(ReportTitle());
    GridPageReport report(*this);
    // The return value is -1 when the progress stopped the render, otherwise the page count;
    // PrintPage takes 0 pages to mean the print never started.
    const int pages = report.Render(printer, progress);
    return report.Stopped() ? -1 : pages;
}

void TFrameGridAncestor::PrintPage() {
    ReportErrors([this] {
        QPrinter& printer = Printer();
        SetUpPage(printer, landscape_);
        // Not the frame's child, only kept above its window: the window may be closed while the
        // dialog shows.
        QPrintDialog dialog(&printer);
        dialog.setWindowTitle(QStringLiteral("Print ") + ReportTitle());
        // winId creates the native window, so windowHandle returns a window whose transient parent
        // can be set before exec.
        dialog.winId();
        if (QWindow* handle = dialog.windowHandle()) handle->setTransientParent(window()->windowHandle());
        if (dialog.exec() != QDialog::Accepted) return;
        // The paper the dialog chose, set up as PrintTo sets it, is the one measured.
        SetUpPage(printer, landscape_);
        // Too wide only warns; the page is still printed, with columns that do not fit.
        if (GridPageReport(*this).IsTooWide(printer)) WarnTooWide();
        if (PrintTo(printer) == 0) TellPrintDidNotStart(printer);
    });
}

// The PDF is rendered to a private file, then put in place as a data store is (a file beside the
// target, synced, read back, renamed over it), so a failure at any point leaves the file that
// was there whole.
bool TFrameGridAncestor::SaveAsPdf(const QString& path, WorkProgress* progress) {
    // Stays false on a stopped render, an empty or unreadable render, or a failed replace; every
    // case except a stop shows the save error below.
    bool saved = false;
    ReportErrors([&] {
        QTemporaryFile rendered(QDir::temp().filePath(QStringLiteral("vantaro-XXXXXX.pdf")));
        QByteArray pdf;
        if (rendered.open()) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(rendered.fileName());
            QFile output(rendered.fileName());
            const int pages = PrintTo(printer, progress);
            if (pages < 0) return;  // stopped: the rendered file goes with `rendered`
            // Zero pages, or a rendered file that cannot be read, leaves pdf empty, so nothing is
            // replaced.
            if (pages > 0 && output.open(QIODevice::ReadOnly)) pdf = output.readAll();
        }
        if (!pdf.isEmpty()) {
            try {
                const std::string_view content(pdf.constData(), static_cast<std::size_t>(pdf.size()));
                // The callback reads the written file back and compares it byte for byte with the
                // rendered PDF; throwing from it ends the replacement before the target is
                // touched.
                ReplaceFileSafely(ToLocalPath(path), content, {}, [&](const std::string& written) {
                    QFile file(FromLocalPath(written));
                    if (!file.open(QIODevice::ReadOnly) || file.readAll() != pdf)
                        throw EInOutError("the PDF file does not read back as it was written");
                });
                saved = true;
            } catch (const ESaveStepFailed&) {
            }
        }
        if (!saved) {
            Platform::Prompts().Ask("Save Error",
                                    "The page could not be saved as " + ToStoredText(QDir::toNativeSeparators(path)) + ".",
                                    MessageButtons::Close);
        }
    });
    return saved;
}

// Run each time the preview widget asks to repaint; the too-wide warning shows at most once for
// each time the preview is shown, as ShowPreview clears the flag.
void TFrameGridAncestor::PreparePreview(QPrinter* printer) {
    ReportErrors([&] {
        GridPageReport report(*this);
        SetUpPage(*printer, landscape_);
        if (!tooWideWarned_ && report.IsTooWide(*printer)) {
            tooWideWarned_ = true;
            WarnTooWide();
        }
        report.Render(*printer);
    });
}

// The grid and the preview take turns in the frame's layout: one is hidden while the other shows.
// The preview widget is made on the first showing, as the frame's child, and drawn through the
// shared printer.
void TFrameGridAncestor::ShowPreview(bool on) {
    if (!on) {
        if (preview_) preview_->hide();
        grid_->show();
        return;
    }
    EndEdit();
    tooWideWarned_ = false;
    if (!preview_) {
        preview_ = new QPrintPreviewWidget(&Printer(), this);
        preview_->setObjectName(QStringLiteral("ReportPreview"));
        layout()->addWidget(preview_);
        connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) { PreparePreview(printer); });
    }
    // The page is set up before updatePreview, so the first paint uses the current orientation.
    SetUpPage(Printer(), landscape_);
    grid_->hide();
    preview_->show();
    preview_->updatePreview();
}

bool TFrameGridAncestor::IsPreviewShowing() const { return preview_ && preview_->isVisible(); }

void TFrameGridAncestor::SetLandscape(bool on) {
    // The flag is always kept; a hidden preview is not redrawn, because the next print or preview
    // reads landscape_ again through SetUpPage.
    landscape_ = on;
    if (!IsPreviewShowing()) return;
    preview_->setOrientation(on ? QPageLayout::Landscape : QPageLayout::Portrait);
    preview_->updatePreview();
}

// Page numbers count from 1. These do nothing until the preview has been shown once.
void TFrameGridAncestor::PreviewFirstPage() {
    if (preview_) preview_->setCurrentPage(1);
}
void TFrameGridAncestor::PreviewLastPage() {
    if (preview_) preview_->setCurrentPage(preview_->pageCount());
}
void TFrameGridAncestor::PreviewNextPage() {
    if (preview_) preview_->setCurrentPage(preview_->currentPage() + 1);
}
void TFrameGridAncestor::PreviewPriorPage() {
    if (preview_) preview_->setCurrentPage(preview_->currentPage() - 1);
}
void TFrameGridAncestor::PreviewZoomToWidth() {
    if (preview_) preview_->fitToWidth();
}
void TFrameGridAncestor::PreviewZoomToFit() {
    if (preview_) preview_->fitInView();
}
// Both give 0 before any preview exists.
int TFrameGridAncestor::PreviewPageCount() const { return preview_ ? preview_->pageCount() : 0; }
int TFrameGridAncestor::PreviewCurrentPage() const { return preview_ ? preview_->currentPage() : 0; }

}  // namespace vantaro

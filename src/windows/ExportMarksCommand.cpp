/*
 * Runs Export Marks from a data window. It builds a file name from the year and asks for the file
 * with the workbook or CSV filters. It adds an extension when none was typed, then exports behind
 * a progress window and turns any failure into a message.
 */
#include "windows/ExportMarksCommand.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "controllers/data/MainWindowCommands.h"
#include "controllers/progress/TFormProgress.h"
#include "domain/Periods.h"
#include "export/MarksExport.h"
#include "grid/CellText.h"
#include "grid/LocalPath.h"
#include "routines/Errors.h"
#include "routines/Platform.h"

namespace vantaro {
namespace {

const QString kWorkbookFilter = QStringLiteral("Excel Workbook (*.xlsx)");
const QString kCsvFilter = QStringLiteral("CSV, Comma Separated Values (*.csv)");

// A name typed without an extension takes the workbook's (or CSV's where no workbook is made).
QString WithMarksExtension(const QString& path) {
    // A path whose extension MarksFormatOf knows keeps it; any other extension, or none, gets the
    // one this build prefers.
    if (MarksFormatOf(ToLocalPath(path))) return path;
    return path + (CanWriteXlsx() ? QStringLiteral(".xlsx") : QStringLiteral(".csv"));
}

}  // namespace

// Qt separates a dialog's filters with ";;".
QString MarksFileFilters() { return CanWriteXlsx() ? kWorkbookFilter + QStringLiteral(";;") + kCsvFilter : kCsvFilter; }

bool ExportMarksCommand(MainWindowCommands& main, const CYear& year, const MarksChoice& choice, QWidget* owner) {
    QString name = FromStoredText(year.DisplayText() + " Marks").trimmed();
    // Path separators and the drive colon become dashes, so a year shown as "2024/25" gives
    // "2024-25 Marks".
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')}) name.replace(separator, QLatin1Char('-'));
    // A year not yet dated is "<New Year>": no file name may hold those marks.
    name.remove(QRegularExpression(QStringLiteral("[<>\"|?*]"))).replace(QStringLiteral("  "), QStringLiteral(" "));
    name = name.trimmed();
    const QString chosen = main.ChooseMarksFile(name + (CanWriteXlsx() ? QStringLiteral(".xlsx") : QStringLiteral(".csv")),
                                                MarksFileFilters());
    // An empty answer means the user cancelled the dialog.
    if (chosen.isEmpty()) return false;
    const QString path = WithMarksExtension(chosen);
    TFormProgress progress("Exporting Marks", true, owner);
    try {
        return ExportMarks(year, ToLocalPath(path), choice, &progress);
    } catch (const std::exception& error) {
        // The progress window is hidden first, so it does not stay up while the message waits.
        progress.hide();
        Platform::Prompts().Ask("Export Error", "The marks could not be exported to " + ToStoredText(path) + ": " + error.what(),
                                MessageButtons::Close);
        return false;
    }
}

}  // namespace vantaro

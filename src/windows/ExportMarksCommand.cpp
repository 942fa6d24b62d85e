#include "windows/ExportMarksCommand.h"

#include <QFileInfo>

#include "controllers/data/MainWindowCommands.h"
#include "controllers/progress/TFormProgress.h"
#include "domain/Periods.h"
#include "export/MarksExport.h"
#include "grid/LocalPath.h"
#include "routines/Errors.h"
#include "routines/Platform.h"

namespace vantaro {
namespace {

const QString kWorkbookFilter = QStringLiteral("Excel Workbook (*.xlsx)");
const QString kCsvFilter = QStringLiteral("CSV, Comma Separated Values (*.csv)");

// A name typed without an extension takes the workbook's (or CSV's where no workbook is made).
QString WithMarksExtension(const QString& path) {
    if (MarksFormatOf(ToLocalPath(path))) return path;
    return path + (CanWriteXlsx() ? QStringLiteral(".xlsx") : QStringLiteral(".csv"));
}

}  // namespace

QString MarksFileFilters() { return CanWriteXlsx() ? kWorkbookFilter + QStringLiteral(";;") + kCsvFilter : kCsvFilter; }

bool ExportMarksCommand(MainWindowCommands& main, const CYear& year, const MarksChoice& choice, QWidget* owner) {
    QString name = QString::fromLatin1(year.DisplayText() + " Marks").trimmed();
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')}) name.replace(separator, QLatin1Char('-'));
    const QString chosen = main.ChooseMarksFile(name + (CanWriteXlsx() ? QStringLiteral(".xlsx") : QStringLiteral(".csv")),
                                                MarksFileFilters());
    if (chosen.isEmpty()) return false;
    const QString path = WithMarksExtension(chosen);
    TFormProgress progress("Exporting Marks", true, owner);
    try {
        return ExportMarks(year, ToLocalPath(path), choice, &progress);
    } catch (const std::exception& error) {
        progress.hide();
        Platform::Prompts().Ask("Export Error", "The marks could not be exported to " + path.toLatin1().toStdString() + ": " + error.what(),
                                MessageButtons::Close);
        return false;
    }
}

}  // namespace vantaro

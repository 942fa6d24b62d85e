#include "windows/report/ReportsPdf.h"

#include <QApplication>

#include "controllers/data/MainWindowCommands.h"
#include "controllers/progress/TFormProgress.h"
#include "domain/People.h"
#include "routines/Platform.h"
#include "windows/report/TFrameReportGrid.h"

namespace vantaro {

bool WriteReportsPdf(const std::vector<CStored*>& pupils, const QString& path, WorkProgress* progress,
                     const QString& title) {
    // A page of its own, never shown, so an open report window keeps its place and its editor;
    // only its cells are built, since paper has a layout of its own.
    TFrameReportGrid page;
    page.SetObjectList(pupils);
    page.SetPagePerTitle(true);
    page.SetPrintTitle(title);
    page.BuildCells();
    return page.SaveAsPdf(path, progress);
}

bool SaveAllReportsAsPdf(MainWindowCommands& main, const std::vector<CStored*>& pupils, const QString& title) {
    bool anyPupil = false;
    for (const CStored* object : pupils) anyPupil = anyPupil || dynamic_cast<const CPupil*>(object);
    if (!anyPupil) {
        Platform::Prompts().Ask("Missing Pupils", "There Are No Pupil Reports To Save.", MessageButtons::Close);
        return false;
    }
    QString name = title;
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')}) name.replace(separator, QLatin1Char('-'));
    QWidget* owner = QApplication::activeWindow();
    const QString path = main.ChoosePdfFile(name + QStringLiteral(".pdf"));
    if (path.isEmpty()) return false;
    TFormProgress progress("Saving All Reports as PDF", true, owner);
    return WriteReportsPdf(pupils, path, &progress, title);
}

}  // namespace vantaro

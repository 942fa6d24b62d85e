#include "windows/report/ReportsPdf.h"

#include <QApplication>

#include "controllers/data/MainWindowCommands.h"
#include "controllers/progress/TFormProgress.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/ReportCheck.h"
#include "factory/CFactory.h"
#include "routines/Platform.h"
#include "routines/Words.h"
#include "windows/report/TFrameReportGrid.h"

namespace vantaro {
namespace {

constexpr std::size_t kNamesListed = 10;

}  // namespace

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

// Pupils whose reports hold no text yet are left out: a parent is never sent a blank page. The
// teacher is told who they are.
bool SaveAllReportsAsPdf(MainWindowCommands& main, const std::vector<CStored*>& pupils, const QString& title) {
    const CFactory* factory = CFactory::MainFactory();
    const auto* year = factory ? dynamic_cast<const CYear*>(factory->Root()) : nullptr;
    std::vector<CStored*> written;
    std::vector<std::string> leftOut;
    bool anyPupil = false;
    for (CStored* object : pupils) {
        const auto* pupil = dynamic_cast<const CPupil*>(object);
        if (!pupil) continue;
        anyPupil = true;
        if (year && PupilReportWordCount(*year, *pupil) > 0) written.push_back(object);
        else leftOut.push_back(pupil->DisplayText());
    }
    if (!anyPupil) {
        Platform::Prompts().Ask("Missing Pupils", "There Are No Pupil Reports To Save.", MessageButtons::Close);
        return false;
    }
    if (written.empty()) {
        Platform::Prompts().Ask("Missing Reports", "None of these pupils' reports has any text yet, so there is nothing to save.",
                                MessageButtons::Close);
        return false;
    }
    QString name = title;
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')}) name.replace(separator, QLatin1Char('-'));
    QWidget* owner = QApplication::activeWindow();
    const QString path = main.ChoosePdfFile(name + QStringLiteral(".pdf"));
    if (path.isEmpty()) return false;
    TFormProgress progress("Saving All Reports as PDF", true, owner);
    if (!WriteReportsPdf(written, path, &progress, title)) return false;
    if (!leftOut.empty()) {
        const std::size_t count = leftOut.size();
        Platform::Prompts().Ask("Pupils Left Out",
                                std::to_string(count) + (count == 1 ? " pupil has" : " pupils have") +
                                    " no report text yet and " + (count == 1 ? "is" : "are") +
                                    " not in the PDF:\r\n" + ListedLines(leftOut, kNamesListed, "    "),
                                MessageButtons::Close);
    }
    return true;
}

}  // namespace vantaro

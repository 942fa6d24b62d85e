// bench_spelling: the in-place editor's spelling on Qt's offscreen platform, with the system's
// British English dictionary. A report of 300 words in one paragraph (so every keystroke checks
// every word of it again) is put in the editor, and a letter is typed at its end and taken away
// again; each keystroke is timed until the underlines are drawn on the document, the median of
// 200. The dictionary is read before the timing, as the program reads it at the first word.
// Then a report window on one form's pupils of the school-size year is opened with spelling on
// and off in turn, until painted with the editor open on the first report (best of several
// openings each): spelling may cost at most a tenth more.
//
// Usage: bench_spelling

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "domain/CRovanFactory.h"
#include "domain/Periods.h"
#include "grid/CellEditor.h"
#include "grid/OffscreenPlatform.h"
#include "grid/TFrameGridAncestor.h"
#include "grid/markup/CellReaders.h"
#include "spelling/HunspellChecker.h"
#include "store/BenchSupport.h"
#include "store/StoreFiles.h"
#include "windows/StandInMain.h"
#include "windows/report/TFormReportData.h"
#include "windows/report/TFrameReportGrid.h"

namespace vantaro::bench {
namespace {

constexpr double kKeystrokeBudget = 5;  // milliseconds to underline a 300-word text again
constexpr int kWords = 300;
constexpr int kKeystrokes = 200;
constexpr double kOpeningRatioBudget = 1.10;  // report window with spelling against without
constexpr int kOpenings = 7;

QString ReportOfWords(int count) {
    const char* words[] = {"Amelia", "has",   "worked", "hard", "in", "maths",  "this",     "year",
                           "and",    "shows", "real",   "care", "in", "her",    "writing.", "She",
                           "recieves", "praise", "for", "her", "neat", "presentation", "and", "effort."};
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += QLatin1Char(' ');
        text += QString::fromLatin1(words[i % std::size(words)]);
    }
    return text;
}

// Opens the report window, shows it with the editor on its first report text, paints it and
// closes it again; milliseconds.
double OpenReportWindow(StandInMain& main, const std::vector<CStored*>& pupils) {
    const auto start = std::chrono::steady_clock::now();
    QPointer<TFormReportData> window = TFormReportData::Open(main, pupils);
    if (!window) throw std::runtime_error("the report window did not open");
    window->show();
    TFrameGridAncestor& reports = window->ReportGrid();
    for (int row = 0; row < reports.Grid().RowCount() && !reports.IsEditing(); ++row)
        if (ReadCellFacts(reports.Cell(0, row)).IsEditable()) reports.BeginEdit(0, row);
    if (!reports.IsEditing()) throw std::runtime_error("no report text to edit");
    window->repaint();
    QApplication::processEvents();
    const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    window->CloseWithoutAsking();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return elapsed;
}

// The report window with spelling on against off, opened in turn so both see the same machine.
void CompareReportWindowOpenings() {
    const StoreFiles files = GeneratedStoreFiles(*ShapeNamed("school"));
    OpenedMainFactory opened(files.packed);
    StandInMain main;
    main.widget.resize(1600, 1000);
    main.widget.show();
    const CYear& year = *opened.factory.Year();
    const std::vector<CStored*> pupils = PupilsOfFirstForm(year);
    double on = 1e30, off = 1e30;
    for (int i = 0; i < kOpenings; ++i) {
        opened.factory.Settings().CheckSpelling = true;
        on = std::min(on, OpenReportWindow(main, pupils));
        opened.factory.Settings().CheckSpelling = false;
        off = std::min(off, OpenReportWindow(main, pupils));
    }
    char goal[48];
    std::snprintf(goal, sizeof goal, "<= %.2fx", kOpeningRatioBudget);
    PrintRow("report window, " + std::to_string(pupils.size()) + " pupils, spelling on", on, "ms", "spelling off", off,
             {goal, on <= off * kOpeningRatioBudget});
}

int Run(int argc, char** argv) {
    UseOffscreenPlatform();
    QApplication application(argc, argv);
    HunspellChecker spelling("en_GB", HunspellChecker::SystemFolders(), {});
    if (!spelling.HasDictionary()) {
        std::printf("bench_spelling: no en_GB dictionary on this machine\n");
        return 0;
    }
    PlatformServices services = Platform::Installed();
    services.spelling = &spelling;
    const ScopedPlatform withSpelling(services);

    QWidget host;
    host.resize(900, 600);
    CellEditor editor(&host);
    editor.setGeometry(0, 0, 900, 600);
    host.show();
    editor.show();
    editor.Prepare(ReportOfWords(kWords), true, QFont(), Qt::white);
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    editor.setTextCursor(end);
    QApplication::processEvents();

    std::vector<double> times;
    for (int i = 0; i < kKeystrokes; ++i) {
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(&editor, i % 2 == 0 ? Qt::Key_S : Qt::Key_Backspace);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + kKeystrokes / 2, times.end());
    PrintAgainstBudget("a keystroke at the end of a 300-word report, underlined again (median)",
                       times[kKeystrokes / 2], kKeystrokeBudget);
    CompareReportWindowOpenings();
    return 0;
}

}  // namespace
}  // namespace vantaro::bench

int main(int argc, char** argv) { return vantaro::bench::RunBenchmark("bench_spelling", vantaro::bench::Run, argc, argv); }

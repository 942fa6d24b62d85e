// bench_organisers: the main window on the generated school-size year, on Qt's offscreen
// platform. Each of the six views is built and laid out (best of several refreshes), and opening
// and saving through the main window's commands is set against the factory's own Open and Save
// on the same file. Figures in milliseconds beside their budgets.
//
// Usage: bench_organisers

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "domain/CRovanFactory.h"
#include "grid/LocalPath.h"
#include "grid/OffscreenPlatform.h"
#include "grid/TStringGrid.h"
#include "grid/markup/CellChart.h"
#include "routines/Platform.h"
#include "store/BenchSupport.h"
#include "store/StoreFiles.h"
#include "windows/FixedDialogs.h"
#include "windows/main/TFormMain.h"

namespace vantaro::bench {
namespace {

constexpr double kViewBudget = 50;        // milliseconds per view on the school size
constexpr double kOverheadBudget = 0.10;  // the main window's share over the factory's own
constexpr double kMilliseconds = 1000;
constexpr double kSparklineBudget = 1.2;  // the organiser painted with its sparklines, against without

void PrintOverhead(const std::string& what, double window, double core) {
    const double share = core > 0 ? window / core - 1 : 0;
    char goal[32];
    std::snprintf(goal, sizeof goal, "<= +%g%%", kOverheadBudget * 100);
    PrintFigure(what, window * kMilliseconds, "ms", "factory alone", core * kMilliseconds, "ms",
                {goal, share <= kOverheadBudget});
}

// The assessment organiser's row of class sparklines, painted in rounds against the same page
// with those cells empty, so both see the machine alike.
void PrintSparklineCost(TFrameGridAncestor& page) {
    std::vector<std::pair<QPoint, std::string>> charts;
    for (int row = 0; row < std::min(page.Grid().RowCount(), 8); ++row)
        for (int column = 0; column < page.Grid().ColumnCount(); ++column)
            if (ReadChart(page.Cell(column, row))) charts.emplace_back(QPoint(column, row), page.Cell(column, row));
    // A grab paints the whole visible page into a picture, as a repaint of the screen does.
    const auto paint = [&] { (void)page.Grid().viewport()->grab(); };
    double with = 1e30;
    double without = 1e30;
    for (int round = 0; round < 5; ++round) {
        for (const auto& [at, markup] : charts) page.SetCell(at.x(), at.y(), markup);
        with = std::min(with, BestTime(3, paint));
        for (const auto& [at, markup] : charts) page.SetCell(at.x(), at.y(), std::string());
        without = std::min(without, BestTime(3, paint));
    }
    for (const auto& [at, markup] : charts) page.SetCell(at.x(), at.y(), markup);
    PrintRow("assessment organiser painted with " + std::to_string(charts.size()) + " sparklines", with * kMilliseconds,
             "ms", "without them", without * kMilliseconds, {"<= 1.2x", with <= kSparklineBudget * without});
}

int Run(int argc, char** argv) {
    UseOffscreenPlatform();
    QApplication application(argc, argv);
    NoPrompts prompts;
    const ScopedPlatform platform({nullptr, nullptr, &prompts});
    const StoreShape shape = *ShapeNamed("school");
    const StoreFiles files = GeneratedStoreFiles(shape);
    const ScratchFolder scratchFolder;

    OpenedMainFactory opened(files.packed);
    CRovanFactory& factory = opened.factory;
    CRovanFactory scratch;
    FixedDialogs dialogs;
    TFormMain main(factory, scratch, dialogs);
    main.resize(1600, 1000);
    main.ActionFileDisplayFactoryExecute();
    main.show();

    const char* names[] = {"planning organiser", "assessment organiser", "report organiser",
                           "curriculum organiser", "pupil listing", "aptitude listing"};
    for (int view = 0; view < 6; ++view) {
        main.ShowView(view);
        TFrameGridAncestor* page = main.Views()[view];
        const double seconds = BestTime(5, [&] { page->Refresh(1); });
        PrintAgainstBudget(std::string(names[view]) + " (school)", seconds * kMilliseconds, kViewBudget);
    }
    // After a change the assessment organiser works its sparklines out again; otherwise it keeps them.
    main.ShowView(1);
    const bool hidden = factory.DeletedCountsAsHidden();
    const double afterChange = BestTime(5, [&] {
        factory.SetDeletedCountsAsHidden(!hidden);
        factory.SetDeletedCountsAsHidden(hidden);
        main.Views()[1]->Refresh(1);
    });
    PrintAgainstBudget("assessment organiser after a change (school)", afterChange * kMilliseconds, kViewBudget);
    PrintSparklineCost(*main.Views()[1]);
    main.ShowView(0);

    const std::string copy = (scratchFolder / "School.ods").string();
    std::filesystem::copy_file(files.packed, copy);
    dialogs.file = FromLocalPath(copy);
    // Rounds of one core run and one window run each, so both see the machine alike.
    const auto interleaved = [](const std::function<void()>& core, const std::function<void()>& window) {
        double bestCore = 1e30;
        double bestWindow = 1e30;
        for (int round = 0; round < 5; ++round) {
            bestCore = std::min(bestCore, BestTime(1, core));
            bestWindow = std::min(bestWindow, BestTime(1, window));
        }
        return std::make_pair(bestWindow, bestCore);
    };
    const auto [windowOpen, coreOpen] =
        interleaved([&] { factory.Open(copy); }, [&] { main.ActionFileOpenExecute(); });
    PrintOverhead("open school through the main window", windowOpen, coreOpen);
    const auto [windowSave, coreSave] =
        interleaved([&] { factory.Save(copy); }, [&] { main.ActionFileSaveExecute(); });
    PrintOverhead("save school through the main window", windowSave, coreSave);
    return 0;
}

}  // namespace
}  // namespace vantaro::bench

int main(int argc, char** argv) {
    return vantaro::bench::RunBenchmark("bench_organisers", vantaro::bench::Run, argc, argv);
}

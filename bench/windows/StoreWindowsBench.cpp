// bench_store_windows: the object map on the generated school-size year, on Qt's offscreen
// platform: the wait from Info > Object Store in the main window until the map has painted (its
// progress shown, the ownership tree of every object built with its details, laid out, the
// window shown), the first time and at best of three later times, and Check RI's check alone
// (the trash emptied and the integrity errors found, no repair; best of three). Figures in
// milliseconds beside their budgets.
//
// Usage: bench_store_windows

#include <QApplication>
#include <QPushButton>

#include <cstdio>
#include <filesystem>
#include <string>

#include "domain/CRovanFactory.h"
#include "grid/OffscreenPlatform.h"
#include "routines/Platform.h"
#include "store/BenchSupport.h"
#include "store/StoreFiles.h"
#include "windows/FixedDialogs.h"
#include "windows/main/TFormMain.h"
#include "windows/PaintedWait.h"
#include "windows/store/TFormObjectMapControler.h"
#include "windows/store/TFrameObjectMapGrid.h"

namespace vantaro::bench {
namespace {

constexpr double kMapBudget = 1000;    // milliseconds from the command to the painted map
constexpr double kCheckBudget = 1000;  // milliseconds for Check RI without repairs
constexpr double kMilliseconds = 1000;

TFormObjectMapControler* MapOf(QWidget& widget) {
    return qobject_cast<TFormObjectMapControler*>(widget.window());
}

int Run(int argc, char** argv) {
    UseOffscreenPlatform();
    QApplication application(argc, argv);
    NoPrompts prompts;
    const ScopedPlatform platform({nullptr, nullptr, &prompts});
    const StoreFiles files = GeneratedStoreFiles(*ShapeNamed("school"));

    OpenedMainFactory opened(files.packed);
    CRovanFactory& factory = opened.factory;
    CRovanFactory scratch;
    FixedDialogs dialogs;
    TFormMain main(factory, scratch, dialogs);
    main.resize(1600, 1000);
    main.ActionFileDisplayFactoryExecute();
    main.show();
    QApplication::processEvents();

    int rows = 0;
    const auto openMap = [&] {
        return PaintedWait::Milliseconds(
            [&] { main.RunAction(main.FindAction("ACTIONSHOWOBJECTSTORE")); },
            [](QWidget& widget) {
                TFormObjectMapControler* map = MapOf(widget);
                return map && &widget == map->MapPage().Grid().viewport();
            },
            [&] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    auto* map = qobject_cast<TFormObjectMapControler*>(widget);
                    if (!map || !map->isVisible()) continue;
                    rows = map->MapPage().ObjectCount();
                    map->ButtonOK().click();
                }
            });
    };
    // The first opening measures every word for the first time and fills the memory the page
    // takes; later ones reuse both.
    const double first = openMap();
    PrintAgainstBudget("Info > Object Store until painted, first time, " + std::to_string(rows) + " object rows (school)",
                       first, kMapBudget);
    const double again = BestOf(3, openMap);
    PrintAgainstBudget("Info > Object Store until painted, again (school)", again, kMapBudget);

    // The check writes its log, when there is anything to log, beside the generated stores.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(files.packed.parent_path());
    int errors = 0;
    const double checked = BestTime(3, [&] {
        factory.EmptyTrash();
        errors = factory.FindIntegrityErrors().Total();
    });
    std::filesystem::current_path(previous);
    PrintAgainstBudget("Check RI without repairs, " + std::to_string(factory.Objects().Count()) + " objects, " +
                           std::to_string(errors) + " errors (school)",
                       checked * kMilliseconds, kCheckBudget);
    return 0;
}

}  // namespace
}  // namespace vantaro::bench

int main(int argc, char** argv) {
    return vantaro::bench::RunBenchmark("bench_store_windows", vantaro::bench::Run, argc, argv);
}

// bench_bump: on the generated school-size year in the main window (offscreen), the teacher loses
// the year's first day for every subject taught on it (all 30), so every plan of the year moves
// one lesson later. Timed from the command to the planning organiser repainted: the preview
// window built, laid out and painted, Move, the plans moved as one step of the history (journal
// included), and every window rebuilt. Then its undo through Edit > Undo, to the organiser
// repainted. Best of five; figures in milliseconds beside their budgets.
//
// Usage: bench_bump

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "domain/CRovanFactory.h"
#include "domain/PlanBumping.h"
#include "domain/Periods.h"
#include "domain/SchoolCalendar.h"
#include "grid/OffscreenPlatform.h"
#include "store/BenchSupport.h"
#include "store/StoreFiles.h"
#include "windows/FixedDialogs.h"
#include "windows/calendar/TFormBumpPlans.h"
#include "windows/calendar/TFrameBumpGrid.h"
#include "windows/main/TFormMain.h"

namespace vantaro::bench {
namespace {

constexpr double kBumpBudget = 200;  // milliseconds, preview and refresh included
constexpr double kUndoBudget = 100;

int Run(int argc, char** argv) {
    UseOffscreenPlatform();
    QApplication application(argc, argv);
    NoPrompts prompts;
    const ScopedPlatform platform({nullptr, nullptr, &prompts});
    const StoreFiles files = GeneratedStoreFiles(*ShapeNamed("school"));
    OpenedMainFactory opened(files.packed);
    CRovanFactory& factory = opened.factory;
    factory.EnableHistory(true);
    CRovanFactory scratch;
    FixedDialogs dialogs;
    TFormMain main(factory, scratch, dialogs);
    main.resize(1600, 1000);
    main.ActionFileDisplayFactoryExecute();
    main.show();
    main.ShowView(kPlanningView);
    QApplication::processEvents();

    const SchoolCalendar calendar(*factory.Year());
    if (calendar.Days().empty()) {
        std::fprintf(stderr, "bench_bump: the year has no days\n");
        return 1;
    }
    CDay* firstDay = calendar.Days().front().day;
    const std::vector<CSubject*> subjects = SubjectsTaughtThatDay(calendar, *firstDay);
    const int moved = PlanBump(calendar, *firstDay, subjects, BumpDirection::Forward).MoveCount();

    const auto repainted = [&main] {
        main.repaint();
        QApplication::processEvents();
    };
    const auto loseTheDay = [&] {
        const Stopwatch watch;
        // The teacher looks at the preview, painted, and presses Move.
        QTimer::singleShot(0, [] {
            auto* window = qobject_cast<TFormBumpPlans*>(QApplication::activeModalWidget());
            if (!window) return;
            window->repaint();
            window->ButtonMove().click();
        });
        main.SetCurrentTarget(firstDay);
        main.SetCurrentSource(nullptr);
        main.RunAction(main.FindAction("ACTIONLOSETHISDAY"));
        repainted();
        return watch.Seconds();
    };
    const auto undo = [&] {
        const Stopwatch watch;
        main.RunAction(main.FindAction("ACTIONEDITUNDO"));
        repainted();
        return watch.Seconds();
    };
    double bestBump = 1e30;
    double bestUndo = 1e30;
    for (int run = 0; run < 5; ++run) {
        bestBump = std::min(bestBump, loseTheDay());
        if (factory.History().UndoName() != "Lose This Day") {
            std::fprintf(stderr, "bench_bump: the day was not lost\n");
            return 1;
        }
        bestUndo = std::min(bestUndo, undo());
    }
    const std::string what = std::to_string(subjects.size()) + " subjects, " + std::to_string(moved) + " plans (school)";
    PrintAgainstBudget("lose a day: preview, move and refresh, " + what, bestBump * 1000, kBumpBudget);
    PrintAgainstBudget("undo the lost day, windows rebuilt, " + what, bestUndo * 1000, kUndoBudget);
    return 0;
}

}  // namespace
}  // namespace vantaro::bench

int main(int argc, char** argv) { return vantaro::bench::RunBenchmark("bench_bump", vantaro::bench::Run, argc, argv); }

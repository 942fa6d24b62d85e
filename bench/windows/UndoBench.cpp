// bench_undo_windows: undo and redo of a step that set 300 achievements on the school-size year,
// with a plan window open on the lesson's outcomes, on Qt's offscreen platform: the time from the
// command to the rebuilt and painted window, beside its budget.
//
// Usage: bench_undo_windows

#include <QAction>
#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <vector>

#include "controllers/data/MainWindowCommands.h"
#include "controllers/data/TFormDataControler.h"
#include "domain/CRovanFactory.h"
#include "domain/Lookups.h"
#include "domain/Periods.h"
#include "domain/PlanItems.h"
#include "domain/Plans.h"
#include "domain/Subjects.h"
#include "grid/OffscreenPlatform.h"
#include "store/BenchSupport.h"
#include "windows/StandInMain.h"
#include "store/StoreFiles.h"
#include "windows/plan/TFormPlanData.h"

namespace vantaro::bench {
namespace {

constexpr double kBudget = 50;  // milliseconds, the windows' refresh included
constexpr std::size_t kAchievements = 300;

// A lesson plan of the subject with the most assessments, taught to every pupil of the year
// (300 in the school size), and its assessments.
std::pair<CLessonPlan*, std::vector<CStored*>> BusiestLesson(const CYear& year) {
    CSubject* busiest = nullptr;
    for (CStored* subject : year.AssociationItems("SUBJECTS"))
        if (!busiest || subject->AssociationCount("ASSESSMENTS") > busiest->AssociationCount("ASSESSMENTS"))
            busiest = static_cast<CSubject*>(subject);
    for (CStored* pupil : year.AssociationItems("PUPILS")) AssessmentFor(*busiest, pupil, true);
    for (CStored* term : year.AssociationItems("TERMS"))
        for (CStored* week : term->AssociationItems("WEEKS"))
            for (CStored* day : week->AssociationItems("DAYS"))
                if (CLessonPlan* plan = LessonPlanFor(*busiest, static_cast<CDay*>(day), false))
                    return {plan, busiest->AssociationItems("ASSESSMENTS")};
    return {nullptr, {}};
}

int Run(int argc, char** argv) {
    UseOffscreenPlatform();
    QApplication application(argc, argv);
    NoPrompts prompts;
    const ScopedPlatform platform({nullptr, nullptr, &prompts});
    const StoreFiles files = GeneratedStoreFiles(*ShapeNamed("school"));
    OpenedMainFactory opened(files.packed);
    CRovanFactory& factory = opened.factory;
    factory.EnableHistory(true);

    auto [plan, assessments] = BusiestLesson(*factory.Year());
    std::vector<CStored*> capabilities;
    for (int i = 0; i < factory.Objects().Count(); ++i)
        if (factory.Objects().Item(i)->ClassName() == "CCapability") capabilities.push_back(factory.Objects().Item(i));
    if (!plan || capabilities.empty()) {
        std::fprintf(stderr, "bench_undo_windows: the store has no lesson or capability to use\n");
        return 1;
    }
    assessments.resize(std::min(assessments.size(), kAchievements));
    CStored* outcome = plan->AssociationCount("OUTCOMES") > 0 ? plan->AssociationItem("OUTCOMES", 0) : nullptr;
    if (!outcome) return 1;

    StandInMain main;
    main.widget.resize(1600, 1000);
    TFormDataControler* window = TFormPlanData::Open(main, {plan});
    window->resize(1600, 1000);
    window->show();
    if (QAction* outcomes = window->FindAction("ACTIONVIEWOUTCOMES")) window->RunAction(outcomes);
    QApplication::processEvents();

    factory.BeginStep("Set Achievements");
    for (CStored* assessment : assessments) outcome->SetLink("ACHIEVEMENTS", assessment, capabilities.front());
    factory.EndStep();
    main.RefreshAllWindows();
    QApplication::processEvents();

    // From the command to the painted window; each run starts from the other side.
    const auto refresh = [&] {
        main.RefreshAllWindows();
        window->repaint();
        QApplication::processEvents();
    };
    const auto timed = [&](bool undo) {
        return BestOf(5, [&] {
            undo ? factory.Redo() : factory.Undo();
            refresh();
            const Stopwatch watch;
            undo ? factory.Undo() : factory.Redo();
            refresh();
            return watch.Seconds();
        });
    };
    const std::string what = std::to_string(assessments.size()) + " achievements, plan window open (school)";
    PrintAgainstBudget("undo " + what, timed(true) * 1000, kBudget);
    PrintAgainstBudget("redo " + what, timed(false) * 1000, kBudget);
    window->CloseWithoutAsking();
    return 0;
}

}  // namespace
}  // namespace vantaro::bench

int main(int argc, char** argv) { return vantaro::bench::RunBenchmark("bench_undo_windows", vantaro::bench::Run, argc, argv); }

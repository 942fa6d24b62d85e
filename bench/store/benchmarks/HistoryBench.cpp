// bench_history: the change history and journal on the school-size store: recording a one-cell
// edit, writing it to the journal (synced), the memory of 100 such steps, undoing and redoing a
// step that set 300 achievements, replaying a journal of 1,000 steps, saving after 1,000 journaled
// steps against saving after as many unjournaled ones, and opening with the lock against opening
// without it, side by side.
//
// Usage: bench_history

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "domain/CRovanFactory.h"
#include "domain/PlanItems.h"
#include "factory/CChangeJournal.h"
#include "store/BenchSupport.h"
#include "store/StoreFiles.h"

namespace vantaro::bench {
namespace {

namespace fs = std::filesystem;

constexpr double kRecordBudgetMs = 2;
constexpr double kJournalBudgetMs = 5;
constexpr double kStepsMemoryBudgetMB = 1;
constexpr double kUndoBudgetMs = 50;
constexpr double kReplayBudgetMs = 1000;
constexpr double kLockGoal = 1.02;
constexpr double kSaveWithJournalGoal = 1.02;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<CStored*> ObjectsOfClass(CFactory& factory, const std::string& className) {
    std::vector<CStored*> found;
    for (int i = 0; i < factory.Objects().Count(); ++i)
        if (factory.Objects().Item(i)->ClassName() == className) found.push_back(factory.Objects().Item(i));
    return found;
}

// Milliseconds of each of count one-cell edits, each its own step.
std::vector<double> TypeInto(CFactory& factory, const std::vector<CStored*>& pupils, int count, const char* text) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const Stopwatch watch;
        factory.BeginStep("Typing");
        pupils[static_cast<std::size_t>(i) % pupils.size()]->SetAttributeValue("FIRST_NAME", text + std::to_string(i));
        factory.EndStep();
        times.push_back(watch.Seconds() * 1000);
    }
    return times;
}

void BenchEdits(const fs::path& store, const ScratchFolder& scratch) {
    CRovanFactory factory;
    factory.EnableHistory(true);
    factory.Open(store.string());
    const std::vector<CStored*> pupils = ObjectsOfClass(factory, "CPupil");
    const std::vector<double> recorded = TypeInto(factory, pupils, 100, "Name ");
    PrintAgainstBudget("record a one-cell edit (median)", Median(recorded), kRecordBudgetMs);
    PrintFigure("100 one-cell steps hold", static_cast<double>(factory.History().Bytes()) / 1e6, "MB", "budget",
                kStepsMemoryBudgetMB, "MB",
                {"<= 1 MB", static_cast<double>(factory.History().Bytes()) <= kStepsMemoryBudgetMB * 1e6});

    fs::create_directories(scratch / "journal");
    factory.EnableJournal((scratch / "journal").string());
    const std::vector<double> journaled = TypeInto(factory, pupils, 100, "Journaled ");
    PrintAgainstBudget("journal a one-cell edit, synced (median)", Median(journaled) - Median(recorded),
                       kJournalBudgetMs);
    factory.DiscardJournal();
}

void BenchAchievements(const fs::path& store) {
    CRovanFactory factory;
    factory.EnableHistory(true);
    factory.Open(store.string());
    std::vector<CStored*> assessments = ObjectsOfClass(factory, "CAssessment");
    const std::vector<CStored*> capabilities = ObjectsOfClass(factory, "CCapability");
    if (assessments.size() < 300 || capabilities.empty()) {
        std::printf("  (the store lacks 300 assessments or a capability)\n");
        return;
    }
    assessments.resize(300);
    CStored* outcome = factory.AddObject(std::make_unique<COutcome>(factory.Root(), -1));
    factory.BeginStep("Set Achievements");
    for (CStored* assessment : assessments) outcome->SetLink("ACHIEVEMENTS", assessment, capabilities.front());
    factory.EndStep();
    std::vector<double> undo;
    std::vector<double> redo;
    for (int run = 0; run < 5; ++run) {
        Stopwatch undoWatch;
        factory.Undo();
        undo.push_back(undoWatch.Seconds() * 1000);
        Stopwatch redoWatch;
        factory.Redo();
        redo.push_back(redoWatch.Seconds() * 1000);
    }
    PrintAgainstBudget("undo 300 achievements (store only)", Median(undo), kUndoBudgetMs);
    PrintAgainstBudget("redo 300 achievements (store only)", Median(redo), kUndoBudgetMs);
}

void BenchReplay(const fs::path& store, const ScratchFolder& scratch) {
    const fs::path copy = scratch / "Replay.ods";
    fs::copy_file(store, copy, fs::copy_options::overwrite_existing);
    {
        CRovanFactory crashed;
        crashed.EnableHistory(true);
        crashed.EnableJournal(scratch.Path().string());
        crashed.Open(copy.string());
        TypeInto(crashed, ObjectsOfClass(crashed, "CPupil"), 1000, "Replayed ");
    }  // ends without discarding its journal, as a killed program would
    const double seconds = BestOf(3, [&] {
        CRovanFactory next;
        next.EnableHistory(true);
        next.Open(copy.string());
        const std::vector<CJournalFound> found = next.FindJournalsOfStore();
        const Stopwatch watch;
        if (!found.empty()) next.RecoverJournal(found[0]);
        return watch.Seconds();
    });
    PrintAgainstBudget("replay a journal of 1,000 steps", seconds * 1000, kReplayBudgetMs);
    fs::remove(CChangeJournal::PathBeside(copy.string()));
}

// A save once the journal holds 1,000 steps, against a save after the same steps unjournaled: the
// save only appends its renumbering and removes the journal, never reading it back.
void BenchSaveWithJournal(const fs::path& store, const ScratchFolder& scratch) {
    const fs::path copy = scratch / "Saving.ods";
    fs::create_directories(scratch / "journal");
    double with = 1e9;
    double without = 1e9;
    for (int run = 0; run < 3; ++run) {
        for (const bool journaled : {false, true}) {
            fs::copy_file(store, copy, fs::copy_options::overwrite_existing);
            CRovanFactory factory;
            factory.EnableHistory(true);
            if (journaled) factory.EnableJournal((scratch / "journal").string());
            factory.Open(copy.string());
            TypeInto(factory, ObjectsOfClass(factory, "CPupil"), 1000, "Saved ");
            const Stopwatch watch;
            factory.Save(copy.string());
            (journaled ? with : without) = std::min(journaled ? with : without, watch.Seconds());
            factory.DiscardJournal();
        }
    }
    char goal[32];
    std::snprintf(goal, sizeof goal, "<= %.2fx", kSaveWithJournalGoal);
    PrintRow("save school after 1,000 journaled steps", with, "s", "unjournaled", without,
             {goal, with <= without * kSaveWithJournalGoal});
}

void BenchLock(const fs::path& store) {
    double with = 1e9;
    double without = 1e9;
    for (int run = 0; run < 5; ++run) {
        for (const bool locking : {false, true}) {
            CRovanFactory factory;
            factory.EnableLocking(locking);
            const Stopwatch watch;
            factory.Open(store.string());
            (locking ? with : without) = std::min(locking ? with : without, watch.Seconds());
        }
    }
    char goal[32];
    std::snprintf(goal, sizeof goal, "<= %.2fx", kLockGoal);
    PrintRow("open school with the lock", with, "s", "without", without, {goal, with <= without * kLockGoal});
}

int Run(int, char**) {
    const StoreFiles files = GeneratedStoreFiles(*ShapeNamed("school"));
    const ScratchFolder scratch;
    NoPrompts prompts;
    const ScopedPlatform platform({nullptr, nullptr, &prompts});
    BenchEdits(files.packed, scratch);
    BenchAchievements(files.packed);
    BenchReplay(files.packed, scratch);
    BenchSaveWithJournal(files.packed, scratch);
    BenchLock(files.packed);
    return 0;
}

}  // namespace
}  // namespace vantaro::bench

int main(int argc, char** argv) { return vantaro::bench::RunBenchmark("bench_history", vantaro::bench::Run, argc, argv); }

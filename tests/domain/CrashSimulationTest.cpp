// Random sequences of a teacher's steps run against a machine of the test's own, which is made to
// crash at every one of its I/O points in turn, dropping whatever was not synced; a new run then
// recovers. Each recovered store must be, byte for byte, the store after the last step that had
// returned before the crash, or after the step then under way.
//
// VANTARO_CRASHES sets how many crashes to simulate (10,000 unless set; scripts/fuzz.sh --long
// asks for many more).

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "domain/DomainFixture.h"
#include "domain/People.h"
#include "domain/PupilRecords.h"
#include "factory/CChangeJournal.h"
#include "factory/DataStoreWriter.h"
#include "routines/SystemFiles.h"
#include "support/MemoryEnvironment.h"

namespace vantaro::test {
namespace {

const std::string kStore = "/school/Year.ods";
const std::string kOther = "/school/Other.ods";
const std::string kUnsaved = "/user";

std::size_t CrashesWanted() {
    const char* wanted = std::getenv("VANTARO_CRASHES");
    return wanted ? std::strtoull(wanted, nullptr, 10) : 10'000;
}

// The store's text as it reads back: a reference to an object that is not written (an appended
// note is transient) is dropped on reading, and a list left empty is not written.
std::string Text(CRovanFactory& run) {
    const std::string text = BuildStoreText(run.Objects(), run.Root() ? run.Root()->ID() : 0, run.GetHiddenIDs());
    std::set<std::string> written;
    const std::string objectStart = "<OBJECT ID=\"";
    for (std::size_t at = text.find(objectStart); at != std::string::npos; at = text.find(objectStart, at + 1)) {
        const std::size_t from = at + objectStart.size();
        written.insert(text.substr(from, text.find('"', from) - from));
    }
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const bool reference = line.find("<ASSOCATION ") != std::string::npos || line.find("<RELATION ") != std::string::npos;
        const std::size_t open = line.find('>');
        const std::size_t close = line.rfind("</");
        if (reference && open != std::string::npos && close != std::string::npos && close > open) {
            std::string ids;
            std::istringstream list(line.substr(open + 1, close - open - 1));
            for (std::string id; std::getline(list, id, ',');)
                if (written.count(id)) ids += (ids.empty() ? "" : ",") + id;
            if (ids.empty()) continue;
            line = line.substr(0, open + 1) + ids + line.substr(close);
        }
        kept += line + "\n";
    }
    return kept;
}

struct CrashPoint {
    DiskImage disk;
    std::size_t stepsDone;
};

struct Tally {
    std::size_t crashes = 0;
    std::size_t stepsLost = 0;
    std::vector<std::string> failures;
};

// One sequence: its steps run once, the disk kept as a crash would leave it at every I/O point.
class Sequence {
public:
    Sequence(unsigned seed, bool saved) : random_(seed), saved_(saved) {
        env_.MakeFolder("/school");
        env_.MakeFolder(kUnsaved);
        CRovanFactory other;
        CPupil* ann = other.NewDataStore(false)->NewPupil();
        ann->SetAttributeValue("FIRST_NAME", "Ann");
        ann->NewNote()->SetAttributeValue("DESCRIPTION", "Reads well");
        other.Save(kOther);
        if (!saved) return;
        CRovanFactory maker;
        CYear* year = maker.NewDataStore(false);
        for (const char* name : {"Ann", "Ben"}) year->NewPupil()->SetAttributeValue("FIRST_NAME", name);
        maker.Save(kStore);
    }

    void Run(int steps) {
        std::unique_ptr<CRovanFactory> run = NewRun();
        if (saved_)
            run->Open(kStore);
        else
            run->NewDataStore(false);
        states_.push_back(Text(*run));
        env_.observer = [this](const IoPoint&) { crashes_.push_back({env_.Durable(), states_.size() - 1}); };
        for (int i = 0; i < steps; ++i) Step(*run);
        env_.observer = nullptr;
        crashes_.push_back({env_.Durable(), states_.size() - 1});
    }

    void Recover(Tally& tally, std::size_t most) {
        for (std::size_t i = 0; i < crashes_.size() && tally.crashes < most; ++i) {
            const CrashPoint& crash = crashes_[i];
            env_.StartAfterCrash(crash.disk);
            const std::string text = Recovered();
            ++tally.crashes;
            const std::size_t done = crash.stepsDone;
            if (text == states_[done] || (done + 1 < states_.size() && text == states_[done + 1])) continue;
            std::size_t reached = 0;
            for (std::size_t k = 0; k <= done; ++k)
                if (states_[k] == text) reached = k;
            tally.stepsLost += done - reached;
            if (tally.failures.size() < 5)
                tally.failures.push_back("crash at point " + std::to_string(i) + " after step " + std::to_string(done) +
                                         " recovered step " + std::to_string(reached) + " (" + names_[done] + ")");
        }
    }

private:
    std::unique_ptr<CRovanFactory> NewRun() {
        auto run = std::make_unique<CRovanFactory>();
        run->EnableHistory(true);
        run->EnableJournal(kUnsaved);
        run->EnableLocking(true);
        return run;
    }

    // The store as the teacher's next start gives it back: the file with its journal, or a year
    // never saved from the journals in her folder. A new year with nothing to recover is the
    // year the sequence started with (its year's temporary ID aside).
    std::string Recovered() {
        std::unique_ptr<CRovanFactory> run = NewRun();
        std::vector<CJournalFound> found;
        if (env_.FactsOf(kStore).exists) {
            run->Open(kStore);
            found = run->FindJournalsOfStore();
        } else {
            run->NewDataStore(false);
            found = run->FindUnsavedJournals();
        }
        for (const CJournalFound& journal : found) {
            if (!journal.Readable() || !run->JournalBelongs(journal) || journal.content->entries.empty()) continue;
            run->RecoverJournal(journal);
            return Text(*run);
        }
        return run->FileName().empty() ? states_.front() : Text(*run);
    }

    void Done(CRovanFactory& run, const std::string& name) {
        states_.push_back(Text(run));
        names_.push_back(name);
    }

    CStored* AnyPupil(CRovanFactory& run) {
        const std::vector<CStored*> pupils = run.Year()->AssociationItems("PUPILS");
        if (pupils.empty()) return nullptr;
        return pupils[random_() % pupils.size()];
    }

    void Type(CRovanFactory& run) {
        CStored* pupil = AnyPupil(run);
        const CStepScope step(run, "Typing");
        if (pupil) pupil->SetAttributeValue("FIRST_NAME", "Name " + std::to_string(random_() % 1000));
    }

    void Step(CRovanFactory& run) {
        switch (random_() % 12) {
            case 0:
            case 1:
            case 2: Type(run); return Done(run, "Typing");
            case 3: {
                {
                    const CStepScope step(run, "New Pupil");
                    run.Year()->NewPupil()->SetAttributeValue("FIRST_NAME", "New");
                }
                return Done(run, "New Pupil");
            }
            case 4: {
                CStored* pupil = AnyPupil(run);
                {
                    const CStepScope step(run, "Delete");
                    if (pupil) run.MoveToTrash(pupil);
                }
                return Done(run, "Delete");
            }
            case 5: {
                {
                    const CStepScope step(run, "Empty Trash");
                    run.EmptyTrash();
                }
                return Done(run, "Empty Trash");
            }
            case 6: run.Undo(); return Done(run, "Undo");
            case 7: run.Redo(); return Done(run, "Redo");
            case 8: run.Save(kStore); return Done(run, "Save");
            case 9: run.SaveCopy("/school/Backup.ods"); return Done(run, "Backup");
            case 10: {
                CRovanFactory scratch;
                run.Append(kOther, scratch);
                return Done(run, "Append");
            }
            default: {
                // Fields committed one by one in a window that stays open, then the window closed.
                run.BeginStep("File Properties");
                for (int field = 0; field < 2; ++field) {
                    Type(run);
                    Done(run, "a field of File Properties");
                }
                run.EndStep();
                return Done(run, "File Properties");
            }
        }
    }

    MemoryEnvironment env_;
    sys::ScopedEnvironment installed_{env_};
    FakePlatform platform_;
    std::mt19937 random_;
    bool saved_;
    std::vector<std::string> states_;
    std::vector<std::string> names_{"the start"};
    std::vector<CrashPoint> crashes_;
};

TEST(CrashSimulation, EveryCrashRecoversTheLastReturnedStepOrTheOneUnderWay) {
    const std::size_t wanted = CrashesWanted();
    Tally tally;
    for (unsigned seed = 1; tally.crashes < wanted; ++seed) {
        Sequence sequence(seed, seed % 4 != 0);
        sequence.Run(12 + static_cast<int>(seed % 9));
        sequence.Recover(tally, wanted);
    }
    std::printf("%zu simulated crashes, %zu synced steps lost\n", tally.crashes, tally.stepsLost);
    EXPECT_EQ(tally.stepsLost, 0u);
    for (const std::string& failure : tally.failures) ADD_FAILURE() << failure;
}

}  // namespace
}  // namespace vantaro::test

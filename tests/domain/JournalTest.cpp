#include <filesystem>
#include <string>
#include <vector>

#include "domain/DomainFixture.h"
#include "domain/Lookups.h"
#include "domain/People.h"
#include "domain/StoreState.h"
#include "domain/Subjects.h"
#include "factory/CChangeJournal.h"
#include "factory/JournalFormat.h"
#include "support/TempDir.h"

namespace vantaro::test {
namespace {

namespace fs = std::filesystem;

// A run of the program on Year.ods: a factory with the history and the journal on. A run that
// "crashes" simply goes without discarding its journal, as a killed program would.
class JournalTest : public ::testing::Test {
protected:
    JournalTest() {
        CRovanFactory maker;
        maker.NewDataStore(true);
        CYear* year = maker.Year();
        for (const char* name : {"Ann", "Ben"}) year->NewPupil()->SetAttributeValue("FIRST_NAME", name);
        maker.Save(StorePath());
    }

    std::string StorePath() const { return (dir / "Year.ods").string(); }
    std::string UnsavedFolder() const { return (dir / "unsaved").string(); }

    void StartRun(CRovanFactory& run, bool open = true) {
        fs::create_directories(UnsavedFolder());
        run.EnableHistory(true);
        run.EnableJournal(UnsavedFolder());
        if (open) run.Open(StorePath());
    }

    // Three commands: a name typed, a pupil made, a pupil deleted and the trash emptied.
    void MakeChanges(CRovanFactory& run) {
        CYear* year = run.Year();
        {
            const CStepScope step(run, "Typing");
            year->AssociationItems("PUPILS")[0]->SetAttributeValue("FIRST_NAME", "Anna");
        }
        {
            const CStepScope step(run, "New Pupil");
            year->NewPupil()->SetAttributeValue("FIRST_NAME", "Cai");
        }
        {
            const CStepScope step(run, "Delete");
            run.MoveToTrash(year->AssociationItems("PUPILS")[1]);
        }
        {
            const CStepScope step(run, "Empty Trash");
            run.EmptyTrash();
        }
    }

    FakePlatform platform;
    TempDir dir;
};

// The changes of a run that ended without saving come back, each one undoable, into a store
// that counts as changed; the journal is then this run's.
TEST_F(JournalTest, AnEndedRunsChangesAreRecoveredWhole) {
    StoreState lost;
    {
        CRovanFactory crashed;
        StartRun(crashed);
        MakeChanges(crashed);
        lost = StateOf(crashed);
        EXPECT_TRUE(fs::exists(CChangeJournal::PathBeside(StorePath())));
    }
    CRovanFactory next;
    StartRun(next);
    const std::vector<CJournalFound> journals = next.FindJournalsOfStore();
    ASSERT_EQ(journals.size(), 1u);
    const CJournalFound* found = &journals[0];
    EXPECT_EQ(found->content->entries.size(), 4u);
    EXPECT_TRUE(next.JournalBelongs(*found));
    next.RecoverJournal(*found);
    EXPECT_EQ(Difference(StateOf(next), lost), "");
    EXPECT_TRUE(next.HasChanges());
    EXPECT_EQ(next.History().UndoName(), "Empty Trash");
    next.Undo();
    next.Undo();
    EXPECT_EQ(next.Year()->AssociationCount("PUPILS"), 3);

    // A normal end after saving leaves no journal.
    next.Save(StorePath());
    EXPECT_FALSE(fs::exists(CChangeJournal::PathBeside(StorePath())));
    next.DiscardJournal();
    EXPECT_FALSE(fs::exists(CChangeJournal::PathBeside(StorePath())));
}

// A backup hands out permanent IDs while the journal holds the temporary ones: its entries take
// the new IDs, and the changes after it still replay.
TEST_F(JournalTest, ChangesAroundABackupAreRecovered) {
    StoreState lost;
    {
        CRovanFactory crashed;
        StartRun(crashed);
        MakeChanges(crashed);
        crashed.SaveCopy((dir / "Backup.ods").string());
        EXPECT_EQ(crashed.FileName(), StorePath());
        EXPECT_TRUE(crashed.HasChanges()) << "the year's own file is still older";
        {
            const CStepScope step(crashed, "Typing");
            crashed.Year()->AssociationItems("PUPILS").back()->SetAttributeValue("FIRST_NAME", "Cara");
        }
        lost = StateOf(crashed);
    }
    CRovanFactory next;
    StartRun(next);
    next.RecoverJournal(next.FindJournalsOfStore().at(0));
    EXPECT_EQ(Difference(StateOf(next), lost), "");
}

// A journal cut anywhere in its last entry (the power failing as it was written) gives back
// every whole entry before it.
TEST_F(JournalTest, AJournalCutInItsLastEntryRecoversEveryWholeEntry) {
    StoreState beforeLast;
    StoreState afterLast;
    {
        CRovanFactory crashed;
        StartRun(crashed);
        MakeChanges(crashed);
        crashed.Undo();
        crashed.Undo();
        beforeLast = StateOf(crashed);
        crashed.Redo();  // the seventh entry, the one to be cut
        afterLast = StateOf(crashed);
    }
    const std::string path = CChangeJournal::PathBeside(StorePath());
    const std::string whole = ReadFileBytes(path);
    const std::size_t lastStart = whole.rfind("<ENTRY ");
    for (std::size_t cut = lastStart; cut <= whole.size(); ++cut) {
        const std::optional<CJournalContent> read = ParseJournal(std::string_view(whole).substr(0, cut));
        ASSERT_TRUE(read.has_value()) << cut;
        const bool complete = cut == whole.size();
        ASSERT_EQ(read->entries.size(), complete ? 7u : 6u) << cut;
        EXPECT_EQ(read->damagedTail, !complete && cut > lastStart) << cut;
    }
    // The whole entries are replayed; a few cuts stand for the rest.
    for (const std::size_t cut : {lastStart, lastStart + 1, (lastStart + whole.size()) / 2, whole.size() - 1, whole.size()}) {
        SCOPED_TRACE(cut);
        WriteFileBytes(path, whole.substr(0, cut));
        CRovanFactory run;
        StartRun(run);
        const std::vector<CJournalFound> found = run.FindJournalsOfStore();
        ASSERT_EQ(found.size(), 1u);
        run.RecoverJournal(found[0]);
        EXPECT_EQ(Difference(StateOf(run), cut == whole.size() ? afterLast : beforeLast), "");
    }
}

// A journal meets a store it does not belong to: another store's, or the store was saved
// elsewhere since. It is not replayed.
TEST_F(JournalTest, AnotherStoresJournalDoesNotBelong) {
    {
        CRovanFactory crashed;
        StartRun(crashed);
        MakeChanges(crashed);
    }
    {
        CRovanFactory other;
        other.Open(StorePath());
        other.Year()->AssociationItems("PUPILS")[0]->SetAttributeValue("FIRST_NAME", "Zed");
        other.Save(StorePath());  // saved by another run since: the journal's file is gone
    }
    CRovanFactory next;
    StartRun(next);
    const std::vector<CJournalFound> journals = next.FindJournalsOfStore();
    ASSERT_EQ(journals.size(), 1u);
    const CJournalFound* found = &journals[0];
    EXPECT_FALSE(next.JournalBelongs(*found));
    const std::string aside = SetJournalAside(found->path);
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_FALSE(fs::exists(found->path));
    EXPECT_NE(aside.find("unsaved changes set aside"), std::string::npos) << aside;
}

// A year never saved is journaled whole in the user's folder, and comes back into a new run.
TEST_F(JournalTest, AYearNeverSavedComesBackFromTheUsersFolder) {
    StoreState lost;
    {
        CRovanFactory crashed;
        StartRun(crashed, false);
        crashed.NewDataStore(true);
        {
            const CStepScope step(crashed, "New Pupil");
            for (const char* name : {"Ann", "Ben"}) crashed.Year()->NewPupil()->SetAttributeValue("FIRST_NAME", name);
        }
        MakeChanges(crashed);
        lost = StateOf(crashed);
    }
    CRovanFactory next;
    StartRun(next, false);
    next.NewDataStore(false);
    const std::vector<CJournalFound> found = next.FindUnsavedJournals();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(next.JournalBelongs(found[0]));
    next.RecoverJournal(found[0]);
    EXPECT_EQ(Difference(StateOf(next), lost), "");
    EXPECT_TRUE(next.FindUnsavedJournals().empty()) << "the journal is this run's now";
    EXPECT_FALSE(next.JournalPath().empty());
    EXPECT_NE(next.Year()->NewPupil()->ID(), next.Year()->AssociationItems("PUPILS")[0]->ID())
        << "new objects take temporary IDs the recovered ones do not have";
}

}  // namespace
}  // namespace vantaro::test

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "domain/DomainFixture.h"
#include "domain/People.h"
#include "domain/PupilRecords.h"
#include "domain/StoreState.h"
#include "factory/CChangeJournal.h"
#include "factory/DataStoreErrors.h"
#include "factory/JournalFormat.h"
#include "routines/SystemFiles.h"
#include "support/MemoryEnvironment.h"

namespace vantaro::test {
namespace {

const std::string kStore = "/school/Year.ods";
const std::string kJournal = "/school/.Year.ods.journal";
const std::string kUnsaved = "/user";

// A run of the program on a machine of the test's own: history, journal and lock on, as the
// program's main factory has them. A crash keeps only what was synced (MemoryEnvironment).
class JournalFaultTest : public ::testing::Test {
protected:
    JournalFaultTest() {
        env.MakeFolder("/school");
        env.MakeFolder(kUnsaved);
        CRovanFactory maker;
        CYear* year = maker.NewDataStore(false);
        for (const char* name : {"Ann", "Ben"}) year->NewPupil()->SetAttributeValue("FIRST_NAME", name);
        maker.Save(kStore);
    }

    std::unique_ptr<CRovanFactory> StartRun(bool open = true) {
        auto run = std::make_unique<CRovanFactory>();
        run->EnableHistory(true);
        run->EnableJournal(kUnsaved);
        run->EnableLocking(true);
        if (open) run->Open(kStore);
        return run;
    }
    // The machine stops now: what was synced is all there is when it starts again.
    void Crash() { env.StartAfterCrash(env.Durable()); }
    // A run after the crash takes back what the journal of the store holds.
    StoreState Recovered() {
        const std::unique_ptr<CRovanFactory> run = StartRun();
        const std::vector<CJournalFound> found = run->FindJournalsOfStore();
        EXPECT_EQ(found.size(), 1u);
        if (!found.empty()) run->RecoverJournal(found[0]);
        return StateOf(*run);
    }
    static void Type(CRovanFactory& run, int pupil, const std::string& name) {
        const CStepScope step(run, "Typing");
        run.Year()->AssociationItems("PUPILS").at(static_cast<std::size_t>(pupil))->SetAttributeValue("FIRST_NAME", name);
    }
    static std::vector<std::string> Captions(CFactory& run) {
        std::vector<std::string> captions;
        for (const CSafetyNotice& notice : run.TakeSafetyNotices()) captions.push_back(notice.caption);
        return captions;
    }
    // Fails the journal's nth write or sync (counted from 1) as the fault says.
    void FailJournalCall(IoKind kind, int nth, IoFault fault, const std::string& journal = kJournal) {
        auto count = std::make_shared<int>(0);
        env.fault = [=](const IoPoint& point) -> std::optional<IoFault> {
            if (point.kind != kind || point.path != journal || ++*count != nth) return std::nullopt;
            return fault;
        };
    }

    MemoryEnvironment env;
    sys::ScopedEnvironment installed{env};
    FakePlatform platform;
};

// Append changes the store as a whole and is no step to undo: the journal takes the whole store
// as its new start, so edits of appended objects after it come back after a crash.
TEST_F(JournalFaultTest, AppendIsJournaledAsANewStart) {
    {
        CRovanFactory other;
        CPupil* ann = other.NewDataStore(false)->NewPupil();
        ann->SetAttributeValue("FIRST_NAME", "Ann");
        ann->NewNote()->SetAttributeValue("DESCRIPTION", "Reads well");
        other.Save("/school/Other.ods");
    }
    StoreState lost;
    {
        const std::unique_ptr<CRovanFactory> run = StartRun();
        CRovanFactory scratch;
        const int before = run->Objects().Count();
        run->Append("/school/Other.ods", scratch);
        ASSERT_GT(run->Objects().Count(), before);
        Type(*run, 0, "Anna");
        lost = StateOf(*run);
        Crash();
    }
    EXPECT_EQ(Difference(Recovered(), lost), "");
}

// A write or sync of the journal that fails is cut back, the teacher is told, and the entry is
// written again ahead of the next: after a crash every change made since comes back, the failed
// one included, and the teacher was told when journaling resumed.
TEST_F(JournalFaultTest, AFailedJournalWriteIsWrittenAgainWithTheNext) {
    struct Case {
        const char* name;
        IoKind kind;
        IoFault fault;
    };
    const std::vector<Case> cases = {
        {"a short write", IoKind::Write, {EIO, 40}},
        {"a full disk", IoKind::Write, {ENOSPC}},
        {"a failed write", IoKind::Write, {EIO}},
        {"a failed sync", IoKind::Sync, {EIO}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StoreState lost;
        {
            const std::unique_ptr<CRovanFactory> run = StartRun();
            FailJournalCall(test.kind, 2, test.fault);
            Type(*run, 0, "Anna");
            Type(*run, 1, "Benny");  // its write fails
            EXPECT_EQ(Captions(*run), std::vector<std::string>{"Changes Not Journaled"});
            Type(*run, 0, "Annie");
            EXPECT_EQ(Captions(*run), std::vector<std::string>{"Changes Journaled Again"});
            Type(*run, 1, "Ben");
            lost = StateOf(*run);
            env.fault = nullptr;
            Crash();
        }
        const std::optional<CJournalContent> journal = ParseJournal(*env.FileBytes(kJournal));
        ASSERT_TRUE(journal.has_value());
        EXPECT_EQ(journal->entries.size(), 4u);
        EXPECT_FALSE(journal->damagedTail);
        EXPECT_EQ(Difference(Recovered(), lost), "");
        env.RemoveFile(kJournal);
    }
}

// A year never saved whose journal's first write (its header) fails: the header is written again
// with the next change, and the year comes back whole.
TEST_F(JournalFaultTest, AYearNeverSavedSurvivesATornHeader) {
    StoreState lost;
    std::string journal;
    {
        const std::unique_ptr<CRovanFactory> run = StartRun(false);
        run->NewDataStore(false);
        FailJournalCall(IoKind::Write, 1, {EIO, 10}, CChangeJournal::PathInFolder(kUnsaved));
        {
            const CStepScope step(*run, "New Pupil");
            run->Year()->NewPupil()->SetAttributeValue("FIRST_NAME", "Dan");
        }
        Type(*run, 0, "Danny");
        journal = run->JournalPath();
        lost = StateOf(*run);
        Crash();
    }
    const std::unique_ptr<CRovanFactory> run = StartRun(false);
    run->NewDataStore(false);
    const std::vector<CJournalFound> found = run->FindUnsavedJournals();
    ASSERT_EQ(found.size(), 1u);
    ASSERT_TRUE(found[0].Readable());
    run->RecoverJournal(found[0]);
    EXPECT_EQ(Difference(StateOf(*run), lost), "");
}

// Save never reads the journal back: the IDs it hands out are a journal entry of their own, so a
// save that fails after handing them out, and the changes after it, replay without an object twice.
TEST_F(JournalFaultTest, RenumberingIsJournaledAndSaveReadsNoJournal) {
    StoreState lost;
    {
        const std::unique_ptr<CRovanFactory> run = StartRun();
        {
            const CStepScope step(*run, "New Pupil");
            run->Year()->NewPupil()->SetAttributeValue("FIRST_NAME", "Cai");
        }
        bool journalRead = false;
        env.fault = [&](const IoPoint& point) -> std::optional<IoFault> {
            if (point.kind == IoKind::Read && point.path == kJournal) journalRead = true;
            if (point.kind == IoKind::Rename && point.path == kStore) return IoFault{EIO};  // the save's last step
            return std::nullopt;
        };
        EXPECT_THROW(run->Save(kStore), ESaveError);
        EXPECT_FALSE(journalRead);
        env.fault = nullptr;
        Type(*run, 2, "Caitlin");
        lost = StateOf(*run);
        Crash();
    }
    EXPECT_EQ(Difference(Recovered(), lost), "");
}

// A run that has the store read-only (another run holds it) never offers, takes over, moves or
// removes the holder's journal; its own changes go to the user's folder.
TEST_F(JournalFaultTest, AReadOnlyRunLeavesTheHoldersJournalAlone) {
    const std::unique_ptr<CRovanFactory> holder = StartRun();
    Type(*holder, 0, "Anna");
    const std::string holders = *env.FileBytes(kJournal);
    const sys::RunIdentity holderRun = env.run;
    env.run.host = "desk";
    env.run.machine = "machine-2";
    env.run.run = "run-desk";
    platform.prompts.answers = {true};  // open it read-only
    const std::unique_ptr<CRovanFactory> reader = StartRun();
    EXPECT_TRUE(reader->ReadOnly());
    EXPECT_TRUE(reader->FindJournalsOfStore().empty());
    Type(*reader, 1, "Bea");
    EXPECT_EQ(reader->JournalPath().rfind(kUnsaved, 0), 0u) << reader->JournalPath();
    EXPECT_EQ(*env.FileBytes(kJournal), holders);
    env.run = holderRun;
}

// A journal no run replayed or set aside is never written over: a damaged one is set aside whole
// (the teacher told) before this run's journal is made; one that starts from the store's file is
// found by that, whatever the store or the journal is called now.
TEST_F(JournalFaultTest, AJournalNotReplayedIsNeverWrittenOver) {
    {
        const std::unique_ptr<CRovanFactory> run = StartRun();
        Type(*run, 0, "Anna");
        Crash();
    }
    std::string damaged = *env.FileBytes(kJournal);
    damaged[3] ^= 0x20;  // its header
    env.PutFile(kJournal, damaged);
    {
        const std::unique_ptr<CRovanFactory> run = StartRun();
        const std::vector<CJournalFound> found = run->FindJournalsOfStore();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_FALSE(found[0].Readable());
        Type(*run, 1, "Bea");
        EXPECT_EQ(Captions(*run), std::vector<std::string>{"Unsaved Changes Set Aside"});
        bool kept = false;
        for (const std::string& name : env.Names("/school"))
            kept = kept || (name.find("set aside") != std::string::npos && env.FileBytes("/school/" + name) == damaged);
        EXPECT_TRUE(kept);
        Crash();
    }
    // The store and its journal renamed together; then only the store renamed.
    for (const bool journalToo : {true, false}) {
        SCOPED_TRACE(journalToo);
        env.Rename(kStore, "/school/Year 8.ods", true);
        if (journalToo) env.Rename(kJournal, "/school/.Year 8.ods.journal", true);
        CRovanFactory run;
        run.EnableJournal(kUnsaved);
        run.EnableLocking(true);
        run.Open("/school/Year 8.ods");
        const std::vector<CJournalFound> found = run.FindJournalsOfStore();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_TRUE(run.JournalBelongs(found[0]));
        run.Clear();
        env.Rename("/school/Year 8.ods", kStore, true);
        if (journalToo) env.Rename("/school/.Year 8.ods.journal", kJournal, true);
    }
}

// A byte damaged in the middle of the journal: the entries before it are read, the teacher learns
// how many of how many, and the journal is kept aside whole when the readable ones are recovered.
TEST_F(JournalFaultTest, ADamagedEntryIsCountedAndTheJournalKeptWhole) {
    {
        const std::unique_ptr<CRovanFactory> run = StartRun();
        for (int i = 0; i < 8; ++i) Type(*run, i % 2, "Name " + std::to_string(i));
        Crash();
    }
    std::string text = *env.FileBytes(kJournal);
    std::size_t third = 0;
    for (int i = 0; i < 3; ++i) third = text.find("<ENTRY ", third + 1);
    text[text.find("FIRST_NAME", third) + 2] ^= 0x01;
    env.PutFile(kJournal, text);
    const std::unique_ptr<CRovanFactory> run = StartRun();
    const std::vector<CJournalFound> found = run->FindJournalsOfStore();
    ASSERT_EQ(found.size(), 1u);
    const CJournalContent& content = *found[0].content;
    EXPECT_EQ(content.entries.size(), 2u);
    EXPECT_EQ(content.entriesFound, 8u);
    EXPECT_EQ(content.EntriesLeftOut(), 6u);
    run->RecoverJournal(found[0]);
    EXPECT_EQ(MemberTexts(*run->Year(), "PUPILS")[1], "Name 1");
    bool keptWhole = false;
    for (const std::string& name : env.Names("/school"))
        keptWhole = keptWhole || env.FileBytes("/school/" + name) == text;
    EXPECT_TRUE(keptWhole);
}

// A full disk while typing: the teacher is told at the first change that cannot be journaled and
// again once there is room; after a crash every change comes back.
TEST_F(JournalFaultTest, AFullDiskLosesNoChangeOnceThereIsRoom) {
    StoreState lost;
    {
        const std::unique_ptr<CRovanFactory> run = StartRun();
        Type(*run, 0, "Anna");
        env.capacity = env.FileBytes(kStore)->size() + env.FileBytes(kJournal)->size() + 700;
        for (int i = 0; i < 12; ++i) Type(*run, i % 2, "Name " + std::string(40, 'a' + static_cast<char>(i)));
        EXPECT_EQ(Captions(*run), std::vector<std::string>{"Changes Not Journaled"});
        env.capacity.reset();
        Type(*run, 0, "Anna again");
        EXPECT_EQ(Captions(*run), std::vector<std::string>{"Changes Journaled Again"});
        lost = StateOf(*run);
        Crash();
    }
    EXPECT_EQ(Difference(Recovered(), lost), "");
}

// Fields committed in a window that stays open (a command's step still open) are journaled as
// they are committed; recovered, they make one step to undo.
TEST_F(JournalFaultTest, FieldsCommittedInAnOpenWindowSurviveACrash) {
    StoreState before, lost;
    {
        const std::unique_ptr<CRovanFactory> run = StartRun();
        before = StateOf(*run);
        run->BeginStep("File Properties");
        Type(*run, 0, "Anna");
        Type(*run, 1, "Benny");
        {
            const CStepScope step(*run, "New Pupil");
            run->Year()->NewPupil()->SetAttributeValue("FIRST_NAME", "Cai");
        }
        lost = StateOf(*run);
        Crash();  // before the window closes
    }
    const std::unique_ptr<CRovanFactory> run = StartRun();
    const std::vector<CJournalFound> found = run->FindJournalsOfStore();
    ASSERT_EQ(found.size(), 1u);
    run->RecoverJournal(found[0]);
    EXPECT_EQ(StateOf(*run).text, lost.text);
    EXPECT_EQ(run->History().DoneCount(), 1u);
    run->Undo();
    EXPECT_EQ(StateOf(*run).text, before.text);
}

// The open editor's draft is journaled as typing to come: a crash keeps it in its attribute; a
// draft cancelled is gone again; a draft committed is one step with its commit.
TEST_F(JournalFaultTest, AnEditorsDraftSurvivesACrashUntilCommittedOrCancelled) {
    const auto pupil = [](CRovanFactory& run) { return run.Year()->AssociationItems("PUPILS").at(0); };
    const auto recoveredName = [&] {
        Crash();
        const std::unique_ptr<CRovanFactory> run = StartRun();
        const std::vector<CJournalFound> found = run->FindJournalsOfStore();
        if (!found.empty()) run->RecoverJournal(found[0]);
        const std::string name = pupil(*run)->GetAttributeValue("FIRST_NAME");
        const std::size_t steps = run->History().DoneCount();
        run->DiscardJournal();
        return std::make_pair(name, steps);
    };
    {
        const std::unique_ptr<CRovanFactory> run = StartRun();
        run->JournalDraft(*pupil(*run), "FIRST_NAME", "Annab");
        run->JournalDraft(*pupil(*run), "FIRST_NAME", "Annabel");
        EXPECT_EQ(recoveredName(), std::make_pair(std::string("Annabel"), std::size_t{1}));
    }
    {
        const std::unique_ptr<CRovanFactory> run = StartRun();
        run->JournalDraft(*pupil(*run), "FIRST_NAME", "Annabel");
        run->DropDraft(*pupil(*run));  // cancelled
        EXPECT_EQ(recoveredName().first, "Ann");
    }
    {
        const std::unique_ptr<CRovanFactory> run = StartRun();
        run->JournalDraft(*pupil(*run), "FIRST_NAME", "Anna");
        Type(*run, 0, "Anna");
        run->DropDraft(*pupil(*run));
        EXPECT_EQ(recoveredName(), std::make_pair(std::string("Anna"), std::size_t{1}));
    }
}

// Unsaved changes set aside are not offered again, and setting them aside again does not make
// their name grow; a read-only run's journal is offered when its store is next opened.
TEST_F(JournalFaultTest, JournalsSetAsideStayAsideAndAReadOnlyRunsAreOffered) {
    {
        const std::unique_ptr<CRovanFactory> run = StartRun(false);
        run->NewDataStore(false);
        {
            const CStepScope step(*run, "New Pupil");
            run->Year()->NewPupil();
        }
        Crash();
    }
    {
        const std::unique_ptr<CRovanFactory> run = StartRun(false);
        const std::vector<CJournalFound> found = run->FindUnsavedJournals();
        ASSERT_EQ(found.size(), 1u);
        const std::string aside = SetJournalAside(found[0].path);
        EXPECT_TRUE(run->FindUnsavedJournals().empty());
        const std::string again = SetJournalAside(aside);
        EXPECT_EQ(again.find("set aside", again.find("set aside") + 1), std::string::npos) << again;
    }
    // A run on another machine had the store read-only while this one held it.
    StoreState lost;
    {
        const std::unique_ptr<CRovanFactory> holder = StartRun();
        const sys::RunIdentity holderRun = env.run;
        env.run.machine = "machine-2";
        env.run.run = "run-ro";
        platform.prompts.answers = {true};
        const std::unique_ptr<CRovanFactory> reader = StartRun();
        ASSERT_TRUE(reader->ReadOnly());
        Type(*reader, 1, "Bea");
        lost = StateOf(*reader);
        env.run = holderRun;
        holder->Clear();
        Crash();
    }
    EXPECT_EQ(Recovered().text, lost.text);
}

}  // namespace
}  // namespace vantaro::test

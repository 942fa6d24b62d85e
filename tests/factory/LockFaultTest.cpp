#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "factory/CStoreLock.h"
#include "factory/DataStoreErrors.h"
#include "factory/StoreFixture.h"
#include "routines/SystemFiles.h"
#include "support/FakePlatform.h"
#include "support/MemoryEnvironment.h"

namespace vantaro::test {
namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
const std::string kStore = "/school/Year.ods";
const std::string kLock = "/school/.Year.ods.lock";

// The store on a machine of the test's own, where runs, boots, machines and clocks are set at will.
class LockFaultTest : public ::testing::Test {
protected:
    LockFaultTest() {
        env_.MakeFolder("/school");
        CTestFactory maker;
        MakeSmallStore(maker);
        maker.Save(kStore);
    }
    // A lock as a run described by the fields would have written it.
    void PlantLock(const std::string& user, const std::string& host, const std::string& machine, const std::string& boot,
                   std::int64_t pid, std::int64_t started, int sign = 0) {
        env_.PutFile(kLock, "USER=" + user + "\nHOST=" + host + "\nMACHINE=" + machine + "\nBOOT=" + boot +
                                "\nRUN=other-run\nPID=" + std::to_string(pid) + "\nSTARTED=" + std::to_string(started) +
                                "\nSINCE=46000.5\nINTERVAL=30\nSIGN=" + std::to_string(sign) + "\n");
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const auto& prompt : platform_.prompts.prompts) captions.push_back(prompt.caption);
        return captions;
    }

    MemoryEnvironment env_;
    sys::ScopedEnvironment installed_{env_};
    FakePlatform platform_;
};

// Whose ended run a lock names decides whether the teacher is asked: her own run on this machine
// is hers to take back, a process ID now used by another program is no owner, and a restart of
// this machine ended every run of before; another user's ended run is asked about.
TEST_F(LockFaultTest, AnEndedRunIsTakenOverAndOnlyAnotherUsersAfterAsking) {
    struct Case {
        const char* name;
        std::string user;
        std::string boot;
        std::int64_t pid;
        std::int64_t started;
        bool asked;
    };
    env_.liveProcesses[77] = 9000;  // another program, started after the run that had ID 77
    const std::vector<Case> cases = {
        {"the teacher's own run, its process gone", "anna", "boot-1", 55, 4000, false},
        {"its process ID now another program's", "anna", "boot-1", 77, 4000, false},
        {"this machine started again since", "anna", "boot-0", 100, 5000, false},
        {"another user's run, its process gone", "ben", "boot-1", 55, 4000, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        platform_.prompts.prompts.clear();
        PlantLock(test.user, "laptop", "machine-1", test.boot, test.pid, test.started);
        CTestFactory factory;
        factory.EnableLocking(true);
        factory.Open(kStore);
        EXPECT_FALSE(factory.ReadOnly());
        EXPECT_EQ(platform_.prompts.prompts.size(), test.asked ? 1u : 0u);
        EXPECT_EQ(StateOf(CStoreLock::OwnerOf(kStore)->run), OwnerState::ThisRun);
        factory.Clear();
    }
    // A live run of this machine is never taken over.
    env_.liveProcesses[55] = 4000;
    PlantLock("anna", "laptop", "machine-1", "boot-1", 55, 4000);
    CTestFactory factory;
    factory.EnableLocking(true);
    platform_.prompts.answers = {true};
    factory.Open(kStore);
    EXPECT_TRUE(factory.ReadOnly());
    EXPECT_EQ(platform_.prompts.prompts.back().caption, "Store In Use");
}

// Another machine's lock counts as ended only after this run has seen it unchanged for two of its
// holder's intervals by its own steady clock: no clock of the two machines is compared, however far
// apart they are, and a sign of life starts the watch again.
TEST_F(LockFaultTest, AnotherMachinesLockEndsOnlyAfterThisRunSawItSilent) {
    PlantLock("ben", "desk", "machine-2", "boot-9", 55, 4000);
    env_.wallClock += 3600 * kSecond * 24;  // this machine's clock a day ahead
    CStoreLock lock;
    EXPECT_EQ(lock.Judge(kStore).state, LockState::InUse);
    env_.steadyClock += 59 * kSecond;
    EXPECT_EQ(lock.Judge(kStore).state, LockState::InUse);
    PlantLock("ben", "desk", "machine-2", "boot-9", 55, 4000, 1);  // a sign of life
    env_.steadyClock += 59 * kSecond;
    EXPECT_EQ(lock.Judge(kStore).state, LockState::InUse);
    env_.steadyClock += 2 * kSecond;
    EXPECT_EQ(lock.Judge(kStore).state, LockState::InUse) << "two intervals from the last sign, not the first sight";
    env_.steadyClock += 60 * kSecond;
    const CLockJudgement judged = lock.Judge(kStore);
    EXPECT_EQ(judged.state, LockState::Ended);
    EXPECT_FALSE(judged.certain);
    // Two machines cloned from one image share a host name: the other's process IDs are not judged.
    PlantLock("ben", "laptop", "machine-2", "boot-9", 55, 4000);
    EXPECT_EQ(CStoreLock().Judge(kStore).state, LockState::InUse);
}

// Two runs that both judged a lock ended both try to take it over: one holds it, the other is
// refused, and the lock names the one that holds it.
TEST_F(LockFaultTest, TwoRunsTakingOverOneEndedLockNeverBothHoldIt) {
    PlantLock("ben", "laptop", "machine-1", "boot-1", 55, 4000);
    CStoreLock first, second;
    const CLockJudgement judgedByFirst = first.Judge(kStore);
    const sys::RunIdentity firstRun = env_.run;
    env_.NewRun();
    const CLockJudgement judgedBySecond = second.Judge(kStore);
    ASSERT_EQ(judgedBySecond.state, LockState::Ended);
    EXPECT_TRUE(second.Take(kStore, judgedBySecond.owner));
    const sys::RunIdentity secondRun = env_.run;
    env_.run = firstRun;
    EXPECT_FALSE(first.Take(kStore, judgedByFirst.owner)) << "the lock now there is not the one judged";
    EXPECT_FALSE(first.Held());
    env_.run = secondRun;
    EXPECT_EQ(StateOf(CStoreLock::OwnerOf(kStore)->run), OwnerState::ThisRun);
    EXPECT_TRUE(second.Refresh());
}

// A run whose lock another took over learns it at its next sign of life: the teacher is told at
// once, and Save asks before writing.
TEST_F(LockFaultTest, ALockTakenOverIsToldAtOnceAndSaveAsks) {
    CTestFactory factory;
    factory.EnableLocking(true);
    factory.Open(kStore);
    factory.RefreshLock();
    EXPECT_TRUE(factory.TakeSafetyNotices().empty());
    PlantLock("ben", "desk", "machine-2", "boot-9", 55, 4000);  // another machine took it over
    factory.RefreshLock();
    const std::vector<CSafetyNotice> notices = factory.TakeSafetyNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].caption, "Store Taken Over");
    EXPECT_NE(notices[0].text.find("ben on desk"), std::string::npos) << notices[0].text;
    factory.RefreshLock();
    EXPECT_TRUE(factory.TakeSafetyNotices().empty()) << "told once";

    const std::string before = *env_.FileBytes(kStore);
    factory.FindObject(3)->SetAttributeValue("DESCRIPTION", "Mine");
    platform_.prompts.answers = {false};
    EXPECT_THROW(factory.Save(kStore), ESaveError);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Store Taken Over"});
    EXPECT_EQ(*env_.FileBytes(kStore), before);
}

// A folder that refuses the lock opens the store read-only with a word why, and Save says so
// again instead of blaming another copy of the program.
TEST_F(LockFaultTest, AFolderThatRefusesTheLockOpensReadOnlyAndSaysWhy) {
    env_.fault = [](const IoPoint& point) -> std::optional<IoFault> {
        if (point.kind == IoKind::Create && point.path.starts_with("/school/.")) return IoFault{EACCES};
        return std::nullopt;
    };
    CTestFactory factory;
    factory.EnableLocking(true);
    factory.Open(kStore);
    EXPECT_TRUE(factory.ReadOnly());
    EXPECT_EQ(Captions(), std::vector<std::string>{"Store Read-Only"});
    EXPECT_THROW(factory.Save(kStore), ESaveError);
    EXPECT_NE(platform_.prompts.prompts.back().text.find("folder you may not change"), std::string::npos);
}

// A lock file is read only at its start, however large it has grown.
TEST_F(LockFaultTest, OnlyTheStartOfALockFileIsRead) {
    env_.PutFile(kLock, "USER=ben\nHOST=desk\n" + std::string(64 << 20, 'x'));
    const std::optional<CLockOwner> owner = CStoreLock::OwnerOf(kStore);
    ASSERT_TRUE(owner.has_value());
    EXPECT_EQ(owner->user, "ben");
    EXPECT_LE(owner->text.size(), CStoreLock::kMostRead);
}

}  // namespace
}  // namespace vantaro::test

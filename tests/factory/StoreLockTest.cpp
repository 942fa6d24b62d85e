#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>

#include "factory/CStoreLock.h"
#include "factory/DataStoreErrors.h"
#include "factory/RunOwner.h"
#include "routines/SystemFiles.h"
#include "factory/StoreFixture.h"
#include "support/FakePlatform.h"
#include "support/LiveProcess.h"
#include "support/TempDir.h"

namespace vantaro::test {
namespace {

namespace fs = std::filesystem;

// The small store saved as Year.ods; factories with locking on, as the program's main one.
class StoreLockTest : public ::testing::Test {
protected:
    StoreLockTest() {
        CTestFactory maker;
        MakeSmallStore(maker);
        maker.Save(path_);
    }
    void Lock(CTestFactory& factory) {
        factory.EnableLocking(true);
        factory.Open(path_);
    }
    // A lock file as another run would leave it.
    void PlantLock(const std::string& host, std::int64_t pid) {
        std::ofstream(CStoreLock::PathFor(path_)) << "USER=anna\nHOST=" << host << "\nPID=" << pid << "\nSINCE=46000.5\n";
    }

    FakePlatform platform_;
    TempDir dir_;
    const std::string path_ = (dir_ / "Year.ods").string();
};

// A store open in one run opens in a second only read-only (or not at all): Save to it is
// refused, Save As elsewhere works and locks the new file. The lock goes with the store.
TEST_F(StoreLockTest, ASecondRunOpensALockedStoreReadOnly) {
    CTestFactory first;
    Lock(first);
    EXPECT_TRUE(fs::exists(CStoreLock::PathFor(path_)));
    EXPECT_FALSE(first.ReadOnly());

    // Another copy of the program: a live process of this machine holds the lock.
    fs::remove(CStoreLock::PathFor(path_));
    PlantLock(sys::HostName(), AnotherLiveProcess());
    CTestFactory second;
    platform_.prompts.answers = {false};
    EXPECT_THROW(Lock(second), EOpenCancelled);
    ASSERT_EQ(platform_.prompts.prompts.size(), 1u);
    EXPECT_EQ(platform_.prompts.prompts[0].caption, "Store In Use");
    EXPECT_NE(platform_.prompts.prompts[0].text.find("anna on " + sys::HostName() + " since"), std::string::npos)
        << platform_.prompts.prompts[0].text;
    EXPECT_EQ(second.Objects().Count(), 0) << "not opened";

    platform_.prompts.answers = {true};
    Lock(second);
    EXPECT_TRUE(second.ReadOnly());
    second.FindObject(3)->SetAttributeValue("DESCRIPTION", "Changed");
    EXPECT_THROW(second.Save(path_), ESaveError);
    EXPECT_EQ(platform_.prompts.prompts.back().caption, "Save Error");
    const std::string other = (dir_ / "Mine.ods").string();
    second.Save(other);
    EXPECT_FALSE(second.ReadOnly());
    EXPECT_TRUE(CStoreLock::OwnerOf(other).has_value());
    EXPECT_NE(StateOf(CStoreLock::OwnerOf(path_)->run), OwnerState::ThisRun) << "the other run's lock stays";

    second.Clear();
    EXPECT_FALSE(fs::exists(CStoreLock::PathFor(other))) << "closing the store releases its lock";
}

// Another user's lock whose run has ended (its process gone from this machine, a zombie
// included) may be taken over after asking.
TEST_F(StoreLockTest, AnotherUsersEndedRunIsTakenOverAfterAsking) {
    PlantLock(sys::HostName(), 99999999);
    CTestFactory factory;
    platform_.prompts.answers = {true};
    Lock(factory);
    EXPECT_FALSE(factory.ReadOnly());
    ASSERT_EQ(platform_.prompts.prompts.size(), 1u);
    EXPECT_NE(platform_.prompts.prompts[0].text.find("no longer running"), std::string::npos);
    ASSERT_TRUE(CStoreLock::OwnerOf(path_).has_value());
    EXPECT_EQ(StateOf(CStoreLock::OwnerOf(path_)->run), OwnerState::ThisRun);

#ifndef _WIN32
    // A process that has ended and is not yet reaped (a zombie) runs no more.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    ::usleep(50'000);
    EXPECT_FALSE(sys::CurrentEnvironment().ProcessRuns(ended, 0));
    ::waitpid(ended, nullptr, 0);
#endif
}

// Something else replaced the file since this run read it: Save asks before replacing it.
TEST_F(StoreLockTest, SaveAsksBeforeReplacingAFileChangedOnDisk) {
    CTestFactory factory;
    Lock(factory);
    factory.FindObject(3)->SetAttributeValue("DESCRIPTION", "Mine");
    factory.Save(path_);
    EXPECT_TRUE(platform_.prompts.prompts.empty()) << "the file as this run wrote it";
    {
        CTestFactory elsewhere;
        elsewhere.Open(path_);
        elsewhere.FindObject(3)->SetAttributeValue("DESCRIPTION", "Theirs and longer");
        elsewhere.Save(path_);
    }
    const std::string theirs = ReadFileBytes(path_);
    factory.FindObject(3)->SetAttributeValue("DESCRIPTION", "Mine again");
    platform_.prompts.answers = {false};
    EXPECT_THROW(factory.Save(path_), ESaveError);
    ASSERT_EQ(platform_.prompts.prompts.size(), 1u);
    EXPECT_EQ(platform_.prompts.prompts[0].caption, "File Changed On Disk");
    EXPECT_EQ(ReadFileBytes(path_), theirs);
    platform_.prompts.answers = {true};
    factory.Save(path_);
    EXPECT_EQ(ReadFileBytes(dir_ / "Year.~ods"), theirs);

    // A file put in its place with the same size and time is told by its content.
    platform_.prompts.prompts.clear();
    const std::string mine = ReadFileBytes(path_);
    const auto written = fs::last_write_time(path_);
    std::string copy = mine;
    copy[copy.size() / 2] ^= 0x01;
    WriteFileBytes(path_, copy);
    fs::last_write_time(path_, written);
    platform_.prompts.answers = {false};
    EXPECT_THROW(factory.Save(path_), ESaveError);
    ASSERT_EQ(platform_.prompts.prompts.size(), 1u);
    EXPECT_EQ(platform_.prompts.prompts[0].caption, "File Changed On Disk");
}

}  // namespace
}  // namespace vantaro::test

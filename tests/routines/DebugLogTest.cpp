/*
 * Tests DebugLog writing into a temporary folder. Lines are appended to DebugLog.txt, each ending
 * in CR LF. A log last written more than three days ago is replaced rather than appended to. A log
 * path that can't be written raises EInOutError.
 */
#include "routines/DebugLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "routines/Errors.h"
#include "support/TempDir.h"

namespace vantaro {
namespace {

namespace fs = std::filesystem;

class DebugLogTest : public ::testing::Test {
protected:
    void Log(std::string_view text) { DebugLog(dir_.path().string(), text); }

    test::TempDir dir_;
};

TEST_F(DebugLogTest, AppendsLinesToARecentLog) {
    Log("first");
    Log("second");
    EXPECT_EQ(test::ReadFileBytes(dir_ / "DebugLog.txt"), "first\r\nsecond\r\n");
}

TEST_F(DebugLogTest, StartsAfreshWhenTheLogIsOlderThanThreeDays) {
    test::WriteFileBytes(dir_ / "DebugLog.txt", "old\r\n");
    // 73 hours is just past three days of 72 hours.
    fs::last_write_time(dir_ / "DebugLog.txt", fs::file_time_type::clock::now() - std::chrono::hours(73));
    Log("new");
    EXPECT_EQ(test::ReadFileBytes(dir_ / "DebugLog.txt"), "new\r\n");
}

TEST_F(DebugLogTest, RaisesInOutErrorWhenTheLogCannotBeWritten) {
    // A folder with the log's name means the file can't be opened for writing.
    fs::create_directory(dir_ / "DebugLog.txt");
    EXPECT_THROW(Log("line"), EInOutError);
}

}  // namespace
}  // namespace vantaro

/*
 * Runs the store tool as a separate process through the shell and checks its exit status and text:
 * help and version succeed with status 0 on standard output, while an unknown verb and output that
 * cannot be written both end with status 2 and a message on standard error.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace vantaro::test {
namespace {

// Quoted for the shell, so a build path with spaces stays one word.
std::string Tool() { return ShellQuote(VANTARO_STORE_TOOL); }

TEST(StoreTool, HelpAndVersionSucceed) {
    const CommandResult help = RunCommand(Tool() + " --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: vantaro-store"), std::string::npos);

    const CommandResult version = RunCommand(Tool() + " --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.out.find("vantaro-store 1.12."), std::string::npos);
}

TEST(StoreTool, UnknownVerbPrintsUsageToStandardErrorAndExits2) {
    const CommandResult result = RunCommand(Tool() + " frobnicate");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.out.empty());
    EXPECT_NE(result.err.find("unknown verb \"frobnicate\""), std::string::npos);
    EXPECT_NE(result.err.find("Usage: vantaro-store"), std::string::npos);
}

// Standard output on a full disk: the text asked for is lost, so the verb fails with the reason.
TEST(StoreTool, OutputThatCannotBeWrittenExits2) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
    const TempDir dir;
    const std::string store = ShellQuote((dir / "Year.ods").string());
    // A valid store must exist first, so a failure below can only come from writing the output.
    ASSERT_EQ(RunCommand(Tool() + " new --seed " + store).exitCode, 0);
    for (const std::string verb : {"unpack", "info"}) {
        // Only standard output goes to the full device; standard error is still captured for the
        // message check.
        const CommandResult result = RunCommand("{ " + Tool() + " " + verb + " " + store + " >/dev/full; }");
        EXPECT_EQ(result.exitCode, 2) << verb;
        EXPECT_NE(result.err.find("vantaro-store " + verb + ": cannot write standard output"), std::string::npos)
            << verb << ": " << result.err;
    }
}

}  // namespace
}  // namespace vantaro::test

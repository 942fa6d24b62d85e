#include <gtest/gtest.h>

#include "domain/CRovanFactory.h"
#include "support/FakePlatform.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace vantaro::test {
namespace {

// A write past the user's file-size limit (ulimit -f) fails with a message and a status, as a
// full disk does: the program is never ended by the system's signal for it.
TEST(FileSizeLimit, AWritePastTheLimitIsAnErrorNotTheEnd) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file-size limit signal";
#else
    FakePlatform platform;
    TempDir dir;
    CRovanFactory factory;
    factory.NewDataStore(true);
    factory.Settings().CompressDatastore = false;
    factory.Save((dir / "Plain.ods").string());
    const CommandResult result = RunCommand(ChangeFolder(dir.path().string()) + " && ulimit -f 8 && " +
                                            ShellQuote(VANTARO_STORE_TOOL) + " copy Plain.ods Copy.ods");
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_NE(result.err.find("vantaro-store copy:"), std::string::npos) << result.err;
#endif
}

}  // namespace
}  // namespace vantaro::test

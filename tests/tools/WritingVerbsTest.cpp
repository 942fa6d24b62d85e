// The store tool's writing verbs (pack, extract, unpack, copy, check --repair) and the files they
// write over: only ordinary files, never in place, never a store open in the program unasked.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <fstream>

#include "domain/CRovanFactory.h"
#include "factory/PrivateFiles.h"
#include "routines/SystemFiles.h"
#include "support/FakePlatform.h"
#include "support/LiveProcess.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace vantaro::test {
namespace {

namespace fs = std::filesystem;

// A seeded year saved packed as Year.ods, plain as Plain.ods and as its text Year.xml, with
// Other.ods a second packed store, in a folder of its own.
class WritingVerbsTest : public ::testing::Test {
protected:
    WritingVerbsTest() {
        CRovanFactory factory;
        factory.NewDataStore(true);
        factory.Settings().CompressDatastore = false;
        factory.Save(Path("Plain.ods"));
        fs::copy_file(Path("Plain.ods"), Path("Year.xml"));
        factory.Settings().CompressDatastore = true;
        factory.Save(Path("Year.ods"));
        factory.Save(Path("Other.ods"));
        for (const char* copy : {"Year.~ods", "Other.~ods"}) fs::remove(dir_ / copy);
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // The tool run in the folder; a verb that would block on a pipe is stopped after a while.
    CommandResult Run(const std::string& arguments, const std::string& before = "") const {
        std::string command = ChangeFolder(dir_.path().string()) + " && ";
#ifndef _WIN32
        command += before + "timeout 60 ";
#endif
        return RunCommand(command + ShellQuote(VANTARO_STORE_TOOL) + " " + arguments);
    }
    // Every file of the folder with its bytes (a folder or pipe by its kind).
    std::vector<std::pair<std::string, std::string>> Files() const {
        std::vector<std::pair<std::string, std::string>> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path())) {
            const std::string name = entry.path().filename().string();
            files.emplace_back(name, entry.is_regular_file() ? ReadFileBytes(entry.path())
                                                             : entry.is_directory() ? "(folder)" : "(other)");
        }
        std::sort(files.begin(), files.end());
        return files;
    }
    // Marks Year.ods as open in the program by a run that goes on.
    void OpenInTheProgram() const {
        std::ofstream(dir_ / ".Year.ods.lock") << "USER=anna\nHOST=" << sys::HostName()
                                               << "\nPID=" << AnotherLiveProcess() << "\nSINCE=46000\n";
    }

    FakePlatform platform_;
    TempDir dir_;
};

// A store open in the program is not written over: the program would later save its own copy
// over the tool's. Every writing verb refuses alike, and --force says what it risks. (pack,
// extract and unpack used to write over it with status 0 where copy refused.)
TEST_F(WritingVerbsTest, AStoreOpenInTheProgramIsWrittenOverByNoVerbUnforced) {
    OpenInTheProgram();
    const std::string before = ReadFileBytes(Path("Year.ods"));
    for (const char* verb : {"pack Year.xml Year.ods", "extract Other.ods Year.ods", "unpack Other.ods Year.ods",
                             "copy Plain.ods Year.ods", "check Year.ods --repair"}) {
        SCOPED_TRACE(verb);
        // check repairs only a store with errors: one with an object that no association holds.
        if (std::string(verb).starts_with("check")) {
            std::string orphaned = ReadFileBytes(Path("Plain.ods"));
            orphaned.insert(orphaned.find("</OBJECT_STORE>"), "<OBJECT ID=\"9999\" CLASS=\"CNote\">\r\n</OBJECT>\r\n");
            WriteFileBytes(Path("Year.ods"), orphaned);
        }
        const std::string held = ReadFileBytes(Path("Year.ods"));
        const CommandResult refused = Run(verb);
        EXPECT_EQ(refused.exitCode, 1) << refused.err;
        EXPECT_NE(refused.err.find("Year.ods is open in the program (anna on "), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("give --force to write it all the same (the program's next save"), std::string::npos)
            << refused.err;
        EXPECT_TRUE(ReadFileBytes(Path("Year.ods")) == held);

        const CommandResult forced = Run(std::string(verb) + " --force");
        EXPECT_EQ(forced.exitCode, 0) << forced.err;
        EXPECT_NE(forced.err.find("writing it all the same as --force asks"), std::string::npos) << forced.err;
        WriteFileBytes(Path("Year.ods"), before);
    }
    EXPECT_EQ(Run("copy Plain.ods Free.ods").exitCode, 0) << "another file is free";
}

#ifndef _WIN32  // pipes, device nodes, permission bits and the file size limit are POSIX ones
// Outputs are only ever ordinary files. pack and extract used to put a file in place of a pipe or
// a device node with status 0 (run as the superuser, the system's full-disk device became a
// file), and unpack into a pipe waited for ever.
TEST_F(WritingVerbsTest, OnlyOrdinaryFilesAreWritten) {
    ASSERT_EQ(::mkfifo(Path("Pipe.ods").c_str(), 0600), 0);
    fs::create_directory(dir_ / "Folder.ods");
    std::vector<std::string> outputs{"Pipe.ods", "Folder.ods"};
    // A device node of our own (the null device's numbers), never one of the system's.
    if (::mknod(Path("Device.ods").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) outputs.emplace_back("Device.ods");
    const auto files = Files();
    for (const std::string& out : outputs) {
        for (const std::string& verb : {"pack Year.xml ", "extract Year.ods ", "unpack Year.ods ", "copy Year.ods "}) {
            SCOPED_TRACE(verb + out);
            const CommandResult result = Run(verb + out);
            EXPECT_EQ(result.exitCode, 2) << result.err;
            EXPECT_NE(result.err.find("not written: " + out + " is a"), std::string::npos) << result.err;
            EXPECT_NE(result.err.find("the tool writes only ordinary files"), std::string::npos) << result.err;
            EXPECT_TRUE(Files() == files);
        }
    }
    struct stat status {};
    ASSERT_EQ(::stat(Path("Pipe.ods").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// Each verb writes through a private file renamed into place, so a full disk (here the file size
// limit) leaves every file as it was, an output that is the verb's own input too. (unpack over its
// own input used to leave 8 KB of text where the store was, and name a ".~ods" that was not there.)
TEST_F(WritingVerbsTest, AFullDiskLeavesEveryFileAsItWas) {
    WriteFileBytes(Path("Out.xml"), "an older text");
    const auto files = Files();
    const std::string full = "trap '' XFSZ; ulimit -f 1; ";
    for (const char* verb : {"unpack Year.ods Year.ods", "unpack Year.ods Out.xml", "pack Year.xml Year.xml",
                             "pack Year.xml Year.ods", "extract Year.ods Year.ods", "extract Year.ods Out.xml",
                             "copy Plain.ods Year.ods", "copy Year.ods Year.ods"}) {
        SCOPED_TRACE(verb);
        const CommandResult result = Run(verb, full);
        EXPECT_EQ(result.exitCode, 2) << result.err;
        EXPECT_NE(result.err.find("File too large"), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("~ods"), std::string::npos) << result.err;
        EXPECT_TRUE(Files() == files);
    }
    // With room, an output that is the input is replaced whole.
    const std::string plain = ReadFileBytes(Path("Plain.ods"));
    EXPECT_EQ(Run("unpack Year.ods Year.ods").exitCode, 0);
    EXPECT_TRUE(ReadFileBytes(Path("Year.ods")) == plain);
    EXPECT_EQ(Run("pack Year.ods Year.ods").exitCode, 0);
    EXPECT_TRUE(Run("unpack Year.ods").out == plain);
}

// An output that replaces a file keeps its permission bits; a new one takes the usual ones (the
// umask's), not the private file's 0600 that pack and extract used to leave.
TEST_F(WritingVerbsTest, OutputsKeepThePermissionsOfWhatTheyReplace) {
    const auto mode = [&](const std::string& name) {
        return static_cast<unsigned>(fs::status(dir_ / name).permissions() & fs::perms::all);
    };
    for (const char* verb : {"pack Year.xml Out", "extract Year.ods Out", "unpack Year.ods Out"}) {
        SCOPED_TRACE(verb);
        fs::remove(dir_ / "Out");
        ASSERT_EQ(Run(verb, "umask 027; ").exitCode, 0);
        EXPECT_EQ(mode("Out"), 0640u);
        fs::permissions(dir_ / "Out", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        ASSERT_EQ(Run(verb, "umask 077; ").exitCode, 0);
        EXPECT_EQ(mode("Out"), 0604u);
    }
}
#endif

}  // namespace
}  // namespace vantaro::test

/*
 * Runs the store tool as a separate process on stores in a fresh temporary folder and checks its
 * exit codes, standard output and one-line error messages for the unpack, copy, info and check
 * verbs. Each test starts from the fixture's two saves of one seeded year, one packed and one
 * plain, and builds damaged or altered variants by editing their bytes. Run changes into that
 * folder first, so the tool works with bare file names and writes its side files, such as the
 * .~ods copies and DebugLog.txt, there.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <fstream>

#include "domain/CRovanFactory.h"
#include "factory/StoreArchive.h"
#include "factory/PrivateFiles.h"
#include "routines/SystemFiles.h"
#include "support/FakePlatform.h"
#include "support/LiveProcess.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace vantaro::test {
namespace {

namespace fs = std::filesystem;

std::string Tool() { return ShellQuote(VANTARO_STORE_TOOL); }

// True only for a non-empty text whose single newline is its last character: "x\n" passes, while
// "x\ny\n" and "x" fail.
bool IsOneLine(const std::string& text) {
    return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

// Each object of the store as text, in store order, so two stores can be compared by content
// whatever their packing.
std::vector<std::string> ObjectBlocks(const std::string& path) {
    CRovanFactory factory;
    factory.CFactory::Open(path);
    std::vector<std::string> blocks;
    for (int i = 0; i < factory.Objects().Count(); ++i) blocks.push_back(factory.Objects().Item(i)->ToText());
    return blocks;
}

// A seeded year saved packed as Year.ods and plain as Plain.ods, in a folder of its own.
class DataStoreVerbsTest : public ::testing::Test {
protected:
    // Any Year.~ods left by the saves is removed, so the folder starts with only the two stores.
    DataStoreVerbsTest() {
        CRovanFactory factory;
        factory.NewDataStore(true);
        factory.Settings().CompressDatastore = false;
        factory.Save(Path("Plain.ods"));
        factory.Settings().CompressDatastore = true;
        factory.Save(Path("Year.ods"));
        fs::remove(dir_ / "Year.~ods");
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Each call runs in its own shell. The folder change and the tool are joined by &&, so the
    // tool does not run if the change fails.
    CommandResult Run(const std::string& arguments) const {
        return RunCommand(ChangeFolder(dir_.path().string()) + " && " + Tool() + " " + arguments);
    }

    FakePlatform platform_;
    TempDir dir_;
};

TEST_F(DataStoreVerbsTest, UnpackGivesThePlainTextOfAPackedOrPlainStore) {
    const std::string plain = ReadFileBytes(Path("Plain.ods"));
    for (const char* file : {"Year.ods", "Plain.ods"}) {
        SCOPED_TRACE(file);
        const CommandResult result = Run(std::string("unpack ") + file);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, plain);
    }
    // Given an output name, the tool writes the plain text to that file instead of standard
    // output.
    EXPECT_EQ(Run("unpack Year.ods Year.xml").exitCode, 0);
    EXPECT_EQ(ReadFileBytes(Path("Year.xml")), plain);
}

TEST_F(DataStoreVerbsTest, UnpackOfADamagedArchiveIsAnError) {
    const std::string packed = ReadFileBytes(Path("Year.ods"));
    // Half of the packed bytes gives an archive that is cut short; the tool must say so on one
    // line and print nothing.
    WriteFileBytes(Path("Cut.ods"), packed.substr(0, packed.size() / 2));
    const CommandResult cut = Run("unpack Cut.ods");
    EXPECT_EQ(cut.exitCode, 2);
    EXPECT_TRUE(cut.out.empty());
    EXPECT_TRUE(IsOneLine(cut.err)) << cut.err;
    EXPECT_NE(cut.err.find("it is cut short"), std::string::npos) << cut.err;

    const CommandResult missing = Run("unpack Missing.ods");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(IsOneLine(missing.err)) << missing.err;
}

TEST_F(DataStoreVerbsTest, CopySavesAsSaveAsDoes) {
    // Copy packs by default, so the plain source yields an archive holding the same objects.
    const CommandResult packed = Run("copy Plain.ods Copy.ods");
    EXPECT_EQ(packed.exitCode, 0) << packed.err;
    EXPECT_TRUE(IsStoreArchive(ReadFileBytes(Path("Copy.ods"))));
    EXPECT_EQ(ObjectBlocks(Path("Copy.ods")), ObjectBlocks(Path("Plain.ods")));

    const std::string before = ReadFileBytes(Path("Copy.ods"));
    // Copying over an existing file with --plain writes the plain bytes exactly and keeps the
    // file's previous bytes as Copy.~ods.
    const CommandResult plain = Run("copy Year.ods Copy.ods --plain");
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(ReadFileBytes(Path("Copy.ods")), ReadFileBytes(Path("Plain.ods")));
    EXPECT_EQ(ReadFileBytes(Path("Copy.~ods")), before);
}

TEST_F(DataStoreVerbsTest, CopyFailuresAreOneLineAndExit2) {
    const char* cases[] = {
        "copy Year.ods",                       // no OUT
        "copy Missing.ods Copy.ods",           // no such file
        "copy Year.xml Copy.ods",              // not .ods
        "copy Year.ods missing/Copy.ods",      // the folder cannot take the file
        "copy Year.ods Copy.ods --packed",     // unknown option
    };
    // Year.xml exists so that the not-.ods case fails on its extension rather than on a missing
    // file.
    WriteFileBytes(Path("Year.xml"), "text");
    for (const char* arguments : cases) {
        SCOPED_TRACE(arguments);
        const CommandResult result = Run(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(IsOneLine(result.err)) << result.err;
    }
    // No failing case may leave an output file behind.
    EXPECT_FALSE(fs::exists(dir_ / "Copy.ods"));
}

// Info, copy and check say what the read left out. A copy elsewhere goes ahead; writing over the
// file it came from, which would then hold less than it did, needs --force. (A store whose year
// could not be found used to be copied over itself as an empty store, with exit 0.)
TEST_F(DataStoreVerbsTest, WhatWasLeftOutIsToldAndNeverWrittenOverItsFileUnasked) {
    std::string text = ReadFileBytes(Path("Plain.ods"));
    // Two objects of a class the reader does not know are inserted before the end tag. Copy and
    // info both report them, and the copy holds only the original objects.
    text.insert(text.find("</OBJECT_STORE>"),
                "<OBJECT ID=\"9998\" CLASS=\"CLetter\">\r\n</OBJECT>\r\n<OBJECT ID=\"9999\" CLASS=\"CLetter\">\r\n</OBJECT>\r\n");
    WriteFileBytes(Path("Later.ods"), text);
    const std::string leftOut = ": left out 2 objects of the unknown class CLetter\n";
    const CommandResult copied = Run("copy Later.ods Copy.ods");
    EXPECT_EQ(copied.exitCode, 0) << copied.err;
    EXPECT_EQ(copied.err, "vantaro-store copy" + leftOut);
    EXPECT_EQ(ObjectBlocks(Path("Copy.ods")), ObjectBlocks(Path("Plain.ods")));
    const CommandResult info = Run("info Later.ods");
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_EQ(info.err, "vantaro-store info" + leftOut);

    std::string orphaned = text;
    orphaned.insert(orphaned.find("</OBJECT_STORE>"), "<OBJECT ID=\"9997\" CLASS=\"CNote\">\r\n</OBJECT>\r\n");
    WriteFileBytes(Path("Orphan.ods"), orphaned);
    // Writing the store over itself, or repairing a store whose read left objects out, would lose
    // those objects. Both are refused with exit 1, and the files stay unchanged.
    for (const char* arguments : {"copy Later.ods Later.ods", "check Orphan.ods --repair"}) {
        SCOPED_TRACE(arguments);
        const CommandResult refused = Run(arguments);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.err.find("give --force"), std::string::npos) << refused.err;
    }
    EXPECT_EQ(ReadFileBytes(Path("Later.ods")), text);
    EXPECT_EQ(ReadFileBytes(Path("Orphan.ods")), orphaned);
    const CommandResult checked = Run("check Later.ods");
    EXPECT_EQ(checked.exitCode, 0);
    EXPECT_EQ(checked.err, "vantaro-store check" + leftOut);
    // With --force the copy over itself goes ahead, and the old bytes are kept as Later.~ods.
    const CommandResult forced = Run("copy Later.ods Later.ods --force");
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(ObjectBlocks(Path("Later.ods")), ObjectBlocks(Path("Plain.ods")));
    EXPECT_EQ(ReadFileBytes(Path("Later.~ods")), text);

    std::string rootless = ReadFileBytes(Path("Plain.ods"));
    const std::size_t root = rootless.find("ROOT_OBJECT_ID=\"");
    // Adding 16 skips past ROOT_OBJECT_ID=" so the replacement runs up to the closing quote. The
    // root then names no object, and the tool takes the file's single year as root and writes it
    // over itself without --force.
    rootless.replace(root, rootless.find('"', root + 16) - root + 1, "ROOT_OBJECT_ID=\"123456\"");
    WriteFileBytes(Path("Rootless.ods"), rootless);
    const CommandResult recovered = Run("copy Rootless.ods Rootless.ods");
    EXPECT_EQ(recovered.exitCode, 0) << recovered.err;
    EXPECT_NE(recovered.err.find("took the one year the file holds as its year"), std::string::npos);
    EXPECT_EQ(ObjectBlocks(Path("Rootless.ods")), ObjectBlocks(Path("Plain.ods")));

    // A property line cut before its closing tag is told with its line number.
    std::string cut = ReadFileBytes(Path("Plain.ods"));
    cut.insert(cut.find("</OBJECT_STORE>"), "<OBJECT ID=\"9996\" CLASS=\"CForm\">\r\n"
                                            "<ATTRIBUTE NAME=\"DESCRIPTION\" TYPE=\"STRING\">5B\r\n</OBJECT>\r\n");
    WriteFileBytes(Path("Cut.ods"), cut);
    for (const char* verb : {"info", "check"}) {
        SCOPED_TRACE(verb);
        const CommandResult result = Run(std::string(verb) + " Cut.ods");
        EXPECT_NE(result.err.find("left out 1 damaged line (line "), std::string::npos) << result.err;
    }
}

// Damaged files and files that are not stores are answered with one line that says what
// happened and what to do, never "no such file" for a file that is there.
TEST_F(DataStoreVerbsTest, DamagedAndStrangeFilesAreToldApartInOneLine) {
    const std::string packed = ReadFileBytes(Path("Year.ods"));
    std::string flipped = packed;
    // Changing one early byte must be reported as damage, and since Header.~ods exists, the
    // message names it as the copy to open.
    flipped[1] = static_cast<char>(flipped[1] ^ 0x5A);
    WriteFileBytes(Path("Header.ods"), flipped);
    WriteFileBytes(Path("Header.~ods"), packed);  // named, being there; Cut.ods has no copy to name
    WriteFileBytes(Path("Cut.ods"), packed.substr(0, 5));
    std::string plain = ReadFileBytes(Path("Plain.ods"));
    // Turning each CRLF into a lone CR gives line endings the tool must still read, so Mac.ods is
    // expected to succeed.
    for (std::size_t at; (at = plain.find("\r\n")) != std::string::npos;) plain.replace(at, 2, "\r");
    WriteFileBytes(Path("Mac.ods"), plain);
    fs::create_directory(dir_ / "Folder.ods");
#ifndef _WIN32
    // A named pipe is not an ordinary file, and opening one to read can block, so the tool must
    // reject it before reading.
    ASSERT_EQ(::mkfifo(Path("Pipe.ods").c_str(), 0600), 0);
#endif
    const struct {
        const char* file;
        int exitCode;
        const char* said;
    } cases[] = {
        {"Header.ods", 2, "could not be opened: it is damaged. The file is left as it is. Open its copy \"Header.~ods\""},
        {"Cut.ods", 2, "could not be opened: it is cut short (the end of the file is missing). The file is left as it is. "
                       "Open a copy of it from your backup folder instead, if you have one."},
        {"Mac.ods", 0, ""},
        {"Folder.ods", 2, "could not be opened: it is not an ordinary file"},
#ifndef _WIN32
        {"Pipe.ods", 2, "could not be opened: it is not an ordinary file"},
#endif
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.file);
        const CommandResult result = Run(std::string("info ") + test.file);
        EXPECT_EQ(result.exitCode, test.exitCode) << result.err;
        // A success case checks only the exit code.
        if (test.exitCode == 0) continue;
        EXPECT_TRUE(IsOneLine(result.err)) << result.err;
        EXPECT_NE(result.err.find(test.said), std::string::npos) << result.err;
    }
}

// A store open in the program is not written over: the program would later save its own copy
// over the tool's.
TEST_F(DataStoreVerbsTest, AStoreOpenInTheProgramIsNotWrittenOver) {
    // A lock file naming this host and a process that is running makes the store count as open in
    // the program; AnotherLiveProcess supplies a pid that outlives the test.
    std::ofstream(dir_ / ".Year.ods.lock") << "USER=anna\nHOST=" << sys::HostName() << "\nPID=" << AnotherLiveProcess()
                                           << "\nSINCE=46000\n";
    const std::string before = ReadFileBytes(Path("Year.ods"));
    const CommandResult refused = Run("copy Plain.ods Year.ods");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("is open in the program (anna on"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadFileBytes(Path("Year.ods")), before);
    EXPECT_EQ(Run("copy Plain.ods Other.ods").exitCode, 0) << "another file is free";
}

TEST_F(DataStoreVerbsTest, CheckCountsAndRepairs) {
    // A clean store counts zero in every category and exits 0.
    const CommandResult clean = Run("check Year.ods");
    EXPECT_EQ(clean.exitCode, 0) << clean.err;
    EXPECT_EQ(clean.out, "ADOPTION 0\nSURROGATE 0\nORPHAN 0\nDUPLICATE 0\n");

    // An object that no aggregate association holds.
    std::string text = ReadFileBytes(Path("Plain.ods"));
    text.insert(text.find("</OBJECT_STORE>"), "<OBJECT ID=\"9999\" CLASS=\"CNote\">\r\n</OBJECT>\r\n\r\n");
    WriteFileBytes(Path("Orphan.ods"), text);
    // Finding a problem without --repair exits 1, leaves the file untouched and writes
    // DebugLog.txt in the current folder.
    const CommandResult found = Run("check Orphan.ods");
    EXPECT_EQ(found.exitCode, 1);
    EXPECT_EQ(found.out, "ADOPTION 0\nSURROGATE 0\nORPHAN 1\nDUPLICATE 0\n");
    EXPECT_EQ(ReadFileBytes(Path("Orphan.ods")), text);
    EXPECT_TRUE(fs::exists(dir_ / "DebugLog.txt"));

    // A repair prints the same counts, keeps the old bytes as Orphan.~ods and writes the store
    // plain rather than packed; checking again finds nothing.
    const CommandResult repaired = Run("check Orphan.ods --repair");
    EXPECT_EQ(repaired.exitCode, 0) << repaired.err;
    EXPECT_EQ(repaired.out, found.out);
    EXPECT_EQ(ReadFileBytes(Path("Orphan.~ods")), text);
    EXPECT_FALSE(IsStoreArchive(ReadFileBytes(Path("Orphan.ods"))));
    EXPECT_EQ(Run("check Orphan.ods").out, clean.out);

    // An unknown option is a usage error: exit 2 with a single line.
    const CommandResult bad = Run("check Orphan.ods --fix");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(IsOneLine(bad.err)) << bad.err;
}

}  // namespace
}  // namespace vantaro::test

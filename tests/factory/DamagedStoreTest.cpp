// Damaged and oversized data store files: what a read makes of them, before and instead of
// making objects from them.

#include <gtest/gtest.h>

#include "factory/CObjectStore.h"
#include "factory/DataStoreErrors.h"
#include "factory/DataStoreReader.h"
#include "factory/StoreArchive.h"
#include "factory/StoreFixture.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace vantaro::test {
namespace {

std::string Fixture() { return ReadFileBytes(FactoryFixture("SmallStore.ods")); }

// Counts the objects the reader asks it to make.
class CCountingFactory final : public CTestFactory {
public:
    std::unique_ptr<CStored> CreateObject(std::string_view attributes) override {
        ++made;
        return CTestFactory::CreateObject(attributes);
    }
    int made = 0;
};

// What one read of a content gave: its objects' blocks and what it left out, or its error.
struct Read {
    std::vector<std::string> blocks;
    CSkippedObjects skipped;
    std::optional<StoreFault> fault;  // set when the read failed with EDataStoreError
    bool failed = false;
    std::string reason;
};

Read ReadContent(const std::string& content, CFactory& factory) {
    CObjectStore store(CObjectStore::Ownership::Owning);
    Read read;
    try {
        read.skipped = ParseStoreContent(content, "Year.ods", factory, store).skipped;
    } catch (const EDataStoreError& error) {
        read.failed = true;
        read.fault = error.Fault();
        read.reason = error.Reason();
    } catch (const EDataStoreConvertError& error) {
        read.failed = true;
        read.reason = error.Reason();
    }
    for (int i = 0; i < store.Count(); ++i) read.blocks.push_back(store.Item(i)->ToText());
    return read;
}

class DamagedStoreTest : public ::testing::Test {
protected:
    FakePlatform platform_;
    CCountingFactory factory_;
};

// Text after a flipped byte in an archive decodes to anything, and the objects made from it as it
// unpacked took 1.5 GB for one flip of a school's year before the CRC at the end refused it.
// Nothing is made now before the CRC has proved the text.
TEST_F(DamagedStoreTest, NoObjectIsMadeFromAnArchiveBeforeItsCrcProvesIt) {
    const std::string packed = PackStoreText(Fixture());
    const std::size_t dataStart = packed.find(kStoreMemberName) + std::string(kStoreMemberName).size() + 8;
    int refused = 0;
    for (std::size_t at = dataStart; at + 1 < packed.size(); ++at) {
        std::string flipped = packed;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
        factory_.made = 0;
        const Read read = ReadContent(flipped, factory_);
        if (!read.failed) continue;  // the CRC proved it: a flip the data did not depend on
        ++refused;
        EXPECT_EQ(factory_.made, 0) << "flip at " << at << ": " << read.reason;
        EXPECT_EQ(read.fault, StoreFault::Damaged) << read.reason;
    }
    EXPECT_GT(refused, 0);
}

// The largest store the program accepts is a limit of objects as well as of text, found before
// any object is made: 3 MB of archive used to unpack to 2,000,000 empty objects that took 1.2 GB
// and 15 s to read.
TEST_F(DamagedStoreTest, AStoreOfMoreObjectsThanTheLargestIsRefusedBeforeAnyIsMade) {
    const std::string fixture = Fixture();
    const std::size_t end = fixture.find("</OBJECT_STORE>");
    const std::string note = "<OBJECT ID=\"9\" CLASS=\"CNote\">\r\n";  // never made, so its ID may repeat
    std::string text = fixture.substr(0, end);
    text.reserve(text.size() + note.size() * kMaxStoreObjects + fixture.size());
    for (int i = 0; i < kMaxStoreObjects; ++i) text += note;
    text += fixture.substr(end);
    for (const bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "plain");
        factory_.made = 0;
        const Read read = ReadContent(packed ? PackStoreText(text) : text, factory_);
        EXPECT_EQ(read.fault, StoreFault::TooLarge) << read.reason;
        EXPECT_NE(read.reason.find("more than 500000 objects"), std::string::npos) << read.reason;
        EXPECT_EQ(factory_.made, 0);
    }
}

// One damaged byte in an OBJECT line used to drop that object and give its lines to the object
// before it, without a word (a "Level 5" became "Level 4"). A line of no shape a store holds, and
// a property line its object's class does not declare, are left out and counted with their
// numbers; an object whose OBJECT line is damaged takes its lines with it.
TEST_F(DamagedStoreTest, DamagedLinesNeverGiveOneObjectsLinesToAnother) {
    const struct {
        const char* name;
        const char* from;
        const char* to;
        std::vector<int> damaged;
        bool thirdRead;  // object 3 is read
    } cases[] = {
        {"its OBJECT line's tag", "<OBJECT ID=\"3\"", "<OBJEKT ID=\"3\"", {27}, false},
        {"its OBJECT line's first byte", "<OBJECT ID=\"3\"", "|OBJECT ID=\"3\"", {27}, false},
        {"its OBJECT line's class, another class", "ID=\"3\" CLASS=\"CNote\"", "ID=\"3\" CLASS=\"CFolder\"", {29}, true},
        {"a property's name", "NAME=\"DESCRIPTION\" FORMAT=\"STRING\">First", "NAME=\"DESCRIPTIOM\" FORMAT=\"STRING\">First",
         {30}, true},
        {"a property's tag", "<ATTRIBUTE NAME=\"DATE\" FORMAT=\"DATE\">39156", "<ATTRIBUTF NAME=\"DATE\" FORMAT=\"DATE\">39156",
         {29}, true},
        {"the line before its OBJECT line", "</OBJECT>\r\n\r\n<OBJECT ID=\"3\"", "</OBJEKT>\r\n\r\n<OBJECT ID=\"3\"", {25}, true},
        {"property lines with no object", "</OBJECT>\r\n\r\n<OBJECT ID=\"3\"",
         "</OBJECT>\r\n<ATTRIBUTE NAME=\"DATE\" FORMAT=\"DATE\">1</ATTRIBUTE>\r\n<OBJECT ID=\"3\"", {26}, true},
    };
    const Read intact = ReadContent(Fixture(), factory_);
    ASSERT_FALSE(intact.failed);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::string text = Fixture();
        text.replace(text.find(test.from), std::string(test.from).size(), test.to);
        const Read read = ReadContent(text, factory_);
        ASSERT_FALSE(read.failed) << read.reason;
        EXPECT_EQ(read.skipped.damagedLines, test.damaged);
        EXPECT_EQ(read.blocks.size(), test.thirdRead ? 4u : 3u);
        EXPECT_EQ(read.blocks[1], intact.blocks[1]) << "object 2, before the damage, has its own lines only";
    }
}

// Every byte of the lines that give the store its shape (OBJECT lines, closing lines, and the
// tags and names of property lines) flipped in turn: each read fails, tells what it left out, or
// gives the objects of the sound file. (9 flips in 500 of a school's plain year lost objects.)
TEST_F(DamagedStoreTest, NoFlipInAStoresShapeChangesItsObjectsUntold) {
    const std::string text = Fixture();
    const Read intact = ReadContent(text, factory_);
    const std::size_t storeStart = text.find("<HIDE_DATA>");
    int flips = 0;
    for (std::size_t start = storeStart, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string_view line(text.data() + start, end - start);
        const bool property = line.starts_with("  <");
        const std::size_t shapeEnd = property ? line.find('>') + 1 : line.size();
        for (std::size_t at = start; at < start + shapeEnd; ++at) {
            std::string flipped = text;
            flipped[at] = static_cast<char>(flipped[at] ^ 0x40);
            const Read read = ReadContent(flipped, factory_);
            ++flips;
            EXPECT_TRUE(read.failed || read.skipped.Any() || read.blocks == intact.blocks)
                << "flip at " << at << " of \"" << line << "\"";
        }
    }
    EXPECT_GT(flips, 500);
}

// Every prefix of a store, packed or plain, is told as a file cut short, whose copy is named only
// when it is there. (A cut of up to 6 bytes was "not a data store", a longer one "Bad CRC", and
// both named a ".~ods" copy whether or not there was one.)
TEST_F(DamagedStoreTest, EveryPrefixOfAStoreIsToldAsCutShort) {
    const std::string plain = Fixture();
    const std::string packed = PackStoreText(plain);
    const std::size_t plainWhole = plain.find("</OBJECT_STORE>") + std::string("</OBJECT_STORE>").size();
    for (const auto& [content, whole] : {std::pair{plain, plainWhole}, std::pair{packed, packed.size() - 1}}) {
        const bool isPacked = content == packed;
        for (std::size_t size = 0; size < content.size(); ++size) {
            factory_.made = 0;
            const Read read = ReadContent(content.substr(0, size), factory_);
            if (size >= whole) {
                EXPECT_FALSE(read.failed) << size << ": " << read.reason;  // only line ends or the end byte are missing
                continue;
            }
            EXPECT_EQ(read.fault, StoreFault::CutShort) << size << " of " << content.size() << ": " << read.reason;
            if (isPacked) EXPECT_EQ(factory_.made, 0) << "nothing is made of an archive cut short";
        }
    }

    const TempDir dir;
    const std::string path = (dir / "Year.ods").string();
    const std::string cut = "could not be opened: it is cut short (the end of the file is missing). The file is left as it is. ";
    EXPECT_EQ(DataStoreFaultMessage(StoreFault::CutShort, path, 0, "the file is empty").substr(11),
              cut + "Open a copy of it from your backup folder instead, if you have one. (Details: " + path +
                  ": the file is empty)");
    WriteFileBytes(dir / "Year.~ods", plain);
    EXPECT_NE(DataStoreFaultMessage(StoreFault::CutShort, path, 0, "").find(cut + "Open its copy \"Year.~ods\""),
              std::string::npos);
}

}  // namespace
}  // namespace vantaro::test

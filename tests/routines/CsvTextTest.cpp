#include <gtest/gtest.h>

#include <fstream>

#include "routines/CsvText.h"
#include "routines/Errors.h"
#include "support/TempDir.h"

namespace vantaro {
namespace {

using Fields = std::vector<std::string>;

TEST(CsvTextTest, FieldsAreSplitAtCommasOutsideQuotesAndTrimmed) {
    const struct {
        const char* line;
        Fields fields;
    } cases[] = {
        {"Ann,B, Smith ,F", {"Ann", "B", "Smith", "F"}},
        {"\"Smith, Jr\",Ann", {"Smith, Jr", "Ann"}},
        {" \"Say \"\"hi\"\"\" ,x", {"Say \"hi\"", "x"}},
        {"O\"Brien,Pat", {"O\"Brien", "Pat"}},  // a quote inside a name is a letter
        {"a,,", {"a", "", ""}},
        {"", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCsvFields(c.line), c.fields) << c.line;
}

TEST(CsvTextTest, Utf8WithAMarkIsKeptWholeAndAnyLineEndEndsALine) {
    // "Zoë" in UTF-8, a line beyond Latin-1 (Cyrillic), then CR, LF and CR LF ends.
    const TextFileLines text = DecodeTextLines("\xEF\xBB\xBFZo\xC3\xAB\r\xD0\x96" "ana\nB\r\nC");
    EXPECT_EQ(text.lines, (Fields{"Zo\xEB", "&#1046;ana", "B", "C"}));
    EXPECT_TRUE(text.replacedCharacterLines.empty());

    const TextFileLines latin1 = DecodeTextLines("Zo\xEB\nJos\xE9");  // not UTF-8: read as it is
    EXPECT_EQ(latin1.lines, (Fields{"Zo\xEB", "Jos\xE9"}));
    EXPECT_TRUE(latin1.replacedCharacterLines.empty());
}

// Each line is read in its own encoding, and those read otherwise than most of the file are
// named: a UTF-8 file with one Latin-1 line used to be read whole as Latin-1, so "Zoë" became
// "ZoÃ«" on every other line.
TEST(CsvTextTest, EachLineIsReadInItsOwnEncodingAndTheOddOnesAreNamed) {
    const struct {
        const char* name;
        std::string bytes;
        Fields lines;
        bool utf8;
        std::vector<int> other;
    } cases[] = {
        {"UTF-8 with a Latin-1 line", "Zo\xC3\xAB\nJos\xE9\n\xC3\x89mile\nAnn", {"Zo\xEB", "Jos\xE9", "\xC9mile", "Ann"}, true, {2}},
        {"Latin-1 with a UTF-8 line", "Jos\xE9\nZo\xC3\xAB\nL\xE9" "a", {"Jos\xE9", "Zo\xEB", "L\xE9" "a"}, false, {2}},
        {"Latin-1", "Zo\xEB\nJos\xE9", {"Zo\xEB", "Jos\xE9"}, false, {}},
        {"marked UTF-8 with a Latin-1 line", "\xEF\xBB\xBFJos\xE9", {"Jos\xE9"}, true, {1}},
        {"ASCII", "Ann\nBo", {"Ann", "Bo"}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextFileLines text = DecodeTextLines(c.bytes);
        EXPECT_EQ(text.lines, c.lines);
        EXPECT_EQ(text.utf8, c.utf8);
        EXPECT_EQ(text.otherEncodingLines, c.other);
    }
}

// How a line leaves its quotes tells a quoted field that a line break continues from a quote
// that never closes, and a quote that closes with text after it.
TEST(CsvTextTest, QuotesAreFollowedAcrossALine) {
    EXPECT_FALSE(ScanCsvQuotes("\"Lee, Jr\",A,\"Say \"\"hi\"\"\"", ',').open);
    EXPECT_FALSE(ScanCsvQuotes("Robert \"Bob\" Smith,A", ',').textAfterClose) << "a quote inside a name is a letter";
    EXPECT_TRUE(ScanCsvQuotes("John,,\"Smith, Jr,01/02/2010", ',').open);
    EXPECT_TRUE(ScanCsvQuotes("\"Kit\" Orr,A", ',').textAfterClose);
    const CsvQuotes rest = ScanCsvQuotes("Ann\",,Jones", ',', true);
    EXPECT_FALSE(rest.open);
    EXPECT_FALSE(rest.textAfterClose);
    EXPECT_TRUE(ScanCsvQuotes("Ann", ',', true).open) << "a field of three lines";
    EXPECT_TRUE(ScanCsvQuotes("Ann,,\"Lee\",F", ',', true).textAfterClose) << "not a continuation";
}

TEST(CsvTextTest, Utf16WithItsMarkIsDecodedAndWhatIsNoCharacterIsReported) {
    // Little-endian: "Zoë", a character beyond the first plane (a surrogate pair), a surrogate
    // without its partner, and a byte left over at the end.
    const std::string little("\xFF\xFEZ\0o\0\xEB\0\r\0\n\0\x3D\xD8\x00\xDEx\0\n\0\x00\xD8y\0!", 25);
    const TextFileLines text = DecodeTextLines(little);
    EXPECT_EQ(text.lines, (Fields{"Zo\xEB", "&#128512;x", "&#65533;y&#65533;"}));
    EXPECT_EQ(text.replacedCharacterLines, (std::vector<int>{3}));
    EXPECT_EQ(DecodeTextLines(std::string("\xFE\xFF\0A\0\t\0B", 8)).lines, (Fields{"A\tB"})) << "big-endian";
}

TEST(CsvTextTest, AMissingFileSaysWhich) {
    test::TempDir folder;
    const std::string path = (folder.path() / "pupils.csv").string();
    try {
        ReadTextFileLines(path);
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
    }
    std::ofstream(path) << "Ann,Smith\n";
    EXPECT_EQ(ReadTextFileLines(path).lines, (Fields{"Ann,Smith"}));
}

}  // namespace
}  // namespace vantaro

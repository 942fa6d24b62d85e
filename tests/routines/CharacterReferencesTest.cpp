/*
 * Tests how text beyond Latin-1 is held as numeric character references in single-byte strings,
 * and how other routines treat each reference as the one character it stands for. Each case is
 * encoded from UTF-32, decoded back, and passed through the XML escape and unescape pair. The
 * later tests check case changes, sorting, keyword search and UTF-8 reading and writing on text
 * that holds references.
 */
#include "routines/CharacterReferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "routines/CsvText.h"
#include "routines/TextBasics.h"
#include "routines/Words.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

// What is typed (as characters) and how the core keeps it; every text reads back as typed.
TEST(CharacterReferences, TextBeyondLatin1IsKeptAsReferencesAndReadsBackWhole) {
    struct Case {
        const char* name;
        std::u32string typed;
        std::string kept;
    };
    // A typed reference to a character beyond Latin-1 gets its ampersand written as &#38;, so it
    // reads back as text. The entity, the references to Latin-1 codes and the unfinished reference
    // are kept byte for byte.
    const Case cases[] = {
        {"Latin-1 as it is", U"Zo\u00EB & Jos\u00E9", "Zo\xEB & Jos\xE9"},
        {"Polish", U"\u0141ukasz", "&#321;ukasz"},
        {"Vietnamese", U"Nguy\u1EC5n", "Nguy&#7877;n"},
        {"beyond the first plane", U"\U0001F600", "&#128512;"},
        {"a reference typed as text", U"&#321;", "&#38;#321;"},
        {"the ampersand's own reference typed", U"&#38;", "&#38;#38;"},
        {"an entity typed", U"&amp; &#65; &#13;", "&amp; &#65; &#13;"},
        {"an unfinished reference", U"&#321", "&#321"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeCharacters(c.typed), c.kept);
        EXPECT_EQ(DecodeCharacters(c.kept), c.typed);
        EXPECT_EQ(UnescapeText(EscapeText(c.kept)), c.kept) << "stored and read back";
    }
    EXPECT_EQ(EscapeText("&#321;ukasz & Co"), "&#321;ukasz &amp; Co") << "the stored text holds the reference";
}

TEST(CharacterReferences, LettersBeyondLatin1ChangeCaseAndSortAsTheirCharacters) {
    // Each reference changes case by its character code: 322 to 321, 351 to 350, 7877 to 7876 and
    // 1076 to 1044.
    EXPECT_EQ(UpperCase("&#322;ukasz &#351;ahin nguy&#7877;n &#1076;"), "&#321;UKASZ &#350;AHIN NGUY&#7876;N &#1044;");
    // &#38;#321; is a typed reference, so lower-casing leaves its 321 alone.
    EXPECT_EQ(LowerCase("&#321;UKASZ &#258; &#38;#321;"), "&#322;ukasz &#259; &#38;#321;") << "a typed reference stays";
    EXPECT_EQ(UpperFirst("&#351;ahin"), "&#350;ahin");
    EXPECT_EQ(Capitalise("&#322;ukasz NOWAK"), "&#321;ukasz Nowak");
    // The reference stays whole as part of the word, while the apostrophe becomes a space.
    EXPECT_EQ(FileNameWords("Year 7 &#321;ukasz's"), "Year 7 &#321;ukasz s");
    EXPECT_TRUE(IsLetterCharacter(0x141));
    EXPECT_FALSE(IsLetterCharacter(0x2014)) << "a dash";

    // Sorting by character code puts É (0xC9) after every ASCII name, and Ł (0x141) after that.
    std::vector<std::string> names{"&#321;ukasz", "Zoe", "Adam", "\xC9mile", "Lucy"};
    std::sort(names.begin(), names.end(), CharactersLess);
    EXPECT_EQ(names, (std::vector<std::string>{"Adam", "Lucy", "Zoe", "\xC9mile", "&#321;ukasz"}))
        << "as character codes order them, never by the reference's ampersand";
}

TEST(CharacterReferences, SearchingFindsALetterBeyondLatin1InEitherCase) {
    EXPECT_TRUE(MatchKeywords({"&#322;ukasz"}, "Report for &#321;ukasz Nowak.", true, false));
    // The reference counts as a letter of the word, so "ukasz" alone is no whole word here, and
    // "321" matches nothing.
    EXPECT_FALSE(MatchKeywords({"ukasz"}, "Report for &#321;ukasz Nowak.", true, false)) << "the letter is part of the word";
    EXPECT_FALSE(MatchKeywords({"321"}, "Report for &#321;ukasz Nowak.", true, false));
}

TEST(CharacterReferences, AListInUtf8KeepsEveryName) {
    // The UTF-8 for Ł and Ş becomes references. A reference already written in the file is kept as
    // typed text by escaping its ampersand.
    const TextFileLines text = DecodeTextLines("\xC5\x81ukasz,\xC5\x9E" "ahin\nA &#321;\n");
    EXPECT_EQ(text.lines, (std::vector<std::string>{"&#321;ukasz,&#350;ahin", "A &#38;#321;"}));
    EXPECT_TRUE(text.replacedCharacterLines.empty());
    // TextToUtf8 goes the other way: both references and Latin-1 bytes become UTF-8.
    EXPECT_EQ(TextToUtf8("&#321;ukasz Zo\xEB"), "\xC5\x81ukasz Zo\xC3\xAB");
}

}  // namespace
}  // namespace vantaro

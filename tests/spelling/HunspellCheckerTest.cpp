// The spell checker over the system's British English dictionary, which the build installs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "spelling/HunspellChecker.h"
#include "support/TempDir.h"

namespace vantaro::test {
namespace {

class HunspellCheckerTest : public ::testing::Test {
protected:
    std::string ListPath() const { return (folder.path() / "settings" / "words.txt").string(); }

    TempDir folder;
};

TEST_F(HunspellCheckerTest, KnowsTheDictionarysWordsAndSuggestsForOthers) {
    const HunspellChecker checker("en_GB", HunspellChecker::SystemFolders(), ListPath());
    ASSERT_TRUE(checker.HasDictionary()) << "hunspell-en-gb is installed with the build's packages";
    EXPECT_TRUE(checker.IsKnown("colour"));
    EXPECT_TRUE(checker.IsKnown("Colour"));
    EXPECT_FALSE(checker.IsKnown("recieve"));
    const std::vector<std::string> offered = checker.Suggestions("recieve");
    EXPECT_LE(offered.size(), 8u);
    EXPECT_NE(std::find(offered.begin(), offered.end(), "receive"), offered.end());
}

// A word added to the personal list is known at once and in a later run; an ignored one only in
// this run.
TEST_F(HunspellCheckerTest, PersonalWordsStayAndIgnoredOnesLastTheRun) {
    {
        HunspellChecker checker("en_GB", HunspellChecker::SystemFolders(), ListPath());
        ASSERT_FALSE(checker.IsKnown("Rovanby"));
        EXPECT_TRUE(checker.AddToPersonalList("Rovanby"));
        checker.Ignore("Zeph");
        EXPECT_TRUE(checker.IsKnown("Rovanby"));
        EXPECT_TRUE(checker.IsKnown("Zeph"));
    }
    const HunspellChecker later("en_GB", HunspellChecker::SystemFolders(), ListPath());
    EXPECT_TRUE(later.IsKnown("Rovanby"));
    EXPECT_FALSE(later.IsKnown("Zeph"));
}

// A name keeps its capitals; an ordinary word is accepted in any case.
TEST_F(HunspellCheckerTest, AcceptedNamesKeepTheirCapitalsAndOrdinaryWordsTakeAnyCase) {
    HunspellChecker checker("en_GB", HunspellChecker::SystemFolders(), ListPath());
    checker.Ignore("McKeown");
    checker.Ignore("zeph");
    for (const char* known : {"McKeown", "MCKEOWN", "zeph", "Zeph", "ZEPH"}) EXPECT_TRUE(checker.IsKnown(known)) << known;
    for (const char* unknown : {"mckeown", "Mckeown"}) EXPECT_FALSE(checker.IsKnown(unknown)) << unknown;
}

// A dictionary whose files cannot be read would call every word misspelt: nothing is checked, and
// the teacher is told it could not be read.
TEST_F(HunspellCheckerTest, ADictionaryThatCannotBeReadChecksNothingAndSaysSo) {
    const std::filesystem::path dictionaries = folder.path() / "dictionaries";
    std::filesystem::create_directories(dictionaries);
    for (const char* name : {"en_GB.aff", "en_GB.dic"}) std::ofstream(dictionaries / name) << "\x01\x02 not a dictionary\n";
    HunspellChecker checker("en_GB", {dictionaries.string()}, ListPath());
    EXPECT_FALSE(checker.HasDictionary());
    EXPECT_TRUE(checker.IsKnown("colour"));
    EXPECT_TRUE(checker.IsKnown("recieve"));
    EXPECT_NE(checker.Unchecked().find("could not be read"), std::string::npos) << checker.Unchecked();
    EXPECT_NE(checker.TakeNotice().find("could not be read"), std::string::npos);
    const HunspellChecker working("en_GB", HunspellChecker::SystemFolders(), ListPath());
    EXPECT_TRUE(working.Unchecked().empty());
}

TEST_F(HunspellCheckerTest, WithoutADictionaryEveryWordIsKnownNothingIsOfferedAndTheTeacherIsToldOnce) {
    HunspellChecker checker("en_GB", {folder.path().string()}, ListPath());
    EXPECT_FALSE(checker.HasDictionary());
    EXPECT_TRUE(checker.IsKnown("recieve"));
    EXPECT_TRUE(checker.Suggestions("recieve").empty());
    EXPECT_NE(checker.TakeNotice().find("hunspell-en-gb"), std::string::npos);
    EXPECT_TRUE(checker.TakeNotice().empty()) << "told once";
    HunspellChecker withDictionary("en_GB", HunspellChecker::SystemFolders(), ListPath());
    EXPECT_TRUE(withDictionary.TakeNotice().empty());
}

}  // namespace
}  // namespace vantaro::test

// The report checker: the slips of a text, and the reports of a class checked together.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "domain/Assessments.h"
#include "domain/DomainFixture.h"
#include "domain/People.h"
#include "domain/PupilRecords.h"
#include "domain/ReportCheck.h"
#include "domain/ReportDismissals.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "routines/SettingsStore.h"
#include "routines/TextBasics.h"

namespace vantaro::test {
namespace {

// Knows every word but those in its list of misspellings.
class ListedMisspellings final : public Spelling {
public:
    // Takes the list by value and moves it into the member, so the caller's set is left as given.
    explicit ListedMisspellings(std::set<std::string> wrong) : wrong_(std::move(wrong)) {}
    // A listed word is wrong in any case, as a dictionary's is.
    bool IsKnown(std::string_view word) const override {
        // Every listed word is lowercased again on each call and compared one by one, so "AMMY"
        // and "ammy" are both rejected just like the listed "Ammy". Any word not in the list
        // counts as known, including Price-Jones and Maths.
        return std::none_of(wrong_.begin(), wrong_.end(), [word](const std::string& wrong) { return LowerCase(wrong) == LowerCase(word); });
    }
    // These give no suggestions and ignore words the checker accepts, so each check sees the same
    // fixed list and spelling results depend only on IsKnown.
    std::vector<std::string> Suggestions(std::string_view) const override { return {}; }
    void Accept(std::string_view, bool) override {}

private:
    // The misspellings in the case they were given. Only IsKnown reads them, and always without
    // regard to case.
    std::set<std::string> wrong_;
};

// Keeps the checker's order, so each case's expected list must match the findings in sequence as
// well as in text.
std::vector<std::string> Described(const std::vector<ReportFinding>& findings) {
    std::vector<std::string> described;
    for (const ReportFinding& finding : findings) described.push_back(ReportFindingText(finding));
    return described;
}

TEST(ReportTextCheckerTest, EachKindOfSlipInATextAndCleanTextsGiveNone) {
    // The fourth field lists the pronouns that do not fit each pupil. Amy's holds "he", so "She"
    // is clean for her and "He" is flagged. The two Toms share a first name but have different
    // full names.
    const std::vector<ReportPupil> pupils{{"Amy", "Amy Lee", {"he", "him", "his", "himself"}},
                                          {"Tom", "Tom Brown", {"she", "her", "hers", "herself"}},
                                          {"Tom", "Tom Hale", {"she", "her", "hers", "herself"}},
                                          {"&#321;ukasz", "&#321;ukasz Nowak", {"she", "her", "hers", "herself"}}};
    // Macbeth and Kensuke count as misspelt so that they stand as someone named before a pronoun.
    // Ammy is the pupil's own name written wrongly.
    const ListedMisspellings words({"recieve", "Wensday", "Macbeth", "Kensuke", "Ammy"});
    // Names the checker is given besides the pupils'. The last argument is the word checker; a
    // null one is tried below.
    const ReportTextChecker checker(pupils, {"Price-Jones", "Maths"}, &words);
    const ReportPupil& amy = pupils[0];
    // Shares the first name Tom with Tom Brown, so "Tom" alone names nobody else but "Tom Brown"
    // does.
    const ReportPupil& tomHale = pupils[2];
    const struct {
        const char* name;
        const ReportPupil& pupil;
        const char* text;
        std::vector<std::string> findings;
    } cases[] = {
        {"clean", amy, "Amy works hard in Maths. She is a joy to teach!", {}},
        {"clean, a question and closing quote", amy, "Is Amy \"ready\"?", {}},
        {"a misspelt word", amy, "Amy will recieve help.", {"Misspelt word \"recieve\""}},
        {"known names are never misspelt", amy, "Amy helps Price-Jones in Maths.", {}},
        {"placeholders", amy, "<PUPIL> works hard and <PUPIL'S> work is neat.",
         {"Placeholder left in the text: \"<PUPIL>\"", "Placeholder left in the text: \"<PUPIL'S>\""}},
        {"any placeholder, not a lone sign", amy, "Amy scored < 5 and wrote <NAME>.",
         {"Placeholder left in the text: \"<NAME>\""}},
        {"another pupil's first name", amy, "Tom works hard.", {"Another pupil's name: \"Tom\""}},
        {"another pupil's full name, possessive", amy, "Amy and Tom Brown's group.",
         {"Another pupil's name: \"Tom Brown\""}},
        {"a shared first name tells nothing", tomHale, "Tom works hard. He is kind.", {}},
        {"a namesake's full name does", tomHale, "Tom Brown works hard.", {"Another pupil's name: \"Tom Brown\""}},
        {"pronouns of the other gender", amy, "He works hard at his sums.",
         {"\"He\" does not fit the pupil's gender", "\"his\" does not fit the pupil's gender"}},
        {"two spaces", amy, "Amy works.  She reads.", {"Two spaces in a row"}},
        {"a sentence without a capital", amy, "Amy works. she reads!", {"A sentence starts without a capital: \"she\""}},
        {"no end mark", amy, "Amy works hard", {"The text does not end with a full stop, \"?\" or \"!\""}},
        {"a name beyond Latin-1 is a whole word", amy, "Amy helps &#321;ukasz Nowak's group.",
         {"Another pupil's name: \"&#321;ukasz Nowak\""}},
        {"a small letter beyond Latin-1", amy, "Amy works. &#347;wietnie!",
         {"A sentence starts without a capital: \"&#347;wietnie\""}},
        {"a pronoun about someone named before it", amy, "Amy studied Macbeth and saw why he felt guilty.",
         {"\"he\" does not fit the pupil's gender, but is probably about someone else"}},
        {"or named in the sentence before", amy, "Amy read about Kensuke. She told how he lived.",
         {"\"he\" does not fit the pupil's gender, but is probably about someone else"}},
        {"a contraction", amy, "Amy tries. He'll do well.", {"\"He'll\" does not fit the pupil's gender"}},
        {"the pupil's own name misspelt", amy, "Well done, Ammy!", {"The pupil's name misspelt: \"Ammy\" for \"Amy\""}},
        {"a word twice", amy, "Amy can Can add.", {"A word written twice: \"can Can\""}},
        {"a name written small, and i", amy, "Amy said i like french.",
         {"Should start with a capital: \"i\"", "Should start with a capital: \"french\""}},
        {"both pronouns at once", amy, "Amy reads, (s)he writes, s/he sings and he or she acts.",
         {"Placeholder left in the text: \"(s)he\"", "Placeholder left in the text: \"s/he\"",
          "Placeholder left in the text: \"he or she\""}},
        {"abbreviations end no sentence", amy, "Amy tries, e.g. at 9 a.m. she reads... and writes etc. every day.", {}},
    };
    // The trace puts the case's name on any failure inside the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Described(checker.Check(c.text, c.pupil)), c.findings);
    }
    // The first string below has "Amy will " in front of the misspelt word. Those are 9
    // characters, so the finding's position is 9.
    const std::vector<ReportFinding> found = checker.Check("Amy will recieve help.", amy);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].position, 9u) << "where the word stands, for the window to select";
    // With no word checker, the same text that gave one misspelling above gives nothing.
    const ReportTextChecker withoutDictionary(pupils, {}, nullptr);
    EXPECT_TRUE(withoutDictionary.Check("Amy will recieve help.", amy).empty()) << "no word checker, no misspellings";
}

TEST(ReportWordCountTest, CountsRunsOfLettersDigitsAndApostrophes) {
    EXPECT_EQ(ReportWordCount(""), 0);
    EXPECT_EQ(ReportWordCount("  \r\n "), 0);
    // Gives Amy's, 2, sums, done and well. The lone dash has no letter, digit or apostrophe, so it
    // is not a word.
    EXPECT_EQ(ReportWordCount("Amy's 2 sums - done, well."), 5);
}

// A class of five: the reports of one subject, one short, one long, one empty; a pupil without
// a gender; a comment with a slip.
class CheckReportsTest : public DomainTest {
protected:
    // All five pupils are named Lee, so "Bea Lee" in Amy's comment is another pupil's full name.
    // The one gender has the replacement "she".
    CheckReportsTest() {
        CGender* girl = year->NewGender();
        girl->SetAttributeValue("NAME_REPLACEMENT", "she");
        maths->SetAttributeValue("DESCRIPTION", "Maths");
        for (const char* name : {"Amy", "Bea", "Cat", "Dot", "Eve"}) {
            CPupil* pupil = year->NewPupil();
            pupil->SetAttributeValue("FIRST_NAME", name);
            pupil->SetAttributeValue("LAST_NAME", "Lee");
            pupil->SetRelation("GENDER", girl);
            pupils.push_back(pupil);
        }
        // Eve's gender is cleared so that her missing gender is reported. That finding has an
        // empty heading.
        pupils[4]->SetRelation("GENDER", nullptr);
        // Word counts 8, 7, 1, 18 and 0, in pupil order. Only Cat's 1 and Dot's 18 are told as far
        // from the median 8; Eve's empty report is told as empty.
        const char* reports[] = {"One two three four five six seven eight.", "One two three four five six seven.",
                                 "Short.", "One two three four five six seven eight nine ten eleven twelve "
                                           "thirteen fourteen fifteen sixteen seventeen eighteen.",
                                 ""};
        for (std::size_t i = 0; i < pupils.size(); ++i)
            maths->NewAssessment(pupils[i])->SetAttributeValue("SUBJECT_REPORT", reports[i]);
        // Names another pupil and has no end mark, so Amy gets two findings under the heading
        // Tutor.
        CComment* comment = pupils[0]->NewComment();
        comment->SetAttributeValue("TITLE", "Tutor");
        comment->SetAttributeValue("DESCRIPTION", "Amy helps Bea Lee");
    }

    // Member initialisers run before the constructor body, so the subject already exists when the
    // body names it Maths and adds assessments to it.
    CSubject* maths = year->NewSubject();
    std::vector<CPupil*> pupils;
};

TEST_F(CheckReportsTest, FindsEveryPupilsSlipsUnderItsHeadingAndTheReportsFarFromTheMedian) {
    std::vector<std::string> found;
    // Each finding is written as "first name, heading: text", so a finding under the wrong pupil
    // or heading shows in the comparison.
    for (const ReportFinding& finding : CheckReports(*year, pupils)) {
        ASSERT_NE(finding.pupil, nullptr);
        found.push_back(finding.pupil->GetAttributeText("FIRST_NAME") + " " + finding.heading + ": " +
                        ReportFindingText(finding));
        // An empty report's finding must point at the assessment that holds it, not at the pupil.
        if (finding.fault == ReportFault::Empty) {
            EXPECT_TRUE(Is<CAssessment>(finding.holder));
        }
    }
    EXPECT_EQ(found, (std::vector<std::string>{
                         "Amy Tutor: Another pupil's name: \"Bea Lee\"",
                         "Amy Tutor: The text does not end with a full stop, \"?\" or \"!\"",
                         "Cat Maths: Much shorter than the subject's other reports (1 word, the median 8)",
                         "Dot Maths: Much longer than the subject's other reports (18 words, the median 8)",
                         "Eve : The pupil has no gender, so the pronouns cannot be checked",
                         "Eve Maths: The report is empty",
                     }));
    // Bea's 7-word report is near the median and she has no comment, so checking her alone finds
    // nothing.
    EXPECT_TRUE(CheckReports(*year, {pupils[1]}).empty()) << "Bea's report is clean";
}

// A dictionary that could not be read knows no word; the checker spells nothing with it.
TEST_F(CheckReportsTest, ADictionaryThatWasNotReadSpellsNothing) {
    // Knows no word and gives a reason through Unchecked. The test requires that no finding is
    // then a misspelling, although IsKnown rejects every word.
    class Unread final : public Spelling {
    public:
        bool IsKnown(std::string_view) const override { return false; }
        std::vector<std::string> Suggestions(std::string_view) const override { return {}; }
        void Accept(std::string_view, bool) override {}
        std::string Unchecked() const override { return "The en_GB dictionary could not be read."; }
    } unread;
    for (const ReportFinding& finding : CheckReports(*year, pupils, &unread))
        EXPECT_NE(finding.fault, ReportFault::Misspelt) << finding.found;
}

// "Not a slip": a dismissed finding stays dismissed, in a later run too, until its text changes.
TEST_F(CheckReportsTest, ADismissedFindingStaysDismissedWhileItsTextIsUnchanged) {
    // Holds the dismissals in memory, so separate ReportDismissals objects built on it see the
    // same keys.
    MemorySettingsStore settings;
    // Builds a fresh ReportDismissals and a fresh check on each call, so what it returns comes
    // only from the settings and the current texts.
    const auto dismissed = [&] {
        const ReportDismissals dismissals(settings);
        std::vector<ReportFault> faults;
        for (const ReportFinding& finding : CheckReports(*year, {pupils[0]}))
            if (dismissals.Contains(finding.key)) faults.push_back(finding.fault);
        return faults;
    };
    const std::vector<ReportFinding> found = CheckReports(*year, {pupils[0]});
    // Amy's two findings are the other pupil's name and the missing end mark; found[0] is the
    // name, as the next check shows.
    ASSERT_EQ(found.size(), 2u);
    ReportDismissals(settings).Add(found[0].key);
    EXPECT_EQ(dismissed(), std::vector<ReportFault>{ReportFault::OtherPupilsName}) << "kept in the settings";
    // A new comment on Bea leaves Amy's text alone, so the key of Amy's dismissed finding still
    // matches.
    pupils[1]->NewComment()->SetAttributeValue("DESCRIPTION", "Bea helps Amy Lee");
    EXPECT_EQ(dismissed(), std::vector<ReportFault>{ReportFault::OtherPupilsName}) << "another text changed";
    // Rewording Amy's own comment gives her finding a new key, so the old dismissal no longer
    // applies.
    pupils[0]->AssociationItem("COMMENTS", 0)->SetAttributeValue("DESCRIPTION", "Amy often helps Bea Lee");
    EXPECT_TRUE(dismissed().empty()) << "its own text changed";
}

TEST_F(CheckReportsTest, APupilsWordsAddUpItsReportsAndCommentsWithTheTextBeingTyped) {
    // Amy's 8-word Maths report plus the 4 words of her comment "Amy helps Bea Lee".
    EXPECT_EQ(PupilReportWordCount(*year, *pupils[0]), 8 + 4);
    CStored* report = maths->AssociationItem("ASSESSMENTS", 0);
    // The text being typed stands in for that report's stored text, so its 2 words replace the 8.
    EXPECT_EQ(PupilReportWordCount(*year, *pupils[0], report, "Two words"), 2 + 4);
    // Eve's report is empty and she has no comment, so her count is 0.
    EXPECT_EQ(PupilReportWordCount(*year, *pupils[4]), 0);
}

}  // namespace
}  // namespace vantaro::test

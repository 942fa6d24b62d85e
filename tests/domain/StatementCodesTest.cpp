// Statements written for a pupil from their codes, and written back into codes: every code and
// case of the pronoun against he, she and they, at a sentence's start and inside one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/CRovanFactory.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/PupilWords.h"
#include "domain/ReportMerge.h"
#include "domain/StatementCodes.h"
#include "support/FakePlatform.h"

namespace vantaro::test {
namespace {

// The three pupils cover a singular "he", a singular "she" and a plural "they", so every case
// below is checked against both halves of each verb code; the fields run first name, pronoun,
// determiner, full name.
const StatementWords kTom = StatementWordsFor({"Tom", "he", "his", "Tom Reed"});
const StatementWords kAnn = StatementWordsFor({"Ann", "she", "her", "Ann Lee"});
const StatementWords kSam = StatementWordsFor({"Sam", "they", "their", "Sam Cole"});

// One statement in codes, and the text it must give for Tom, Ann and Sam in turn.
struct Rendered {
    const char* statement;
    const char* he;
    const char* she;
    const char* they;
};

TEST(StatementCodesTest, EveryCodeAndCaseReadsRightForHeSheAndThey) {
    // Traced for Sam on "<They> <is/are> proud of <themselves>.": the plural pronoun picks "are",
    // and the code starting the sentence is capitalised, giving "They are proud of themselves."
    // Later cases show that a code after ". ! ?" or a line break is capitalised too. Inside a
    // sentence the code's own case is kept ("Asked, <They>" gives "Asked, He"). Codes match
    // whatever their case and inner blanks ("<  FULL   NAME >"), and text that is no code, such as
    // "<unknown>" or "<a b/c>", is left as written.
    const Rendered cases[] = {
        {"<Name> works hard.", "Tom works hard.", "Ann works hard.", "Sam works hard."},
        {"<Full name> works hard.", "Tom Reed works hard.", "Ann Lee works hard.", "Sam Cole works hard."},
        {"<They> <is/are> proud of <themselves>.", "He is proud of himself.", "She is proud of herself.",
         "They are proud of themselves."},
        {"Well done, <they> <has/have> tried.", "Well done, he has tried.", "Well done, she has tried.",
         "Well done, they have tried."},
        {"<Their> work shows that <they> <was/were> ready.", "His work shows that he was ready.",
         "Her work shows that she was ready.", "Their work shows that they were ready."},
        {"Others praise <them>; the best model is <theirs>.", "Others praise him; the best model is his.",
         "Others praise her; the best model is hers.", "Others praise them; the best model is theirs."},
        {"<Name> reads. <they> <enjoys/enjoy> it! <their> choice? <them>, <theirs>",
         "Tom reads. He enjoys it! His choice? Him, his", "Ann reads. She enjoys it! Her choice? Her, hers",
         "Sam reads. They enjoy it! Their choice? Them, theirs"},
        {"Asked, <They> said so.", "Asked, He said so.", "Asked, She said so.", "Asked, They said so."},
        {"<PUPIL> helps; <PUPIL'S> team wins.", "Tom helps; his team wins.", "Ann helps; her team wins.",
         "Sam helps; their team wins."},
        {"A line\r\n<their> next line", "A line\r\nHis next line", "A line\r\nHer next line",
         "A line\r\nTheir next line"},
        {"<  FULL   NAME > and <unknown> and <a b/c> stay", "Tom Reed and <unknown> and <a b/c> stay",
         "Ann Lee and <unknown> and <a b/c> stay", "Sam Cole and <unknown> and <a b/c> stay"},
    };
    for (const Rendered& c : cases) {
        SCOPED_TRACE(c.statement);
        // With no third argument the statement is written as a sentence of its own, so a code at
        // its start is capitalised; the call after the loop passes false to show the other way.
        EXPECT_EQ(RenderStatement(c.statement, kTom), c.he);
        EXPECT_EQ(RenderStatement(c.statement, kAnn), c.she);
        EXPECT_EQ(RenderStatement(c.statement, kSam), c.they);
    }
    // Joined to a sentence already there, a statement starts small, however its code is written.
    EXPECT_EQ(RenderStatement("<They> <tries/try> hard", kSam, false), "they try hard");
}

// The whole set is built from the subject and the determiner. An empty determiner is filled from
// the subject alone ("xe" gives xem, xyr), the input's case is lowered ("She/Her"), and an empty
// subject gives the plural "they" set.
TEST(StatementCodesTest, PronounSetsComeFromTheGendersTwoWords) {
    struct Case {
        const char* subject;
        const char* determiner;
        // The order the five words are compared in, built from the set's fields below.
        std::vector<std::string> words;  // subject, object, determiner, possessive, reflexive
        bool plural;
    };
    const Case cases[] = {
        {"he", "his", {"he", "him", "his", "his", "himself"}, false},
        {"She", "Her", {"she", "her", "her", "hers", "herself"}, false},
        {"they", "", {"they", "them", "their", "theirs", "themselves"}, true},
        {"ze", "zir", {"ze", "zir", "zir", "zirs", "zirself"}, false},
        {"xe", "", {"xe", "xem", "xyr", "xyrs", "xemself"}, false},
        {"per", "pers", {"per", "per", "pers", "pers", "perself"}, false},
        {"", "", {"they", "them", "their", "theirs", "themselves"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.subject) + "/" + c.determiner);
        // Only "they" and the empty input come back plural; "ze", "xe" and "per" stay singular,
        // which decides each verb code's half.
        const PronounSet set = PronounsFor(c.subject, c.determiner);
        EXPECT_EQ((std::vector<std::string>{set.subject, set.object, set.determiner, set.possessive, set.reflexive}),
                  c.words);
        EXPECT_EQ(set.plural, c.plural);
    }
}

// Each pair must turn both ways. The pairs cover -ies/-y, -es after ch, x, o, ss and zz, a plain
// -s, and the irregular is/are, has/have and doesn't/don't, with the capital kept ("Is" to "Are").
TEST(StatementCodesTest, VerbsAgreeWithTheirSubject) {
    const std::pair<const char*, const char*> pairs[] = {
        {"adds", "add"},       {"tries", "try"},   {"watches", "watch"}, {"fixes", "fix"},
        {"goes", "go"},        {"Is", "Are"},      {"has", "have"},      {"doesn't", "don't"},
        {"recognises", "recognise"}, {"plays", "play"}, {"misses", "miss"}, {"buzzes", "buzz"},
    };
    for (const auto& [singular, plural] : pairs) {
        SCOPED_TRACE(singular);
        EXPECT_EQ(PluralVerb(singular), plural);
        EXPECT_EQ(SingularVerb(plural), singular);
    }
    // Modal verbs, past forms and other words give an empty string in both directions. This holds
    // even where a suffix looks like a verb's: "always" ends in s, "fully" in y.
    for (const char* unchanged : {"can", "added", "always", "fully", "had", "will", "all"}) {
        SCOPED_TRACE(unchanged);
        EXPECT_EQ(PluralVerb(unchanged), "");
        EXPECT_EQ(SingularVerb(unchanged), "");
    }
}

// Written for a pupil, saved back as a statement and written again: the same text, and a
// statement that reads right for the other pupils too.
TEST(StatementCodesTest, SaveAsStatementRoundTripsForEveryPronounSet) {
    // Codes sit in every position, including an object "<them>" and a determiner "<their>", which
    // both read "her" for Ann. Turning the text back must tell them apart.
    const char* statements[] = {
        "<Name> works hard and <they> always <tries/try> <their> best.",
        "<They> <is/are> proud of <themselves>, and the idea was <theirs>.",
        "Others help <them> to read; <their> writing has improved.",
        "<Full name> has had a good year. <They> <does/do> not give up.",
        "<They> usually <finishes/finish> <their> work. <Name> can explain <their> reasoning.",
    };
    // For each pupil the statement is written, turned back into codes from that text alone, and
    // written again. The result must match the pupil's own text, and the original statement's text
    // for the other two pupils.
    for (const StatementWords* pupil : {&kTom, &kAnn, &kSam}) {
        for (const char* statement : statements) {
            SCOPED_TRACE(pupil->firstName + ": " + statement);
            const std::string written = RenderStatement(statement, *pupil);
            const std::string saved = StatementFromText(written, *pupil);
            EXPECT_EQ(RenderStatement(saved, *pupil), written);
            for (const StatementWords* other : {&kTom, &kAnn, &kSam})
                EXPECT_EQ(RenderStatement(saved, *other), RenderStatement(statement, *other)) << other->firstName;
        }
    }
    // Traced for Tom: "Tom" becomes <Name> and "he" becomes <they>. "enjoys" after that pronoun
    // becomes the two-form <enjoys/enjoy>, and "his" before a noun becomes <their>.
    EXPECT_EQ(StatementFromText("Tom says he enjoys his work.", kTom),
              "<Name> says <they> <enjoys/enjoy> <their> work.");
    // Ann's three "her"/"hers" words are told apart: before "to" it is the object <them>, before
    // "work" the determiner <their>, and "hers" is <theirs>.
    EXPECT_EQ(StatementFromText("Ann helps her to read, and her work is hers.", kAnn),
              "<Name> helps <them> to read, and <their> work is <theirs>.");
    // For Sam the plural "enjoy" still gives the full <enjoys/enjoy> code. "Sam Cole" becomes
    // <Full name> whole rather than <Name> followed by the surname.
    EXPECT_EQ(StatementFromText("They enjoy maths; Sam Cole agrees.", kSam),
              "<They> <enjoys/enjoy> maths; <Full name> agrees.");
}

// Dropped outcomes and notes use the same words: a pupil who uses "they" gets the plural verb.
TEST(StatementCodesTest, ReportMergeWritesThePronounWithItsVerb) {
    // The third field is the determiner, as "their friends" below shows.
    const PupilWords sam{"Sam", "they", "their", "Sam Cole"};
    // Into an empty report the first sentence gets its full stop, and <PUPIL'S> becomes "their".
    std::string report = MergeReportSentence("", "<PUPIL> is kind to <PUPIL'S> friends", sam);
    EXPECT_EQ(report, "Sam is kind to their friends.");
    // The second sentence is joined to the first with ", and" and its <PUPIL> is written as a
    // lower-case "they". "adds" turns plural to "add" even with "fully" between.
    report = MergeReportSentence(report, "<PUPIL> fully adds fractions", sam);
    EXPECT_EQ(report, "Sam is kind to their friends, and they fully add fractions.");
    // This sentence is not joined; it starts a new one, so "They" is capitalised and "is" becomes
    // "are".
    report = MergeReportSentence(report, "<PUPIL> is ready for <PUPIL'S> next step", sam);
    EXPECT_EQ(report, "Sam is kind to their friends, and they fully add fractions. They are ready for their next step.");
}

// A pupil's words come from the stored pupil. The first name keeps its bytes, Latin-1 "ë"
// included, and the full name is first and last joined by one space. The pronoun comes from the
// gender's NAME_REPLACEMENT.
TEST(StatementCodesTest, APupilsWordsComeFromTheNamesAndTheGender) {
    FakePlatform platform;
    CRovanFactory factory;
    CYear* year = factory.NewDataStore(false);
    CGender* gender = year->NewGender();
    // The blanks round "they" are there to show they are trimmed, as checked below.
    gender->SetAttributeValue("NAME_REPLACEMENT", " they ");
    CPupil* pupil = year->NewPupil();
    pupil->SetAttributeValue("FIRST_NAME", "Zo\xEB");
    pupil->SetAttributeValue("LAST_NAME", "O'Neill");
    pupil->SetRelation("GENDER", gender);
    const PupilWords words = PupilWordsOf(*pupil);
    EXPECT_EQ(words.firstName, "Zo\xEB");
    EXPECT_EQ(words.fullName, "Zo\xEB O'Neill");
    EXPECT_EQ(words.pronoun, "they");
    // The derived words go straight to RenderStatement, where "they" picks "have".
    EXPECT_EQ(RenderStatement("<Full name>: <they> <has/have>", StatementWordsFor(words)), "Zo\xEB O'Neill: they have");
}

}  // namespace
}  // namespace vantaro::test

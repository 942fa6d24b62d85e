// What a pupil did, from a capability and an outcome, for every kind of capability a year holds
// against outcomes that open with a verb, a noun or nothing.

#include <gtest/gtest.h>

#include "domain/OutcomePhrase.h"
#include "domain/ReportMerge.h"

namespace vantaro::test {
namespace {

// Each row pairs a capability with four expected phrases, matched by index to the outcomes array,
// so one table checks 80 pairs. Across rows the capability is lowercased, while the outcome's own
// capitals stay where it is kept as a noun (e.g. "Number bonds").
TEST(OutcomePhraseTest, EachCapabilityKindAgainstVerbNounAndNoOutcome) {
    // Index 0 opens with an "-s" verb, index 1 with "Can", index 2 with a noun phrase and index 3
    // is empty. Every row's phrases follow this same order.
    const char* const outcomes[] = {"Understands dance sequences", "Can write a persuasive letter",
                                    "Number bonds to 10", ""};
    struct Row {
        const char* capability;
        // The array size 4 must match the number of outcomes, since the loop below indexes both
        // with the literal 4.
        const char* phrases[4];  // for each outcome above
    };
    // Worked readings: "Can" + "Understands dance sequences" gives the verb's base form, "can
    // understand ...". "Can" + "Can write ..." keeps one "can". A noun outcome after a modal gets
    // "do" inserted. "Knows" gives way to the outcome's own verb. An unrecognised word such as
    // "Excellent" is simply put before the outcome unchanged, capital and all.
    const Row rows[] = {
        {"Can", {"can understand dance sequences", "can write a persuasive letter", "can do Number bonds to 10", "can"}},
        {"Usually Can", {"usually can understand dance sequences", "usually can write a persuasive letter",
                         "usually can do Number bonds to 10", "usually can"}},
        {"Can't", {"can't understand dance sequences", "can't write a persuasive letter", "can't do Number bonds to 10", "can't"}},
        {"Can With Support", {"can understand dance sequences with support", "can write a persuasive letter with support",
                              "can do Number bonds to 10 with support", "can with support"}},
        {"Finds It Difficult To", {"finds it difficult to understand dance sequences", "finds it difficult to write a persuasive letter",
                                   "finds it difficult to do Number bonds to 10", "finds it difficult to"}},
        {"Knows", {"understands dance sequences", "can write a persuasive letter", "knows Number bonds to 10", "knows"}},
        {"Usually Knows", {"usually understands dance sequences", "usually can write a persuasive letter",
                           "usually knows Number bonds to 10", "usually knows"}},
        {"Doesn't Know", {"doesn't understand dance sequences", "cannot write a persuasive letter",
                          "doesn't know Number bonds to 10", "doesn't know"}},
        {"Is Able", {"is able to understand dance sequences", "is able to write a persuasive letter",
                     "is able to do Number bonds to 10", "is able"}},
        {"Is unable", {"is unable to understand dance sequences", "is unable to write a persuasive letter",
                       "is unable to do Number bonds to 10", "is unable"}},
        {"Is Able With Support", {"is able to understand dance sequences with support",
                                  "is able to write a persuasive letter with support",
                                  "is able to do Number bonds to 10 with support", "is able with support"}},
        {"Is Accurate", {"is accurate in understanding dance sequences", "is accurate in writing a persuasive letter",
                         "is accurate with Number bonds to 10", "is accurate"}},
        {"With Help, Is Accurate", {"with help, is accurate in understanding dance sequences",
                                    "with help, is accurate in writing a persuasive letter",
                                    "with help, is accurate with Number bonds to 10", "with help, is accurate"}},
        {"Generally Recognises", {"generally understands dance sequences", "generally can write a persuasive letter",
                                  "generally recognises Number bonds to 10", "generally recognises"}},
        {"Is Beginning To Recognise", {"is beginning to understand dance sequences", "is beginning to write a persuasive letter",
                                       "is beginning to recognise Number bonds to 10", "is beginning to recognise"}},
        {"Understands", {"understands dance sequences", "can write a persuasive letter", "understands Number bonds to 10",
                         "understands"}},
        {"Scored 7/10", {"scored 7/10 in understanding dance sequences", "scored 7/10 in writing a persuasive letter",
                         "scored 7/10 in Number bonds to 10", "scored 7/10"}},
        {"Scored 85%", {"scored 85% in understanding dance sequences", "scored 85% in writing a persuasive letter",
                        "scored 85% in Number bonds to 10", "scored 85%"}},
        {"Fully", {"fully understands dance sequences", "can fully write a persuasive letter", "fully Number bonds to 10",
                   "fully"}},
        {"Excellent", {"excellent Understands dance sequences", "excellent Can write a persuasive letter",
                       "excellent Number bonds to 10", "excellent"}},
    };
    // Twenty rows times four outcomes; each pair is a separate expectation, so one wrong phrase
    // does not hide the rest.
    for (const Row& row : rows)
        for (int i = 0; i < 4; ++i) {
            // The trace names both inputs so a failure shows which pair broke; for the empty
            // outcome the text ends in " + ".
            SCOPED_TRACE(std::string(row.capability) + " + " + outcomes[i]);
            // The comparison is exact, so case, spacing and word order must all match.
            EXPECT_EQ(OutcomePhrase(row.capability, outcomes[i]), row.phrases[i]);
        }
}

// Other ways outcomes open: "To", "Is able to", "I can", an adverb, a plain verb, and an "-s"
// word that is a noun.
TEST(OutcomePhraseTest, OtherOpenings) {
    // A local unnamed struct keeps each capability, outcome and expected phrase together on one
    // line of the table below.
    const struct {
        const char* capability;
        const char* outcome;
        const char* phrase;
    } cases[] = {
        {"Knows", "To describe instructions and procedures.", "describes instructions and procedures"},
        {"Scored 7/10", "Can apply what was learnt", "scored 7/10 in applying what was learnt"},
        {"Sometimes Can", "Is able to swim 25 metres", "sometimes can swim 25 metres"},
        {"Usually Knows", "I can identify a rhyme", "usually can identify a rhyme"},
        {"Can", "Can confidently describe a process", "can confidently describe a process"},
        {"Is Accurate", "Identifies lines of symmetry", "is accurate in identifying lines of symmetry"},
        {"Occasionally Understands", "Use a number line to add", "occasionally uses a number line to add"},
        {"Knows", "Measures of length", "knows Measures of length"},
        {"Usually Knows", "Multiplies by 10 and 100", "usually multiplies by 10 and 100"},
        {"Sometimes Recognises", "Is confident with fractions", "sometimes is confident with fractions"},
        {"Is Starting To", "add", "is starting to add"},
        {"Can Confidently", "Name Shapes", "can confidently name Shapes"},
        {"Can Confidently", "Fractions", "can confidently Fractions"},
    };
    // Examples traced by the table: "Occasionally Understands" + "Use a number line to add" gives
    // "occasionally uses ..."; the bare verb takes "-s" after the adverb. "Measures of length"
    // stays a noun after "Knows", while "Multiplies by 10 and 100" is read as a verb. A
    // capital-led "Name Shapes" is lowercased only in its first word.
    for (const auto& c : cases) {
        // Only the outcome is traced, since several cases share a capability but each outcome here
        // differs.
        SCOPED_TRACE(c.outcome);
        EXPECT_EQ(OutcomePhrase(c.capability, c.outcome), c.phrase);
    }
}

// Dropped into a report, an outcome that opens with a verb reads once and right.
TEST(OutcomePhraseTest, DroppedOutcomesReadAsSentences) {
    // The name and the two pronouns are passed to the merge; these phrases use only the <PUPIL>
    // placeholder, so only "Sienna" shows in the results.
    const PupilWords sienna{"Sienna", "she", "her"};
    // Puts the phrase after the <PUPIL> placeholder and merges it into an empty report text. Each
    // expected result has the name substituted and a full stop added.
    const auto dropped = [&](const char* capability, const char* outcome) {
        return MergeReportSentence("", "<PUPIL> " + OutcomePhrase(capability, outcome), sienna);
    };
    // The capability's adverb goes before the outcome's own verb, giving "usually understands"
    // rather than "usually knows understands".
    EXPECT_EQ(dropped("Usually Knows", "Understands dance sequences"), "Sienna usually understands dance sequences.");
    // "Can" against an outcome opening with "Can" reads as one "can", not "can can".
    EXPECT_EQ(dropped("Can", "Can write a persuasive letter"), "Sienna can write a persuasive letter.");
    // A score capability turns the outcome's verb into its "-ing" form after "in".
    EXPECT_EQ(dropped("Scored 7/10", "Can apply what was learnt"), "Sienna scored 7/10 in applying what was learnt.");
}

}  // namespace
}  // namespace vantaro::test

/*
 * Adds a sentence to a report text. The blanks in the text's last sentence decide whether the new
 * one joins it with ", and" or starts anew. How often the pupil's first name and subject pronoun
 * are already written decides which one the placeholder becomes.
 */
#include "domain/ReportMerge.h"

#include "domain/StatementCodes.h"
#include "routines/TextBasics.h"
#include "routines/Words.h"

namespace vantaro {
namespace {

constexpr int kLongSentenceBlanks = 7;

std::string WithCapital(std::string text) { return UpperFirst(text); }

// Whole-word occurrences, compared without case: a word followed by a comma or full stop does
// not count.
int WordCount(std::string_view text, std::string_view word) {
    if (word.empty()) return 0;
    // Padding with blanks lets the first and last words match, while "Tom." does not, since " tom
    // " needs a blank after it.
    const std::string padded = " " + LowerCase(text) + " ";
    return SubstringCount(padded, " " + LowerCase(word) + " ");
}

bool EndsSentence(std::string_view text) { return !text.empty() && (text.back() == '.' || text.back() == '?'); }

}  // namespace

std::string MergeReportSentence(std::string_view existing, std::string_view sentence, const PupilWords& pupil) {
    std::string addition = Trim(sentence);
    std::string text = Trim(existing);
    if (addition.empty()) return text;

    // An empty text keeps the full count, so a first sentence is never joined.
    int blanks = kLongSentenceBlanks;
    if (!text.empty()) {
        // A text without a full stop or question mark is one sentence.
        const int sentences = SentenceCount(text);
        const std::string last = sentences == 0 ? text : Sentence(text, sentences - 1);
        blanks = CharCount(last, ' ');
    }
    text = WithCapital(text);
    if (text.empty() || text.back() != '.') text += '.';

    const StatementWords words = StatementWordsFor(pupil);
    const int names = WordCount(text, words.firstName);
    const int pronouns = WordCount(text, words.pronouns.subject);
    const bool joined = blanks < kLongSentenceBlanks;
    addition = RenderStatement(ResolvePupilCodes(addition, names == 0 || pronouns > names), words, !joined);
    if (!EndsSentence(addition)) addition += '.';

    // Drops the full stop added above, so ", and " or ". " follows the last word directly.
    text.pop_back();
    std::string result = joined ? text + ", and " + addition : text + ". " + WithCapital(addition);
    // An empty text turned into "." and then "", so the result began ". Tom can add up."; this
    // strips the ". " and capitalises.
    if (!result.empty() && result.front() == '.') result = WithCapital(Trim(std::string_view(result).substr(1)));
    return result;
}

}  // namespace vantaro

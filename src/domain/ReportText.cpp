/*
 * Cuts a report text into words with byte positions, then marks abbreviations and then sentences.
 * That order matters, because MarkSentences looks up the abbreviation ends that MarkAbbreviations
 * records. Words are views into the caller's text, so that text must outlive the ReportText. Free
 * helpers compare and normalise words for name matching: capitals, possessives, accent folding,
 * name parts and edit distance.
 */
#include "domain/ReportText.h"

#include <algorithm>
#include <array>
#include <utility>

#include "routines/CharacterReferences.h"
#include "routines/TextBasics.h"

namespace vantaro {
namespace {

// Digits and apostrophes are word characters, so "Year7" and "Ann's" each stay one word.
bool IsWordCharacter(char32_t code) {
    return IsLetterCharacter(code) || (code >= U'0' && code <= U'9') || code == U'\'';
}

// Abbreviations whose full stop ends no sentence, in small letters.
constexpr std::array<std::string_view, 22> kAbbreviations{
    "e.g.", "i.e.", "etc.", "a.m.", "p.m.", "approx.", "eg.", "ie.", "incl.", "esp.", "cf.",
    "vs.",  "viz.", "n.b.", "nb.",  "mr.",  "mrs.",    "ms.", "dr.", "st.",   "prof.", "min."};

// ISO-8859-1's accented letters from 0xC0 on, without their accents (small).
constexpr std::string_view kUnaccented[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

bool IsSentenceEnd(char c) { return c == '.' || c == '?' || c == '!'; }
// These are the characters MarkSentences steps back over between a sentence end and the next word.
bool IsQuoteOrBracket(char c) { return c == '"' || c == '\'' || c == '(' || c == ')' || c == '[' || c == ']'; }

}  // namespace

ReportText::ReportText(std::string_view text) : text_(text) {
    std::size_t start = std::string_view::npos;
    // Closes the open run at at, trimming apostrophes at both ends. "'Ann'" gives Ann at 1, and a
    // run of apostrophes alone gives no word.
    const auto end = [&](std::size_t at) {
        if (start == std::string_view::npos) return;
        std::size_t first = start, last = at;
        while (first < last && text[first] == '\'') ++first;
        while (last > first && text[last - 1] == '\'') --last;
        if (first < last) words_.push_back({text.substr(first, last - first), first});
        start = std::string_view::npos;
    };
    ForEachCharacter(text, [&](char32_t code, std::size_t at, std::size_t) {
        if (!IsWordCharacter(code)) end(at);
        else if (start == std::string_view::npos) start = at;
    });
    // Closes a run that reaches the text's end.
    end(text.size());
    MarkAbbreviations();
    MarkSentences();
}

std::string_view ReportText::Gap(std::size_t i) const {
    // For the last word the gap is all the text after it, so Gap answers for any valid word index.
    if (i + 1 >= words_.size()) return text_.substr(std::min(words_[i].End(), text_.size()));
    return text_.substr(words_[i].End(), words_[i + 1].position - words_[i].End());
}

bool ReportText::BlankGap(std::size_t i) const {
    const std::string_view gap = Gap(i);
    // The last word has no next word, so BlankGap is false for it whatever follows.
    return i + 1 < words_.size() && std::all_of(gap.begin(), gap.end(), IsBlank);
}

char ReportText::CharBefore(std::size_t i) const {
    std::size_t at = words_[i].position;
    while (at > 0 && IsBlank(text_[at - 1])) --at;
    return at == 0 ? '\0' : text_[at - 1];
}

void ReportText::MarkAbbreviations() {
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const std::size_t at = words_[i].position;
        // Every abbreviation's first word is followed by its full stop.
        if ((at > 0 && text_[at - 1] == '.') || words_[i].End() >= text_.size() || text_[words_[i].End()] != '.') continue;
        for (std::string_view abbreviation : kAbbreviations) {
            // Case is ignored. In "E.g. reading" the word "E" at 0 matches "e.g." over four
            // characters, so "E" and "g" are marked and 4 is recorded.
            if (LowerCase(text_.substr(at, abbreviation.size())) != abbreviation) continue;
            const std::size_t end = at + abbreviation.size();
            for (std::size_t j = i; j < words_.size() && words_[j].position < end; ++j) words_[j].abbreviation = true;
            abbreviationEnds_.push_back(end);
            break;
        }
    }
}

// A sentence starts the text and follows a full stop, "?" or "!" (quotes and brackets between
// allowed), except the full stop of an abbreviation or of an ellipsis.
void ReportText::MarkSentences() {
    int sentence = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        std::size_t before = words_[i].position;
        while (before > 0 && (IsBlank(text_[before - 1]) || IsQuoteOrBracket(text_[before - 1]))) --before;
        bool starts = before == 0;
        // before < position requires a blank, quote or bracket to have been skipped, so a word
        // joined straight to a stop, as in "3.5", starts no sentence.
        if (before > 0 && before < words_[i].position && IsSentenceEnd(text_[before - 1])) {
            const bool ellipsis = text_[before - 1] == '.' && before >= 2 && text_[before - 2] == '.';
            const bool abbreviation = std::find(abbreviationEnds_.begin(), abbreviationEnds_.end(), before) !=
                                      abbreviationEnds_.end();
            starts = !ellipsis && !abbreviation;
        }
        // The count rises only at starts after the first word, so the first sentence is 0.
        if (starts && i > 0) ++sentence;
        words_[i].sentenceStart = starts;
        words_[i].sentence = sentence;
    }
}

bool IsCapitalised(std::string_view word) {
    if (word.empty()) return false;
    const char32_t code = CharacterAt(word, 0).code;
    // Only the first decoded character is looked at, so "'Ann" or "7A" is not capitalised.
    return IsLetterCharacter(code) && LowerCharacter(code) != code;
}

bool IsAllCapitals(std::string_view word) {
    bool letters = false;
    for (const char32_t code : DecodeCharacters(word)) {
        if (!IsLetterCharacter(code)) continue;
        // Any small letter gives false, and a word with no letters, such as "123" or "", gives
        // false too.
        if (LowerCharacter(code) != code || UpperCharacter(code) == code) letters = true;
        if (UpperCharacter(code) != code) return false;
    }
    return letters;
}

bool HasDigit(std::string_view word) {
    return std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view WithoutPossessive(std::string_view word) {
    // size > 2 leaves a bare "'s" unchanged. Both endings are removed, so "ANN'S" gives ANN.
    if (word.size() > 2 && (word.ends_with("'s") || word.ends_with("'S"))) word.remove_suffix(2);
    return word;
}

std::string FoldedLetters(std::string_view word) {
    std::string folded;
    ForEachCharacter(word, [&folded](char32_t code, std::size_t, std::size_t) {
        if (code == U'\'' || code == U'-' || code == U' ') return;
        // Code points 0xC0 to 0xFF, capital or small, go through the table to small unaccented
        // letters. Any other character is only made small.
        if (code >= 0xC0 && code <= 0xFF) folded += kUnaccented[code - 0xC0];
        else AppendCharacter(LowerCharacter(code), folded);
    });
    return folded;
}

std::vector<std::string> NameParts(std::string_view name) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : name) {
        // Splits on bytes, and runs of separators give no empty parts, so "Mary -- Jane" gives two
        // parts.
        if (IsBlank(c) || c == '-') {
            if (!part.empty()) parts.push_back(std::exchange(part, {}));
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// Counts over bytes with a table of prefix distances: d[i][j] is the cost for the first i bytes of
// a against the first j of b.
int EditDistance(std::string_view a, std::string_view b) {
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // When the last two bytes are swapped, the cost is that of both prefixes two shorter
            // plus one. "Sohpie" against "Sophie" gives 1, not 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

}  // namespace vantaro

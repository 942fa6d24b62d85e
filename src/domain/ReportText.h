#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantaro {

// A report text cut into words for checking: runs of letters, digits and apostrophes (without
// apostrophes at their ends), each knowing its sentence.
struct ReportWord {
    std::string_view text;
    std::size_t position = 0;
    int sentence = 0;             // counted from 0
    bool sentenceStart = false;   // the first word of a sentence
    bool abbreviation = false;    // part of "e.g.", "etc.", "Mr." and the like
    std::size_t End() const { return position + text.size(); }
};

class ReportText {
public:
    explicit ReportText(std::string_view text);

    std::string_view Text() const { return text_; }
    const std::vector<ReportWord>& Words() const { return words_; }
    // What stands between word i and the next one.
    std::string_view Gap(std::size_t i) const;
    // Whether only blanks (a line break too) stand between word i and the next one.
    bool BlankGap(std::size_t i) const;
    // The character just before word i, blanks skipped; 0 at the text's start.
    char CharBefore(std::size_t i) const;

private:
    void MarkAbbreviations();
    void MarkSentences();

    std::string_view text_;
    std::vector<ReportWord> words_;
    std::vector<std::size_t> abbreviationEnds_;  // just after each abbreviation's full stop
};

bool IsCapitalised(std::string_view word);
bool IsAllCapitals(std::string_view word);
bool HasDigit(std::string_view word);
// The word without a possessive "'s": "Ann's" is Ann.
std::string_view WithoutPossessive(std::string_view word);
// A name's letters to match it however it is written: small letters, accents, apostrophes and
// hyphens dropped ("D'Arcy" and "Darcy" give "darcy", "Zoë" "zoe").
std::string FoldedLetters(std::string_view word);
// The words of a name, separated by blanks and hyphens ("Mary-Jane" gives "Mary", "Jane").
std::vector<std::string> NameParts(std::string_view name);
// Edits (a letter added, dropped, changed, or two swapped) that turn one word into the other.
int EditDistance(std::string_view a, std::string_view b);

}  // namespace vantaro

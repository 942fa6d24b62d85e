/*
 * Turns identifiers into words, and counts and cuts free text. ClassWords splits before ASCII
 * capitals, and EnumWords drops one more character before calling it. Most functions work byte by
 * byte on ASCII. Capitalise and FileNameWords step through ForEachCharacter, so references to
 * characters beyond ISO-8859-1 stay whole.
 */
#include "routines/Words.h"

#include <algorithm>

#include "routines/CharacterReferences.h"
#include "routines/TextBasics.h"

namespace vantaro {
namespace {

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool EndsSentence(char c) { return c == '.' || c == '?'; }

}  // namespace

std::string ClassWords(std::string_view name) {
    std::string words;
    // min keeps an empty name from failing. Each capital gets its own space, so "TXMLFile" gives
    // "X M L File".
    for (char c : name.substr(std::min<std::size_t>(1, name.size()))) {
        if (IsCapital(c)) words += ' ';
        words += c;
    }
    return Trim(words);
}

std::string EnumWords(std::string_view valueName) {
    // This drops one character and ClassWords a second: "gsInitialGrade" becomes "InitialGrade"
    // before it is split.
    return ClassWords(valueName.substr(std::min<std::size_t>(1, valueName.size())));
}

std::string EnumWords(std::span<const std::string_view> valueNames, int ordinal) {
    if (ordinal < 0 || ordinal >= static_cast<int>(valueNames.size())) return {};
    return EnumWords(valueNames[ordinal]);
}

std::string UnderscoresToSpaces(std::string_view identifier) {
    std::string text;
    for (char c : identifier) {
        // Bars are dropped before the run of spaces is checked, so "a_|_b" gives "a b".
        if (c == '|') continue;
        if (c == '_') c = ' ';
        if (c == ' ' && !text.empty() && text.back() == ' ') continue;
        text += c;
    }
    return Trim(text);
}

std::string Capitalise(std::string_view text) {
    const std::string_view trimmed = TrimView(text);
    std::string result;
    result.reserve(trimmed.size());
    bool wordStart = true;
    ForEachCharacter(trimmed, [&](char32_t code, std::size_t at, std::size_t length) {
        const std::string_view character = trimmed.substr(at, length);
        result += wordStart ? UpperCase(character) : LowerCase(character);
        // Only a space starts a new word, so "mary-ann o'neil" gives "Mary-ann O'neil". Each
        // character is cased as a slice, so references get cased too.
        wordStart = code == U' ';
    });
    return result;
}

std::string RemoveSeparators(std::string_view text) {
    std::string result;
    for (char c : TrimView(text)) {
        if (c != '_' && c != ' ' && c != '|') result += c;
    }
    return result;
}

std::string UpperAlphanumeric(std::string_view text) {
    std::string result(TrimView(text));
    for (char& c : result) {
        // IsSmall and IsCapital cover ASCII only, so accented Latin-1 letters become spaces.
        if (IsSmall(c)) c = UpperChar(c);
        else if (!IsCapital(c) && !IsDigit(c)) c = ' ';
    }
    return result;
}

std::string FileNameWords(std::string_view text) {
    std::string result;
    ForEachCharacter(text, [&](char32_t code, std::size_t at, std::size_t length) {
        // A run of other characters adds one space, and none at the start; a trailing one is
        // trimmed.
        if (IsLetterCharacter(code) || (code >= U'0' && code <= U'9')) result.append(text.substr(at, length));
        else if (!result.empty() && result.back() != ' ') result += ' ';
    });
    return Trim(result);
}

std::string ReplaceSpaces(std::string_view text, std::string_view replacement) {
    std::string result;
    for (char c : TrimView(text)) {
        if (c == ' ') result += replacement;
        else result += c;
    }
    return result;
}

int SentenceCount(std::string_view text) {
    // Every '.' and '?' counts, including the point in "3.5".
    return static_cast<int>(std::count_if(text.begin(), text.end(), EndsSentence));
}

// Terminators are looked for up to the last-but-one character, so the final full stop of a text
// stays with its last sentence.
std::string Sentence(std::string_view text, int index) {
    // A text under two characters comes back trimmed for any index, even a negative one. "A. B."
    // with index 1 gives "B.".
    if (text.size() < 2) return Trim(text);
    if (index < 0) return {};
    std::size_t start = 0;
    int found = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (!EndsSentence(text[i])) continue;
        if (found == index) return Trim(text.substr(start, i - start));
        ++found;
        start = i + 1;
    }
    // After the loop, what follows the last terminator found is the sentence asked for only when
    // `found` has reached the index.
    return found == index ? Trim(text.substr(start)) : std::string{};
}

int CharCount(std::string_view text, char c) {
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

int SubstringCount(std::string_view text, std::string_view part) {
    if (part.empty()) return 0;
    int count = 0;
    // Searching again from at + 1 counts overlaps: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

std::string ListedLines(const std::vector<std::string>& items, std::size_t most, std::string_view indent) {
    std::string text;
    // Five items with most 2 give two lines and "and 3 more". With most 0, only that last line is
    // written.
    for (std::size_t i = 0; i < items.size() && i < most; ++i) text.append(indent).append(items[i]).append("\r\n");
    if (items.size() > most)
        text.append(indent).append("and ").append(std::to_string(items.size() - most)).append(" more\r\n");
    return text;
}

}  // namespace vantaro

/*
 * Reads and writes the decimal references that carry characters beyond ISO-8859-1 in stored text,
 * and gives those characters letter case and letter tests. ReferenceLength is the one reader.
 * CharacterAt, HasCharacterReference and, through ForEachCharacter, DecodeCharacters and
 * CharactersLess accept exactly what it accepts, and EncodeCharacters asks it whether an ampersand
 * would begin a reference. Case beyond ISO-8859-1 comes from the run table, read forwards for
 * small letters and backwards for capitals.
 */
#include "routines/CharacterReferences.h"

#include <algorithm>
#include <array>

#include "routines/TextBasics.h"

namespace vantaro {
namespace {

constexpr char32_t kAmpersand = U'&';
constexpr char32_t kLastCode = 0x10FFFF;
// 0x10FFFF is 1114111, so seven digits reach every code point.
constexpr std::size_t kMostDigits = 7;  // enough for every code point

bool IsSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// Whether a reference to the code is read as that character.
bool IsReadAsCharacter(char32_t code) {
    // A code at or below 0xFF has its own byte, so "&#65;" or "&#13;" stays as its bytes. The only
    // such reference read here is "&#38;", which EncodeCharacters writes for an ampersand that
    // would begin a reference.
    return code == kAmpersand || (code > 0xFF && code <= kLastCode && !IsSurrogate(code));
}

// The length of the reference that begins at `at`; 0 when none that is read as a character does.
std::size_t ReferenceLength(std::string_view text, std::size_t at, char32_t& code) {
    if (text.compare(at, 2, "&#") != 0) return 0;
    std::size_t end = at + 2;
    char32_t value = 0;
    // The digit count stops at seven. An eighth digit then stands where ';' is needed, so nothing
    // is read and the value cannot overflow.
    while (end < text.size() && end - at - 2 < kMostDigits && text[end] >= '0' && text[end] <= '9')
        value = value * 10 + static_cast<char32_t>(text[end++] - '0');
    // "&#321;" gives value 321 and returns 6; "&#;", "&#321" at the text's end, "&#321x" and
    // "&#200;" all give 0.
    if (end == at + 2 || end >= text.size() || text[end] != ';' || !IsReadAsCharacter(value)) return 0;
    code = value;
    return end + 1 - at;
}

// Letter case beyond ISO-8859-1 in runs of capitals: from `first` to `last` by `step`, each with
// its small letter `offset` codes on. Made from the Unicode character database for Latin
// Extended-A and -B, Greek, Cyrillic and Latin Extended Additional.
struct CaseRun {
    char32_t first;
    char32_t last;
    // Small letter minus capital, which may be negative. Step 1 makes every code in the range a
    // capital; step 2 makes every other one a capital.
    int offset;
    int step;
};
constexpr CaseRun kCaseRuns[] = {
    {0x0100, 0x012E, 1, 2}, {0x0132, 0x0136, 1, 2}, {0x0139, 0x0147, 1, 2}, {0x014A, 0x0176, 1, 2},
    {0x0179, 0x017D, 1, 2}, {0x0182, 0x0184, 1, 2}, {0x0187, 0x0187, 1, 1}, {0x018B, 0x018B, 1, 1},
    {0x018E, 0x018E, 79, 1}, {0x0191, 0x0191, 1, 1}, {0x0198, 0x0198, 1, 1}, {0x01A0, 0x01A4, 1, 2},
    {0x01A7, 0x01A7, 1, 1}, {0x01AC, 0x01AC, 1, 1}, {0x01AF, 0x01AF, 1, 1}, {0x01B3, 0x01B5, 1, 2},
    {0x01B8, 0x01B8, 1, 1}, {0x01BC, 0x01BC, 1, 1}, {0x01C4, 0x01C4, 2, 1}, {0x01C7, 0x01C7, 2, 1},
    {0x01CA, 0x01CA, 2, 1}, {0x01CD, 0x01DB, 1, 2}, {0x01DE, 0x01EE, 1, 2}, {0x01F1, 0x01F1, 2, 1},
    {0x01F4, 0x01F4, 1, 1}, {0x01F6, 0x01F6, -97, 1}, {0x01F7, 0x01F7, -56, 1}, {0x01F8, 0x021E, 1, 2},
    {0x0220, 0x0220, -130, 1}, {0x0222, 0x0232, 1, 2}, {0x023B, 0x023B, 1, 1}, {0x023D, 0x023D, -163, 1},
    {0x0241, 0x0241, 1, 1}, {0x0243, 0x0243, -195, 1}, {0x0246, 0x024E, 1, 2}, {0x0370, 0x0372, 1, 2},
    {0x0376, 0x0376, 1, 1}, {0x037F, 0x037F, 116, 1}, {0x0386, 0x0386, 38, 1}, {0x0388, 0x038A, 37, 1},
    {0x038C, 0x038C, 64, 1}, {0x038E, 0x038F, 63, 1}, {0x0391, 0x03A1, 32, 1}, {0x03A3, 0x03AB, 32, 1},
    {0x03CF, 0x03CF, 8, 1}, {0x03D8, 0x03EE, 1, 2}, {0x03F7, 0x03F7, 1, 1}, {0x03F9, 0x03F9, -7, 1},
    {0x03FA, 0x03FA, 1, 1}, {0x03FD, 0x03FF, -130, 1}, {0x0400, 0x040F, 80, 1}, {0x0410, 0x042F, 32, 1},
    {0x0460, 0x0480, 1, 2}, {0x048A, 0x04BE, 1, 2}, {0x04C0, 0x04C0, 15, 1}, {0x04C1, 0x04CD, 1, 2},
    {0x04D0, 0x052E, 1, 2}, {0x1E00, 0x1E94, 1, 2}, {0x1EA0, 0x1EFE, 1, 2},
};

bool InRun(const CaseRun& run, char32_t capital) {
    // For a run from 0x100 to 0x104 by 2, 0x102 is in it and 0x101 is not, as 1 % 2 is 1.
    return capital >= run.first && capital <= run.last && (capital - run.first) % run.step == 0;
}

// Letters of the scripts a class's names come from, beyond ISO-8859-1; combining marks count,
// as a letter may be typed as a letter and its accent.
struct CodeRange {
    char32_t first;
    char32_t last;
};
constexpr CodeRange kLetterRanges[] = {
    {0x0100, 0x02AF}, {0x0300, 0x036F}, {0x0370, 0x03FF}, {0x0400, 0x052F}, {0x0531, 0x0587},
    {0x05D0, 0x05EA}, {0x0620, 0x064A}, {0x0900, 0x0DFF}, {0x0E01, 0x0E3A}, {0x1E00, 0x1EFF},
    {0x3040, 0x30FF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3},
};

}  // namespace

TextCharacter CharacterAt(std::string_view text, std::size_t at) {
    char32_t code = 0;
    if (text[at] == '&') {
        if (const std::size_t length = ReferenceLength(text, at, code)) return {code, length};
    }
    return {static_cast<unsigned char>(text[at]), 1};
}

bool HasCharacterReference(std::string_view text) {
    // Searching on from at + 1 still finds a reference after an "&#" that did not read, as in
    // "&#&#321;".
    for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 1)) {
        char32_t code = 0;
        if (ReferenceLength(text, at, code)) return true;
    }
    return false;
}

std::u32string DecodeCharacters(std::string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    ForEachCharacter(text, [&](char32_t code, std::size_t, std::size_t) { characters += code; });
    return characters;
}

void AppendCharacter(char32_t code, std::string& text) {
    if (code <= 0xFF) {
        text += static_cast<char>(code);
        return;
    }
    text += "&#";
    text += std::to_string(static_cast<unsigned long>(code));
    text += ';';
}

// An ampersand followed by what would read as a reference is kept as one itself.
std::string EncodeCharacters(std::u32string_view characters) {
    std::string text;
    text.reserve(characters.size());
    std::string following;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t code = characters[i];
        if (code != kAmpersand) {
            AppendCharacter(code, text);
            continue;
        }
        // Gathers the ampersand and up to nine following characters, enough for "#", seven digits
        // and ";". It stops at any non-ASCII character, which no reference can hold.
        following.assign("&");
        for (std::size_t j = i + 1; j < characters.size() && j <= i + kMostDigits + 2 && characters[j] < 0x80; ++j)
            following += static_cast<char>(characters[j]);
        char32_t referred = 0;
        // The characters "&#321;" typed as text become "&#38;#321;", which reads back as those six
        // characters; "&x" keeps its plain ampersand.
        if (ReferenceLength(following, 0, referred)) text += "&#38;";
        else text += '&';
    }
    return text;
}

char32_t UpperCharacter(char32_t code) {
    if (code <= 0xFF) return static_cast<unsigned char>(UpperChar(static_cast<char>(code)));
    // A capital is found by stepping back by each run's offset and asking whether the code there
    // is a capital of that run; the first run that holds it wins.
    for (const CaseRun& run : kCaseRuns)
        if (InRun(run, code - run.offset)) return code - run.offset;
    return code;
}

char32_t LowerCharacter(char32_t code) {
    if (code <= 0xFF) return static_cast<unsigned char>(LowerChar(static_cast<char>(code)));
    // A small letter is its capital plus the run's offset. Codes in no run, small letters among
    // them, come back unchanged.
    for (const CaseRun& run : kCaseRuns)
        if (InRun(run, code)) return code + run.offset;
    return code;
}

bool IsLetterCharacter(char32_t code) {
    if (code <= 0xFF)
        return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= 0xC0 && code != 0xD7 && code != 0xF7);
    return std::any_of(std::begin(kLetterRanges), std::end(kLetterRanges),
                       [code](const CodeRange& range) { return code >= range.first && code <= range.last; });
}

bool CharactersLess(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const TextCharacter x = CharacterAt(a, i);
        const TextCharacter y = CharacterAt(b, j);
        // Compares decoded codes, so "&#321;ukasz" against "Zoe" compares 321 with 90 and orders
        // it after.
        if (x.code != y.code) return x.code < y.code;
        i += x.length;
        j += y.length;
    }
    // When the texts agree until one runs out, the shorter is less; equal texts give false.
    return i == a.size() && j < b.size();
}

}  // namespace vantaro

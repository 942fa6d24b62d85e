#pragma once

// Characters beyond ISO-8859-1 in the core's text.
//
// The core keeps text in ISO-8859-1, as the data store's format requires: one byte a character.
// A character ISO-8859-1 does not have is kept as a decimal numeric character reference, "&#321;"
// for the letter L with stroke, which readers of the format show as written and this program
// reads as the letter everywhere. An ampersand that would otherwise begin such a reference is
// kept as "&#38;", so every text reads back as it was written:
//
//   "Łukasz"       "&#321;ukasz"
//   "a &#321; b"   "a &#38;#321; b"   (the reference typed as text)
//
// Only references to characters beyond ISO-8859-1 (and "&#38;") are read as characters; the
// entities of the tag text ("&amp;", "&#13;&#10;") are the escaping of stored text and are not.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantaro {

struct TextCharacter {
    char32_t code = 0;
    std::size_t length = 0;  // bytes of the text it takes: 1, or the reference's length
};

// The character at byte `at` (which must be within the text).
TextCharacter CharacterAt(std::string_view text, std::size_t at);

// Calls visit(code, position, length) for each character of the text in order.
template <class Visit>
void ForEachCharacter(std::string_view text, Visit&& visit) {
    for (std::size_t at = 0; at < text.size();) {
        const TextCharacter character = CharacterAt(text, at);
        visit(character.code, at, character.length);
        at += character.length;
    }
}

// Whether the text holds any reference, so a caller may take a byte-wise path when it does not.
bool HasCharacterReference(std::string_view text);

std::u32string DecodeCharacters(std::string_view text);
std::string EncodeCharacters(std::u32string_view characters);
// Appends one character: a byte, or a reference beyond ISO-8859-1. An ampersand is appended as
// a byte; EncodeCharacters keeps one that begins a reference.
void AppendCharacter(char32_t code, std::string& text);

// Letter case and letters beyond ISO-8859-1: Latin (with the letters of Vietnamese), Greek and
// Cyrillic letters change case; these and the letters of other scripts count as letters.
char32_t UpperCharacter(char32_t code);
char32_t LowerCharacter(char32_t code);
bool IsLetterCharacter(char32_t code);

// Orders texts by their characters: byte order for ISO-8859-1 text, a character beyond it by
// its code, so "&#321;ukasz" comes after "Zoe" and "\xC9mile", as the letter it stands for would.
bool CharactersLess(std::string_view a, std::string_view b);

}  // namespace vantaro

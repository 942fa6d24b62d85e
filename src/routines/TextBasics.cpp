#include "routines/TextBasics.h"

#include "routines/CharacterReferences.h"

namespace vantaro {

std::string_view TrimView(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

// Latin-1 small letters 0xE0-0xFE (except the division sign 0xF7) have their capitals 0x20 below;
// sharp s (0xDF) and y with diaeresis (0xFF) have none in Latin-1.
char UpperChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 0x20);
    return c;
}

char LowerChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 0x20);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 0x20);
    return c;
}

namespace {

// Each character of the text through the map: bytes as bytes, references to characters beyond
// ISO-8859-1 as references (the map keeps them beyond it), any other reference as written.
template <class ByteMap, class CharacterMap>
std::string MapCharacters(std::string_view text, ByteMap byteMap, CharacterMap characterMap) {
    std::string result;
    result.reserve(text.size());
    if (!HasCharacterReference(text)) {
        for (const char c : text) result += byteMap(c);
        return result;
    }
    ForEachCharacter(text, [&](char32_t code, std::size_t at, std::size_t length) {
        if (length == 1) result += byteMap(text[at]);
        else if (code > 0xFF) AppendCharacter(characterMap(code), result);
        else result.append(text.substr(at, length));
    });
    return result;
}

}  // namespace

std::string UpperCase(std::string_view text) { return MapCharacters(text, UpperChar, UpperCharacter); }

std::string LowerCase(std::string_view text) { return MapCharacters(text, LowerChar, LowerCharacter); }

std::string UpperFirst(std::string_view text) {
    if (text.empty()) return {};
    const std::size_t first = CharacterAt(text, 0).length;
    return UpperCase(text.substr(0, first)) + std::string(text.substr(first));
}

}  // namespace vantaro

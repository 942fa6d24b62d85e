/*
 * Turns object IDs written as decimal text into numbers, and renumbers the IDs inside comma and
 * full stop separated text. IDFromText and TranslateIDItems both judge IDs by TryIDFromText, so
 * they accept the same texts.
 */
#include "factory/IDText.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "routines/Errors.h"

namespace vantaro {

std::optional<std::int32_t> TryIDFromText(std::string_view text) {
    // from_chars rejects a leading '+', so one is dropped first. "+-5" keeps its '+' and fails, as
    // does a lone "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
}

std::int32_t IDFromText(std::string_view text) {
    if (const auto id = TryIDFromText(text)) return *id;
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::string TranslateIDItems(std::string_view text, const std::map<std::int32_t, std::int32_t>& newID) {
    std::string translated;
    translated.reserve(text.size());
    std::size_t at = 0;
    // Using <= gives one item past the last separator, so "3," yields the items "3" and "", and
    // the comma is kept.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(",.", at), text.size());
        const std::string_view item = text.substr(at, end - at);
        const std::optional<std::int32_t> id = TryIDFromText(item);
        const auto found = id ? newID.find(*id) : newID.end();
        if (found != newID.end())
            translated += std::to_string(found->second);
        else
            translated += item;
        if (end < text.size()) translated += text[end];
        at = end + 1;
    }
    return translated;
}

}  // namespace vantaro

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vantaro {

// Reads an object ID written in decimal (an optional sign and digits, within 32 bits); none
// for any other text.
std::optional<std::int32_t> TryIDFromText(std::string_view text);
// As TryIDFromText, but raises EConvertError naming the text when it is not an ID.
std::int32_t IDFromText(std::string_view text);

// The text with every ID in it that the map holds replaced by its new ID. IDs are the items
// between commas and full stops (an ID list "3,-5", link pairs "3.-5"); other items stay as they are.
std::string TranslateIDItems(std::string_view text, const std::map<std::int32_t, std::int32_t>& newID);

}  // namespace vantaro

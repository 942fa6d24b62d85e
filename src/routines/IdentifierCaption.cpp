#include "routines/IdentifierCaption.h"

#include <array>
#include <utility>

#include "routines/Words.h"

namespace vantaro {
namespace {

// Stored names keep the spellings files hold; the captions made from them are spelt right, in
// the British spelling the rest of the program uses.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kCorrectedWords{{
    {"Assocated", "Associated"},
    {"Assocation", "Association"},
    {"Authorized", "Authorised"},
    {"Initals", "Initials"},
    {"Medimum", "Medium"},
    {"Planing", "Planning"},
}};

std::string CorrectWords(const std::string& caption) {
    std::string corrected;
    std::size_t start = 0;
    while (start <= caption.size()) {
        const std::size_t end = std::min(caption.find(' ', start), caption.size());
        std::string_view word(caption.data() + start, end - start);
        for (const auto& [wrong, right] : kCorrectedWords)
            if (word == wrong) word = right;
        corrected += word;
        if (end < caption.size()) corrected += ' ';
        start = end + 1;
    }
    return corrected;
}

}  // namespace

std::string IdentifierCaption(std::string_view identifier) {
    if (identifier == "OK") return "OK";
    return CorrectWords(Capitalise(UnderscoresToSpaces(identifier)));
}

}  // namespace vantaro

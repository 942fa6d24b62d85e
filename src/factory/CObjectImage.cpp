/*
 * Frames the property lines of an object image in one string: AddLine writes each line's length as
 * four little-endian bytes, then its text, and ForEachLine reads that framing back in the same
 * order.
 */
#include "factory/CObjectImage.h"

namespace vantaro {
namespace {

constexpr std::size_t kLengthBytes = 4;

}  // namespace

void CObjectImage::AddLine(std::string_view line) {
    const auto length = static_cast<std::uint32_t>(line.size());
    for (std::size_t i = 0; i < kLengthBytes; ++i) lines.push_back(static_cast<char>(length >> (8 * i) & 0xFF));
    lines.append(line);
}

void CObjectImage::ForEachLine(const std::function<void(std::string_view line)>& visit) const {
    const std::string_view all(lines);
    // A trailing piece shorter than a length prefix ends the walk.
    for (std::size_t at = 0; at + kLengthBytes <= all.size();) {
        std::uint32_t length = 0;
        for (std::size_t i = 0; i < kLengthBytes; ++i)
            length |= static_cast<std::uint32_t>(static_cast<unsigned char>(all[at + i])) << (8 * i);
        at += kLengthBytes;
        visit(all.substr(at, length));
        at += length;
    }
}

}  // namespace vantaro

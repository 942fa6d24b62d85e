#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vantaro {

enum class StoredStatus : std::uint8_t;

// Everything a stored object is at one moment: its ID, class, status and every property line
// in order, empty ones too. The change history keeps an object's image from before and after a
// step; putting an image back makes the object what it was, byte for byte.
struct CObjectImage {
    std::int32_t id = 0;
    std::string className;
    StoredStatus status{};
    bool persisted = false;
    // The lines, each as its length in four bytes (little-endian) and its text, so that a value
    // holding a raw line break stays inside its line.
    std::string lines;

    void AddLine(std::string_view line);
    void ForEachLine(const std::function<void(std::string_view line)>& visit) const;
    // What the image holds in memory, roughly.
    std::size_t Bytes() const { return sizeof(CObjectImage) + className.capacity() + lines.capacity(); }
};

}  // namespace vantaro

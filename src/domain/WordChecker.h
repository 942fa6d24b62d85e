#pragma once

#include <string_view>

namespace vantaro {

// Whether a word is spelt right. The program's spell checker answers; the core knows no
// dictionary.
class WordChecker {
public:
    virtual ~WordChecker() = default;
    virtual bool IsKnown(std::string_view word) const = 0;
};

}  // namespace vantaro

#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "domain/ReportText.h"

namespace vantaro {

// A stretch of a report text left for the teacher to fill in.
struct PlaceholderSpan {
    std::size_t position = 0;
    std::size_t length = 0;
    bool Covers(std::size_t at) const { return at >= position && at < position + length; }
};

// The placeholders teachers leave, in the order they stand: anything in angle, square or curly
// brackets ("<PUPIL>", "[insert target]", "{name}"), a name word in brackets or between
// asterisks ("(name)", "*name*"), "XXX", a run of underscores, both pronouns at once ("he/she",
// "his/her", "(s)he"), words such as "NAME" or "TBC", "Name" as a sentence's subject, and an
// initial with a full stop before a small letter ("N. has").
std::vector<PlaceholderSpan> FindPlaceholders(const ReportText& text);

}  // namespace vantaro

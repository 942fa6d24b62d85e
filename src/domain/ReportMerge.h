#pragma once

#include <string>
#include <string_view>

#include "domain/PupilWords.h"

namespace vantaro {

// The placeholders a report sentence names the pupil by, as typed (stored texts hold them
// escaped).
inline constexpr std::string_view kPupilPlaceholder = "<PUPIL>";
inline constexpr std::string_view kPossessivePlaceholder = "<PUPIL'S>";

// Adds a sentence to a report text. The pupil placeholder becomes the first name while the name
// has not been written yet or the pronoun has been written more often, else the pronoun (with the
// verb after it agreeing: "they are"); the possessive placeholder becomes the possessive. The
// sentence's other codes are written for the pupil as a bank statement's are (StatementCodes.h),
// a capital where a sentence starts. A sentence joins the last one with ", and " while that one
// has fewer than seven blanks, and starts a new sentence otherwise. An empty sentence leaves the
// text as it is.
//   MergeReportSentence("", "<PUPIL> can add up", {"Tom", "he", "his"}) == "Tom can add up."
std::string MergeReportSentence(std::string_view text, std::string_view sentence, const PupilWords& pupil);

}  // namespace vantaro

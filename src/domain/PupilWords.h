#pragma once

#include <string>

namespace vantaro {

class CStored;

// The words that stand for a pupil in a report: the first name, the pronoun ("he") and the
// possessive ("his") of the pupil's gender as stored, and the full name (the first name when
// empty).
struct PupilWords {
    std::string firstName;
    std::string pronoun;
    std::string possessive;
    std::string fullName = {};
};

// A pupil's words: FIRST_NAME, the first and last names, and the NAME_REPLACEMENT and
// GENITIVE_REPLACEMENT of the pupil's gender (empty without one), each unescaped and trimmed.
PupilWords PupilWordsOf(const CStored& pupil);

}  // namespace vantaro

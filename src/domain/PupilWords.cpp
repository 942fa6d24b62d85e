/*
 * Gathers the words that stand for a pupil in a report from the pupil's attributes and gender.
 */
#include "domain/PupilWords.h"

#include "factory/CStored.h"
#include "routines/TextBasics.h"
#include "routines/XMLRoutines.h"

namespace vantaro {

PupilWords PupilWordsOf(const CStored& pupil) {
    const auto text = [](const CStored& object, const char* name) {
        return Trim(UnescapeText(object.GetAttributeValue(name)));
    };
    PupilWords words;
    words.firstName = text(pupil, "FIRST_NAME");
    // Trimmed after joining, so an empty last name leaves no trailing blank.
    words.fullName = Trim(words.firstName + " " + text(pupil, "LAST_NAME"));
    if (const CStored* gender = pupil.GetRelation("GENDER")) {
        words.pronoun = text(*gender, "NAME_REPLACEMENT");
        words.possessive = text(*gender, "GENITIVE_REPLACEMENT");
    }
    return words;
}

}  // namespace vantaro

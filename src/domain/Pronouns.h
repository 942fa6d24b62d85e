#pragma once

#include <string>
#include <string_view>

namespace vantaro {

class CStored;

// The cases of the pronoun a pupil is written about by.
enum class PronounCase { Subject, Object, Determiner, Possessive, Reflexive };

// A pupil's pronoun in every case: he / him / his / his / himself. With "they" the verbs that
// follow it take their plural form ("they are", "they have").
struct PronounSet {
    std::string subject;
    std::string object;
    std::string determiner;
    std::string possessive;
    std::string reflexive;
    bool plural = false;

    const std::string& Word(PronounCase which) const;
};

// The set a gender's two stored words give: the subject word (its NAME_REPLACEMENT, "he") and the
// possessive determiner (its GENITIVE_REPLACEMENT, "his"), each kept as stored; the other cases
// come from the English set the words belong to (he, she, they and the common newer sets such as
// ze/hir and xe/xem). Words of no known set make the object the subject word, the possessive
// pronoun the determiner with an "s" and the reflexive the object with "self". A gender with
// neither word is written about as "they".
PronounSet PronounsFor(std::string_view subject, std::string_view determiner);
// The set of a pupil's gender (a CGender).
PronounSet PronounsOf(const CStored& gender);

// The plural of a verb in its third-person singular form, in the same letter case: "adds" gives
// "add", "tries" "try", "watches" "watch", "is" "are", "has" "have", "doesn't" "don't". Empty
// for a word that is no such form ("can", "added", "always").
std::string PluralVerb(std::string_view singular);
// The third-person singular of a verb in its plural present form, in the same letter case:
// "add" gives "adds", "try" "tries", "watch" "watches", "are" "is", "have" "has", "don't"
// "doesn't". Empty for a word whose form does not change with the subject (a modal verb, a past
// form, a word that is no verb such as "all" or "also").
std::string SingularVerb(std::string_view plural);
// Whether a word may stand between a subject and its verb without being the verb: "always",
// "usually", "fully", "all".
bool IsWordBeforeVerb(std::string_view word);

}  // namespace vantaro

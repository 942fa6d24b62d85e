/*
 * Turns a gender's two stored pronoun words into a full pronoun set, and rewrites verbs between
 * their third-person singular and plural present forms so that text can agree with a pupil's
 * pronoun. Pronoun words are trimmed, lower-cased and matched against a fixed table of English
 * sets, and words of no known set get derived forms. Verb changes try the irregular pairs first,
 * then suffix rules, while word lists keep non-verbs and unchanging forms from being rewritten.
 * Every verb result takes the input word's letter case through InCaseOf.
 */
#include "domain/Pronouns.h"

#include <algorithm>
#include <array>
#include <span>

#include "factory/CStored.h"
#include "routines/TextBasics.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

// One row of the table: the five cases, and whether verbs after the subject take the plural.
struct KnownSet {
    std::string_view subject, object, determiner, possessive, reflexive;
    bool plural;
};

// The English pronoun sets a gender's words are looked up in; the first of two sets with one
// subject word is taken when the determiner does not tell them apart.
constexpr std::array<KnownSet, 8> kKnownSets{{
    {"he", "him", "his", "his", "himself", false},
    {"she", "her", "her", "hers", "herself", false},
    {"they", "them", "their", "theirs", "themselves", true},
    {"ze", "hir", "hir", "hirs", "hirself", false},
    {"ze", "zir", "zir", "zirs", "zirself", false},
    {"xe", "xem", "xyr", "xyrs", "xemself", false},
    {"ey", "em", "eir", "eirs", "emself", false},
    {"fae", "faer", "faer", "faers", "faerself", false},
}};

// An exact match of both words, or a subject match when no determiner was given, returns at once.
// Otherwise the first set with the subject word is used, and only without a subject word does the
// first set with the determiner serve. "ze" with "zir" passes ze/hir and returns ze/zir; "xe" with
// "hir" gives the xe set.
const KnownSet* FindSet(std::string_view subject, std::string_view determiner) {
    const KnownSet* bySubject = nullptr;
    const KnownSet* byDeterminer = nullptr;
    for (const KnownSet& set : kKnownSets) {
        const bool subjectMatches = set.subject == subject;
        const bool determinerMatches = set.determiner == determiner;
        if (subjectMatches && (determinerMatches || determiner.empty())) return &set;
        if (subjectMatches && !bySubject) bySubject = &set;
        if (determinerMatches && subject.empty() && !byDeterminer) byDeterminer = &set;
    }
    return bySubject ? bySubject : byDeterminer;
}

PronounSet FromKnown(const KnownSet& set) {
    return {std::string(set.subject),    std::string(set.object),    std::string(set.determiner),
            std::string(set.possessive), std::string(set.reflexive), set.plural};
}

// The word in the letter case of the model: all capitals, a first capital, or as it is.
std::string InCaseOf(std::string_view model, std::string word) {
    if (model.empty() || word.empty()) return word;
    // "IS" gives all capitals and "Is" a first capital. A one-character model such as "I" is never
    // all capitals, so it only raises the first letter; a character that has no case counts as
    // neither.
    const bool firstUpper = UpperChar(model[0]) == model[0] && LowerChar(model[0]) != model[0];
    const bool allUpper = model.size() > 1 && UpperCase(model) == model && LowerCase(model) != model;
    if (allUpper) return UpperCase(word);
    if (firstUpper) word[0] = UpperChar(word[0]);
    return word;
}

bool EndsWith(std::string_view text, std::string_view end) { return text.ends_with(end); }

bool IsVowel(char c) { return std::string_view("aeiou").find(c) != std::string_view::npos; }

// Empty text fails, as do capitals, digits and spaces, so callers pass the lower-cased word.
bool IsWordLetters(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (c >= 'a' && c <= 'z') || c == '\'' || c == '-' || (byte >= 0xDF && byte != 0xF7);
    });
}

struct VerbPair {
    std::string_view singular, plural;
};

// Both directions check these pairs before any suffix rule, so "is" and "are" never reach the "s"
// rules.
constexpr std::array<VerbPair, 9> kIrregularVerbs{{
    {"is", "are"},
    {"was", "were"},
    {"has", "have"},
    {"does", "do"},
    {"goes", "go"},
    {"isn't", "aren't"},
    {"wasn't", "weren't"},
    {"hasn't", "haven't"},
    {"doesn't", "don't"},
}};

// Words ending in "s" that are no verb where a verb would stand after a subject.
constexpr std::string_view kNotSingularVerbs[] = {
    "always", "sometimes", "perhaps", "this", "thus", "us", "its", "his", "hers",
    "yes",    "less",      "unless",  "as",   "towards", "afterwards", "nevertheless", "besides", "theirs"};

// Forms that stay as they are whatever the subject: modal verbs, past forms, and words that are
// no verb but may follow "they".
constexpr std::string_view kUnchangingWords[] = {
    "can",      "could",   "will",      "would",     "shall",   "should",   "may",      "might",    "must",
    "ought",    "can't",   "cannot",    "couldn't",  "won't",   "wouldn't", "shouldn't", "mustn't", "needn't",
    "had",      "did",     "didn't",    "hadn't",    "went",    "made",     "took",     "got",      "gave",
    "came",     "saw",     "said",      "found",     "thought", "wrote",    "knew",     "felt",     "left",
    "kept",     "began",   "ran",       "won",       "brought", "bought",   "taught",   "caught",   "understood",
    "chose",    "spoke",   "grew",      "drew",      "became",  "built",    "sat",      "stood",    "told",
    "heard",    "met",     "lost",      "paid",      "sent",    "spent",    "meant",    "led",      "held",
    "fell",     "forgot",  "rode",      "sang",      "swam",    "threw",    "wore",     "woke",     "all",
    "both",     "each",    "also",      "not",       "too",     "themselves", "who",    "that",     "and",
    "or",       "but",     "to",
};

// Adverbs that end in "ly" and verbs that do too.
constexpr std::string_view kVerbsEndingInLy[] = {"apply", "reply", "rely", "supply", "multiply",
                                                  "comply", "imply", "fly",  "ally",   "bully"};
// Words IsWordBeforeVerb accepts outright; any other word passes only by the "ly" rule.
constexpr std::string_view kWordsBeforeVerbs[] = {
    "always", "sometimes", "often",  "usually", "now",    "still",   "also",   "never",      "already",
    "rarely", "seldom",    "even",   "just",    "then",   "perhaps", "soon",   "all",        "both",
    "each",   "again",     "really", "nearly",  "almost", "rather",  "indeed",
};

bool Contains(std::span<const std::string_view> words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

const std::string& PronounSet::Word(PronounCase which) const {
    switch (which) {
        case PronounCase::Subject: return subject;
        case PronounCase::Object: return object;
        case PronounCase::Determiner: return determiner;
        case PronounCase::Possessive: return possessive;
        case PronounCase::Reflexive: return reflexive;
    }
    // Reached only for a value outside the enumerators, which gets the subject word.
    return subject;
}

PronounSet PronounsFor(std::string_view subjectWord, std::string_view determinerWord) {
    // The words are matched and kept in trimmed, lower-case form.
    const std::string subject = LowerCase(Trim(subjectWord));
    const std::string determiner = LowerCase(Trim(determinerWord));
    // Row 2 of the table is the they set.
    if (subject.empty() && determiner.empty()) return FromKnown(kKnownSets[2]);
    PronounSet set;
    if (const KnownSet* known = FindSet(subject, determiner)) {
        set = FromKnown(*known);
    } else {
        // For an unknown set, the subject word, or the determiner when there is none, becomes the
        // object and the reflexive's base. "per" with "per" gives object per, reflexive perself
        // and possessive pers; a determiner already ending in "s" is its own possessive.
        const std::string& own = subject.empty() ? determiner : subject;
        set.object = own;
        set.reflexive = own + "self";
        set.possessive = determiner.empty() || determiner.ends_with('s') ? determiner : determiner + "s";
    }
    // The given words replace those of the matched set, then empty cases are filled in order from
    // cases already set. A lone unknown subject "per" ends with both determiner and possessive
    // "per".
    if (!subject.empty()) set.subject = subject;
    if (!determiner.empty()) set.determiner = determiner;
    if (set.determiner.empty()) set.determiner = set.object;
    if (set.possessive.empty()) set.possessive = set.determiner;
    if (set.subject.empty()) set.subject = set.object;
    return set;
}

PronounSet PronounsOf(const CStored& gender) {
    return PronounsFor(UnescapeText(gender.GetAttributeValue("NAME_REPLACEMENT")),
                       UnescapeText(gender.GetAttributeValue("GENITIVE_REPLACEMENT")));
}

std::string PluralVerb(std::string_view singular) {
    const std::string word = LowerCase(singular);
    for (const VerbPair& pair : kIrregularVerbs)
        if (word == pair.singular) return InCaseOf(singular, std::string(pair.plural));
    // After the irregular pairs, a word that is short, does not end in "s", is listed as no verb,
    // or ends in "ss", "us", "'s" or "ly" gives empty.
    if (!IsWordLetters(word) || word.size() < 3 || !word.ends_with('s') || Contains(kNotSingularVerbs, word))
        return {};
    if (EndsWith(word, "ss") || EndsWith(word, "us") || EndsWith(word, "'s") || EndsWith(word, "ly")) return {};
    std::string plural;
    // "tries" becomes "try", but "dies" has only four letters and becomes "die"; "watches" drops
    // "es" to give "watch", and "plays" drops "s".
    if (EndsWith(word, "ies") && word.size() > 4 && !IsVowel(word[word.size() - 4])) {
        plural = word.substr(0, word.size() - 3) + "y";
    } else if (EndsWith(word, "sses") || EndsWith(word, "shes") || EndsWith(word, "ches") || EndsWith(word, "xes") ||
               EndsWith(word, "zzes") || EndsWith(word, "oes")) {
        plural = word.substr(0, word.size() - 2);
    } else {
        plural = word.substr(0, word.size() - 1);
    }
    return InCaseOf(singular, plural);
}

std::string SingularVerb(std::string_view plural) {
    const std::string word = LowerCase(plural);
    for (const VerbPair& pair : kIrregularVerbs)
        if (word == pair.plural) return InCaseOf(plural, std::string(pair.singular));
    // Any word with an apostrophe that is not in the irregular pairs gives empty, as does any word
    // ending in "ed" or "ly" or any listed word.
    if (!IsWordLetters(word) || word.size() < 2 || Contains(kUnchangingWords, word) || IsWordBeforeVerb(word) ||
        word.find('\'') != std::string::npos || EndsWith(word, "ed") || EndsWith(word, "ly"))
        return {};
    std::string singular;
    // "echo" gives "echoes" and "try" gives "tries", but "play", with a vowel before its "y",
    // gives "plays".
    if (EndsWith(word, "s") || EndsWith(word, "sh") || EndsWith(word, "ch") || EndsWith(word, "x") ||
        EndsWith(word, "z") || EndsWith(word, "o")) {
        singular = word + "es";
    } else if (EndsWith(word, "y") && word.size() > 1 && !IsVowel(word[word.size() - 2])) {
        singular = word.substr(0, word.size() - 1) + "ies";
    } else {
        singular = word + "s";
    }
    return InCaseOf(plural, singular);
}

bool IsWordBeforeVerb(std::string_view text) {
    const std::string word = LowerCase(text);
    if (Contains(kWordsBeforeVerbs, word)) return true;
    // "quickly" passes; "apply" is a listed verb, and "fly" fails the length test.
    return word.size() > 3 && EndsWith(word, "ly") && !Contains(kVerbsEndingInLy, word);
}

}  // namespace vantaro

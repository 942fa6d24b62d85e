/*
 * Joins a capability, such as "can", "usually", "doesn't know" or "is able", with a curriculum
 * outcome into one phrase. ReadOutcome first classifies the outcome text as empty, a noun phrase,
 * or a verb phrase split into an ability prefix, an adverb, a plain verb and the rest.
 * OutcomePhrase then lowers and trims the capability and moves a trailing support phrase to the
 * end. It finds the capability's last word before any trailing adverbs, and that word chooses the
 * verb's form: plain, third person or gerund.
 */
#include "domain/OutcomePhrase.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "routines/TextBasics.h"

namespace vantaro {
namespace {

using WordSet = std::set<std::string, std::less<>>;

// Verbs curricula open outcomes with, in their plain form.
const WordSet kVerbs{
    "add",      "analyse",   "answer",   "apply",     "ask",       "balance",    "begin",     "build",
    "calculate", "catch",    "check",    "choose",    "classify",  "code",       "collaborate", "compare",
    "compose",  "construct", "contribute", "control", "convert",   "copy",       "count",     "create",
    "debug",    "define",    "demonstrate", "describe", "design",  "develop",    "discuss",   "divide",
    "draw",     "edit",      "estimate", "evaluate",  "explain",   "explore",    "express",   "find",
    "follow",   "give",      "hold",     "identify",  "improve",   "infer",      "interpret", "investigate",
    "join",     "jump",      "justify",  "know",      "label",     "learn",      "list",      "listen",
    "locate",   "make",      "match",    "measure",   "move",      "multiply",   "name",      "observe",
    "order",    "paint",     "participate", "perform", "plan",     "play",       "practise",  "predict",
    "present",  "program",   "pronounce", "punctuate", "read",     "recall",     "recite",    "recognise",
    "recognize", "record",   "reflect",  "represent", "research",  "respond",    "retell",    "round",
    "run",      "select",    "sequence", "show",      "simplify",  "sing",       "solve",     "sort",
    "speak",    "spell",     "state",    "subtract",  "suggest",   "summarise",  "swim",      "take",
    "talk",     "tell",      "test",     "throw",     "trace",     "translate",  "travel",    "understand",
    "use",      "work",      "write"};
// Verbs whose last letter doubles before "ing".
const WordSet kDoubling{"begin", "chop", "clap", "cut", "drop", "get", "hit", "hop", "jog", "map",
                        "plan",  "put",  "run",  "set", "shop", "sit", "skip", "spin", "stop", "swim", "tap", "trim"};
// Words after which an opening "-s" word is a noun: "Measures of length", "Shapes and patterns".
const WordSet kNounFollowers{"of", "and", "&", "or"};
// Support phrases move from the capability's end to the phrase's end: "can with support" with
// "Counts to 100" gives "can count to 100 with support".
const WordSet kTails{"with support", "with help", "independently", "with adult support"};
// A negation that, before a known verb, turns an outcome opening with "can" into "cannot".
const WordSet kNegations{"doesn't", "does not", "don't", "cannot", "can't"};
// These count as adverbs although they do not end in "ly".
const WordSet kFrequencies{"always", "often", "sometimes", "never", "rarely", "seldom", "usually", "generally"};

// "Fully", "Usually", "Always": a capability of adverbs alone.
bool AllAdverbs(const std::vector<std::string>& words) {
    // A word longer than three letters that ends in "ly" also counts, except "-ply" words such as
    // "apply". "fly" is too short. An empty list is not all adverbs.
    return !words.empty() && std::all_of(words.begin(), words.end(), [](const std::string& word) {
        return kFrequencies.contains(word) || (word.size() > 3 && word.ends_with("ly") && !word.ends_with("ply"));
    });
}

// Splits on blanks as IsBlank judges them. Runs of blanks yield no empty words.
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (IsBlank(c)) {
            if (!word.empty()) words.push_back(std::exchange(word, {}));
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// Joins words from up to to-1 with single spaces. An end past the list is clamped, so
// Joined(words, 1, words.size()) is everything after the first word.
std::string Joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to && i < words.size(); ++i) text += (text.empty() ? "" : " ") + words[i];
    return text;
}

// Turns a third-person form back into the plain form: "carries" gives "carry", "watches" gives
// "watch", "uses" gives "use". The length test sends four-letter words such as "ties" to the last
// rule, giving "tie".
std::string Plain(const std::string& third) {
    if (third == "is") return "be";
    if (third == "has") return "have";
    if (third == "does") return "do";
    if (third == "goes") return "go";
    if (third.ends_with("ies") && third.size() > 4) return third.substr(0, third.size() - 3) + "y";
    for (const char* ending : {"sses", "shes", "ches", "xes", "zes", "oes"})
        if (third.ends_with(ending)) return third.substr(0, third.size() - 2);
    return third.ends_with('s') ? third.substr(0, third.size() - 1) : third;
}

bool IsVowel(char c) { return std::string_view("aeiou").find(c) != std::string_view::npos; }

// Inverse of Plain: "carry" gives "carries", but "play" gives "plays" because a vowel precedes the
// y. "watch" and "echo" take "es".
std::string ThirdPerson(const std::string& plain) {
    if (plain == "be") return "is";
    if (plain == "have") return "has";
    if (plain == "do" || plain == "go") return plain + "es";
    if (plain.size() > 1 && plain.back() == 'y' && !IsVowel(plain[plain.size() - 2]))
        return plain.substr(0, plain.size() - 1) + "ies";
    for (const char* ending : {"s", "x", "z", "ch", "sh", "o"})
        if (plain.ends_with(ending)) return plain + "es";
    return plain + "s";
}

// "tie" gives "tying", "see" keeps its e as "seeing", and "write" drops it as "writing". Only
// verbs in kDoubling double their last letter, as "run" becomes "running".
std::string Gerund(const std::string& plain) {
    if (plain == "be") return "being";
    if (plain.ends_with("ie")) return plain.substr(0, plain.size() - 2) + "ying";
    if (plain.ends_with("ee") || plain.ends_with("ye") || plain.ends_with("oe")) return plain + "ing";
    if (plain.size() > 2 && plain.back() == 'e') return plain.substr(0, plain.size() - 1) + "ing";
    if (kDoubling.contains(plain)) return plain + plain.back() + "ing";
    return plain + "ing";
}

// Beyond the four irregular forms, a word ending in s counts when its plain form is a known verb
// or it has a typical verb ending. The seven-letter floor for "ates" keeps "dates" out while
// "creates" passes.
bool IsThirdPerson(const std::string& word) {
    if (word == "is" || word == "has" || word == "does" || word == "goes") return true;
    if (!word.ends_with('s')) return false;
    if (kVerbs.contains(Plain(word))) return true;
    return word.ends_with("ises") || word.ends_with("izes") || word.ends_with("ifies") ||
           (word.ends_with("ates") && word.size() >= 7);
}

// What an outcome says, as a verb phrase when it opens with a verb.
struct Outcome {
    // Nothing applies only to text that is empty once dots are dropped. Noun keeps the whole text
    // in rest; Verb splits it.
    enum class Kind { Nothing, Noun, Verb };
    Kind kind = Kind::Nothing;
    bool ability = false;  // "Can ...", "Is able to ...": the capability's own "can" says it
    std::string adverb;    // "confidently" of "Can confidently describe ..."
    std::string verb;      // plain form, small letters
    std::string rest;      // as written

    // Places a verb form between the adverb and the rest: adverb "confidently", form "describes"
    // and rest "the water cycle" give "confidently describes the water cycle".
    std::string Phrase(const std::string& form) const {
        std::string phrase = adverb.empty() ? form : adverb + " " + form;
        return rest.empty() ? phrase : phrase + " " + rest;
    }
};

Outcome ReadOutcome(std::string_view text) {
    std::string trimmed = Trim(text);
    while (!trimmed.empty() && trimmed.back() == '.') trimmed.pop_back();
    const std::vector<std::string> words = Split(trimmed);
    Outcome outcome;
    if (words.empty()) return outcome;
    outcome.kind = Outcome::Kind::Noun;
    outcome.rest = trimmed;
    std::size_t at = 0;
    const auto small = [&words](std::size_t i) { return i < words.size() ? LowerCase(words[i]) : std::string(); };
    if (small(0) == "i" && small(1) == "can") at = 1;
    if (small(at) == "can" || small(at) == "could") {
        outcome.ability = true;
        ++at;
    } else if ((small(at) == "is" || small(at) == "are" || small(at) == "be") && small(at + 1) == "able" && small(at + 2) == "to") {
        outcome.ability = true;
        at += 3;
    } else if (small(at) == "to" && words.size() > 1) {
        ++at;
    } else {
        // Without a prefix, the outcome is a verb phrase only when its first word is a verb.
        // "Measures of length" stays a noun because "of" follows; "Counts to 100" becomes verb
        // "count" with rest "to 100".
        const std::string first = small(0);
        const bool nounAfter = kNounFollowers.contains(small(1)) || first.ends_with(',');
        if (nounAfter || !(IsThirdPerson(first) || kVerbs.contains(first))) return outcome;
        outcome.kind = Outcome::Kind::Verb;
        outcome.verb = IsThirdPerson(first) ? Plain(first) : first;
        outcome.rest = Joined(words, 1, words.size());
        return outcome;
    }
    // A prefix with nothing after it, such as "Can" alone, leaves the whole text as a noun.
    if (at >= words.size()) return outcome;
    outcome.kind = Outcome::Kind::Verb;
    const std::string next = small(at);
    // After a prefix, the first word is taken as an adverb only when another word follows it. The
    // next word is then taken as the verb whether or not kVerbs lists it.
    if (next.ends_with("ly") && !next.ends_with("ply") && !kVerbs.contains(next) && at + 1 < words.size())
        outcome.adverb = words[at++];
    outcome.verb = small(at);
    outcome.rest = Joined(words, at + 1, words.size());
    return outcome;
}

}  // namespace

std::string OutcomePhrase(std::string_view capabilityText, std::string_view outcomeText) {
    // The capability is compared in small letters, while the outcome's rest keeps its own case.
    std::string capability = LowerCase(Trim(capabilityText));
    const Outcome outcome = ReadOutcome(outcomeText);
    const auto joined = [](std::string a, const std::string& b) { return b.empty() ? a : a.empty() ? b : a + " " + b; };
    if (outcome.kind == Outcome::Kind::Nothing) return capability;

    // "can with support": the support goes to the end.
    std::string tail;
    // Each ending is tried in set order against the capability as shortened so far. The length
    // test needs a word before the ending, so "with help" alone is kept.
    for (const std::string& ending : kTails)
        if (capability.size() > ending.size() && capability.ends_with(" " + ending)) {
            tail = ending;
            capability.resize(capability.size() - ending.size() - 1);
        }
    std::vector<std::string> words = Split(capability);
    // "can confidently": the word before the trailing adverbs says what follows.
    std::size_t head = words.size();
    while (head > 1 && AllAdverbs({words[head - 1]})) --head;
    // head stops at 1, so the first word is never a trailing adverb. For "can confidently", last
    // is "can", before is empty and adverbs is "confidently".
    const std::string last = head == 0 ? std::string() : words[head - 1];
    const std::string before = Joined(words, 0, head == 0 ? 0 : head - 1);
    const std::string adverbs = Joined(words, head, words.size());
    const bool verb = outcome.kind == Outcome::Kind::Verb;
    // A noun after "can" or "to": "can do number bonds".
    const std::string plain = verb ? outcome.Phrase(outcome.verb) : "do " + Trim(outcomeText);
    std::string phrase;
    // The branches are tried in order and the first that fits wins. An empty capability leaves the
    // outcome as written.
    if (words.empty()) {
        phrase = Trim(outcomeText);
    } else if (capability.starts_with("scored")) {
        // "scored highly" with "Counts to 100" gives "scored highly in counting to 100".
        phrase = capability + " in " + (verb ? outcome.Phrase(Gerund(outcome.verb)) : Trim(outcomeText));
    } else if ((last == "can" || last == "can't" || last == "cannot" || last == "could" || last == "to") &&
               (verb || adverbs.empty())) {
        // "can" with "Counts to 100" gives "can count to 100", and with the noun "Number bonds"
        // gives "can do Number bonds". A noun after trailing adverbs falls through to the branches
        // below.
        phrase = joined(capability, plain);
    } else if (last == "able" || last == "unable") {
        // "is able" with "Counts to 100" gives "is able to count to 100".
        phrase = capability + " to " + plain;
    } else if (AllAdverbs(words)) {
        // For a capability made only of adverbs, "usually" gives "usually counts to 100", or "can
        // usually name shapes" when the outcome opened with "Can".
        phrase = !verb ? joined(capability, Trim(outcomeText))
                 : outcome.ability ? "can " + joined(capability, outcome.Phrase(outcome.verb))
                                   : joined(capability, outcome.Phrase(ThirdPerson(outcome.verb)));
    } else if (!adverbs.empty()) {
        // When trailing adverbs follow some other word, the outcome is appended as written.
        phrase = joined(capability, Trim(outcomeText));
    } else if (IsThirdPerson(last) && last != "is") {
        // "usually knows": the outcome's verb takes the place of the capability's
        phrase = !verb ? joined(capability, Trim(outcomeText))
                 : outcome.ability ? joined(before, "can " + outcome.Phrase(outcome.verb))
                                   : joined(before, outcome.Phrase(ThirdPerson(outcome.verb)));
    } else if (kVerbs.contains(last) && !before.empty()) {
        // "doesn't know", "is beginning to recognise": the verb stays plain
        std::string negated;
        // Finds which negation, if any, ends before. With "doesn't know", "Can name shapes" loses
        // the negation and gives "cannot name shapes", while "Names shapes" gives "doesn't name
        // shapes".
        for (const std::string& negation : kNegations)
            if (before == negation || before.ends_with(" " + negation)) negated = negation;
        // A noun outcome is appended as written.
        if (!verb) phrase = joined(capability, Trim(outcomeText));
        else if (outcome.ability && !negated.empty())
            phrase = joined(before.substr(0, before.size() - negated.size()), "cannot " + outcome.Phrase(outcome.verb));
        else phrase = joined(before, outcome.Phrase(outcome.verb));
    } else if (std::find(words.begin(), words.end(), "is") != words.end()) {
        // "is accurate", "with help, is accurate"
        phrase = capability + (verb ? " in " + outcome.Phrase(Gerund(outcome.verb)) : " with " + Trim(outcomeText));
    } else {
        // Any other capability is followed by the outcome as written.
        phrase = joined(capability, Trim(outcomeText));
    }
    // The support phrase taken off the capability goes after the whole phrase.
    return Trim(joined(phrase, tail));
}

}  // namespace vantaro

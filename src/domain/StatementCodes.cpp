#include "domain/StatementCodes.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "routines/TextBasics.h"

namespace vantaro {
namespace {

// A code is short and on one line.
constexpr std::size_t kLongestCode = 40;

bool IsLetter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7);
}
bool IsWordChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9'); }
bool IsCapital(char c) { return IsLetter(c) && UpperChar(c) == c && LowerChar(c) != c; }

std::string WithFirst(std::string word, bool capital) {
    if (!word.empty()) word[0] = capital ? UpperChar(word[0]) : LowerChar(word[0]);
    return word;
}

// A code at `at` (which holds '<'): its name as read (lower case, blanks single and trimmed) and
// where it ends, past its '>'.
struct Code {
    std::string name;
    std::size_t end = 0;
    bool capital = false;  // written with a capital and small letters after it ("<They>", not "<PUPIL>")
};

std::optional<Code> CodeAt(std::string_view text, std::size_t at) {
    const std::size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos || close - at - 1 > kLongestCode) return std::nullopt;
    const std::string_view inside = TrimView(text.substr(at + 1, close - at - 1));
    if (inside.empty() || inside.find_first_of("<\r\n") != std::string_view::npos) return std::nullopt;
    Code code{{}, close + 1, false};
    bool small = false;
    for (char c : inside) {
        small = small || (IsLetter(c) && LowerChar(c) == c && UpperChar(c) != c);
        if (IsBlank(c)) {
            if (code.name.back() != ' ') code.name += ' ';
        } else {
            code.name += LowerChar(c);
        }
    }
    code.capital = IsCapital(inside.front()) && small;
    return code;
}

// The two forms of a verb code "<enjoys/enjoy>", or none.
std::optional<std::pair<std::string_view, std::string_view>> VerbForms(std::string_view name) {
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos || name.find('/', slash + 1) != std::string_view::npos) return std::nullopt;
    const std::string_view singular = name.substr(0, slash);
    const std::string_view plural = name.substr(slash + 1);
    const auto isWord = [](std::string_view word) {
        return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
            return IsLetter(c) || c == '\'' || c == '-';
        });
    };
    if (!isWord(singular) || !isWord(plural)) return std::nullopt;
    return std::pair{singular, plural};
}

struct PronounCode {
    std::string_view name;
    PronounCase which;
};
constexpr std::array<PronounCode, 7> kPronounCodes{{
    {"they", PronounCase::Subject},
    {"them", PronounCase::Object},
    {"their", PronounCase::Determiner},
    {"theirs", PronounCase::Possessive},
    {"themselves", PronounCase::Reflexive},
    {"themself", PronounCase::Reflexive},
    {"pupil's", PronounCase::Determiner},
}};

// What a code stands for, and whether it is a name (kept in its own letter case); none for a
// text that is no code.
struct CodeText {
    std::string text;
    bool name = false;
};

std::optional<CodeText> TextOf(const std::string& code, std::string_view written, const StatementWords& words) {
    if (code == "name" || code == "first name" || code == "pupil") return CodeText{words.firstName, true};
    if (code == "full name") return CodeText{words.fullName.empty() ? words.firstName : words.fullName, true};
    for (const PronounCode& pronoun : kPronounCodes)
        if (code == pronoun.name) return CodeText{words.pronouns.Word(pronoun.which), false};
    if (const auto forms = VerbForms(written)) {
        const std::string_view form = words.pronouns.plural ? forms->second : forms->first;
        return CodeText{std::string(form), false};
    }
    return std::nullopt;
}

// Follows where sentences start while a text is read a character at a time.
class SentenceStarts {
public:
    explicit SentenceStarts(bool startsSentence) : start_(startsSentence) {}
    bool AtStart() const { return start_; }
    void Read(char c) {
        if (c == '.' || c == '!' || c == '?') {
            stop_ = true;
            start_ = false;
        } else if (c == '\r' || c == '\n') {
            start_ = true;
        } else if (IsBlank(c)) {
            if (stop_) start_ = true;
        } else {
            start_ = stop_ = false;
        }
    }
    void ReadWord() { start_ = stop_ = false; }

private:
    bool start_;
    bool stop_ = false;
};

// The word that starts at `at` (letters, with apostrophes and hyphens between them).
std::string_view WordAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() &&
           (IsLetter(text[end]) ||
            ((text[end] == '\'' || text[end] == '-') && end + 1 < text.size() && IsLetter(text[end + 1]))))
        ++end;
    return text.substr(at, end - at);
}

bool StartsWord(std::string_view text, std::size_t at) {
    return at < text.size() && IsLetter(text[at]) && (at == 0 || !IsWordChar(text[at - 1]));
}

// The next word after `at` when only blanks come between; empty otherwise.
std::string_view NextWord(std::string_view text, std::size_t at, std::size_t* start = nullptr) {
    std::size_t next = at;
    while (next < text.size() && text[next] == ' ') ++next;
    if (start) *start = next;
    return next > at && StartsWord(text, next) ? WordAt(text, next) : std::string_view();
}

// After the subject ending at `at`: the blanks and the words that may come before a verb
// ("always", "usually"), then the verb. The verb's position, or npos when no word follows.
std::size_t VerbAfter(std::string_view text, std::size_t at) {
    std::size_t start = 0;
    for (std::string_view word = NextWord(text, at, &start); !word.empty(); word = NextWord(text, at, &start)) {
        if (!IsWordBeforeVerb(word)) return start;
        at = start + word.size();
    }
    return std::string_view::npos;
}

// Words after which "his" is the possessive pronoun ("his and hers") and "her" the object ("helps
// her to"), not the determiner before a noun.
constexpr std::string_view kNotNounStarts[] = {
    "a",       "an",      "the",    "and",     "or",         "but",        "nor",    "so",       "yet",
    "to",      "too",     "in",     "on",      "at",         "for",        "from",   "by",       "of",
    "with",    "as",      "than",   "that",    "this",       "these",      "those",  "is",       "was",
    "are",     "were",    "has",    "have",    "had",        "will",       "would",  "can",      "could",
    "should",  "must",    "may",    "might",   "when",       "if",         "because", "while",   "up",
    "down",    "out",     "off",    "into",    "onto",       "about",      "over",   "through",  "again",
    "very",    "well",    "all",    "both",    "some",       "any",        "more",   "how",      "what",
    "why",     "where",   "who",    "which",   "not",        "also",       "now",    "then",     "there",
    "here",    "back",    "away",   "alone",   "be",         "feel",       "learn",  "try",      "see",
    "think",   "understand", "improve", "become", "get",     "know",       "find",   "grow",     "develop",
    "achieve", "succeed", "focus",  "concentrate", "settle", "stay",       "remember",
};

bool StartsNounPhrase(std::string_view next) {
    if (next.empty()) return false;
    const std::string word = LowerCase(next);
    if (std::find(std::begin(kNotNounStarts), std::end(kNotNounStarts), word) != std::end(kNotNounStarts)) return false;
    return !(word.size() > 3 && word.ends_with("ly") && IsWordBeforeVerb(word));
}

constexpr std::array<PronounCase, 5> kCases{PronounCase::Subject, PronounCase::Object, PronounCase::Determiner,
                                           PronounCase::Possessive, PronounCase::Reflexive};

// Which case a pronoun of the set is, told by the word after it where the set spells two cases
// alike; none for a word of no case.
std::optional<PronounCase> CaseOf(std::string_view word, std::string_view next, const PronounSet& set) {
    const std::string lower = LowerCase(word);
    std::vector<PronounCase> cases;
    for (PronounCase which : kCases)
        if (set.Word(which) == lower) cases.push_back(which);
    if (set.plural && lower == "themself") cases.push_back(PronounCase::Reflexive);
    if (cases.empty()) return std::nullopt;
    const auto has = [&](PronounCase which) { return std::find(cases.begin(), cases.end(), which) != cases.end(); };
    if (cases.size() == 1) return cases.front();
    if (has(PronounCase::Determiner) && StartsNounPhrase(next)) return PronounCase::Determiner;
    for (PronounCase which : {PronounCase::Object, PronounCase::Possessive, PronounCase::Subject})
        if (has(which)) return which;
    return cases.front();
}

std::string_view CodeName(PronounCase which) {
    for (const PronounCode& code : kPronounCodes)
        if (code.which == which) return code.name;
    return "they";
}

// A code in brackets, in the letter case of the word it replaces.
std::string CodeFor(std::string_view name, std::string_view word) {
    return "<" + WithFirst(std::string(name), !word.empty() && IsCapital(word.front())) + ">";
}

// The verb code of a verb after the pronoun, in its letter case; empty when its form does not
// change with the subject.
std::string VerbCode(std::string_view verb, bool pluralWritten) {
    const std::string other = pluralWritten ? SingularVerb(verb) : PluralVerb(verb);
    if (other.empty()) return {};
    return pluralWritten ? "<" + other + "/" + std::string(verb) + ">" : "<" + std::string(verb) + "/" + other + ">";
}

// Whether the name is written at `at` as a whole word (names keep their letter case).
bool NameAt(std::string_view text, std::size_t at, std::string_view name) {
    if (name.empty() || text.substr(at, name.size()) != name) return false;
    if (at > 0 && IsWordChar(text[at - 1])) return false;
    const std::size_t end = at + name.size();
    return end >= text.size() || !IsWordChar(text[end]);
}

}  // namespace

StatementWords StatementWordsFor(const PupilWords& pupil) {
    const std::string first = Trim(pupil.firstName);
    const std::string full = Trim(pupil.fullName);
    return {first, full.empty() ? first : full, PronounsFor(pupil.pronoun, pupil.possessive)};
}

std::string RenderStatement(std::string_view statement, const StatementWords& words, bool startsSentence) {
    std::string out;
    out.reserve(statement.size() + 16);
    SentenceStarts starts(startsSentence);
    bool atStatementStart = true;
    for (std::size_t at = 0; at < statement.size();) {
        const char c = statement[at];
        if (c == '<') {
            if (const std::optional<Code> code = CodeAt(statement, at)) {
                const std::string_view written = TrimView(statement.substr(at + 1, code->end - at - 2));
                if (std::optional<CodeText> text = TextOf(code->name, written, words)) {
                    const bool capital = starts.AtStart() || (code->capital && !atStatementStart);
                    if (text->name) out += capital ? WithFirst(std::move(text->text), true) : text->text;
                    else out += WithFirst(std::move(text->text), capital);
                    starts.ReadWord();
                    atStatementStart = false;
                    at = code->end;
                    continue;
                }
            }
        }
        out += c;
        starts.Read(c);
        if (!IsBlank(c)) atStatementStart = false;
        ++at;
    }
    return out;
}

std::string StatementFromText(std::string_view text, const StatementWords& words) {
    const PronounSet& set = words.pronouns;
    std::string out;
    out.reserve(text.size() + 32);
    for (std::size_t at = 0; at < text.size();) {
        if (NameAt(text, at, words.fullName) && words.fullName != words.firstName) {
            out += "<Full name>";
            at += words.fullName.size();
            continue;
        }
        if (NameAt(text, at, words.firstName)) {
            out += "<Name>";
            at += words.firstName.size();
            continue;
        }
        if (!StartsWord(text, at)) {
            out += text[at++];
            continue;
        }
        const std::string_view word = WordAt(text, at);
        const std::size_t end = at + word.size();
        const std::optional<PronounCase> which = CaseOf(word, NextWord(text, end), set);
        if (!which) {
            out += word;
            at = end;
            continue;
        }
        out += CodeFor(CodeName(*which), word);
        at = end;
        if (*which != PronounCase::Subject) continue;
        const std::size_t verb = VerbAfter(text, at);
        if (verb == std::string_view::npos) continue;
        const std::string_view verbWord = WordAt(text, verb);
        const std::string code = VerbCode(verbWord, set.plural);
        if (code.empty()) continue;
        out += text.substr(at, verb - at);
        out += code;
        at = verb + verbWord.size();
    }
    return out;
}

std::string ResolvePupilCodes(std::string_view sentence, bool byName) {
    std::string out;
    out.reserve(sentence.size() + 16);
    for (std::size_t at = 0; at < sentence.size();) {
        const std::optional<Code> code = sentence[at] == '<' ? CodeAt(sentence, at) : std::nullopt;
        if (!code || (code->name != "pupil" && code->name != "pupil's")) {
            out += sentence[at++];
            continue;
        }
        at = code->end;
        if (code->name == "pupil's") {
            out += "<their>";
            continue;
        }
        if (byName) {
            out += "<name>";
            continue;
        }
        out += "<they>";
        const std::size_t verb = VerbAfter(sentence, at);
        if (verb == std::string_view::npos) continue;
        const std::string_view verbWord = WordAt(sentence, verb);
        const std::string verbCode = VerbCode(verbWord, false);
        if (verbCode.empty()) continue;
        out += sentence.substr(at, verb - at);
        out += verbCode;
        at = verb + verbWord.size();
    }
    return out;
}

}  // namespace vantaro

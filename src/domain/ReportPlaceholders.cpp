/*
 * FindPlaceholders runs several scanners that all append spans to one shared vector. The bracket
 * and underscore scanners read the raw text, while the word scanner reads the words and sentence
 * marks of ReportText. The scanners' order does not matter, because the spans are then lengthened
 * over trailing letters, sorted, and reduced to the outermost ones. Positions and lengths are byte
 * offsets into the text.
 */
#include "domain/ReportPlaceholders.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "routines/TextBasics.h"

namespace vantaro {
namespace {

// Limits end - at to 40, so brackets hold at most 39 characters and longer bracketed text is not
// reported.
constexpr std::size_t kLongestBracketed = 40;

// Words that, alone in brackets or between asterisks, stand for something to fill in.
const std::set<std::string, std::less<>> kFillWords{"name", "names", "pupil", "child", "student", "insert",
                                                    "forename", "surname", "firstname", "x", "xx", "xxx",
                                                    "blank", "tbc", "tbd", "todo", "he", "she", "s"};
// Written in capitals, a word that stands for something to fill in.
const std::set<std::string, std::less<>> kCapitalFillWords{"NAME", "PUPIL", "CHILD", "STUDENT", "FORENAME", "SURNAME",
                                                           "FIRSTNAME", "TBC", "TBD", "TODO", "INSERT"};
// Words that make "Name has..." a sentence about a name still to be written.
const std::set<std::string, std::less<>> kSubjectVerbs{
    "has", "is", "was", "can", "could", "should", "needs", "must", "will", "would", "works", "worked", "shows",
    "showed", "enjoys", "enjoyed", "tries", "makes", "made", "gets", "continues", "does", "did", "always",
    "often", "sometimes", "usually", "never", "s", "has", "participates", "listens", "reads", "writes"};
const std::set<std::string, std::less<>> kPronouns{"he",   "she",  "him",     "her",     "his",  "hers",
                                                   "they", "them", "himself", "herself", "their", "s"};

// True for one to four words, any of which is a fill word once the possessive is dropped and case
// ignored. "(name's)" and "(pupil name)" qualify, "(see below)" does not, and "(s)" qualifies
// through "s".
bool IsFillPhrase(std::string_view inside) {
    const ReportText words(inside);
    if (words.Words().empty() || words.Words().size() > 4) return false;
    return std::any_of(words.Words().begin(), words.Words().end(), [](const ReportWord& word) {
        return kFillWords.contains(LowerCase(WithoutPossessive(word.text)));
    });
}

void AddBracketed(std::string_view text, char open, char close, bool anyContent, std::vector<PlaceholderSpan>& found) {
    for (std::size_t at = text.find(open); at != std::string_view::npos; at = text.find(open, at + 1)) {
        // Stops at the first closer, line break or second opener, so a span never crosses a line
        // and "<a <b>" is judged from the inner "<", giving "<b>".
        const std::size_t end = text.find_first_of(std::string{close, '\r', '\n', open}, at + 1);
        if (end == std::string_view::npos || text[end] != close || end == at + 1 || end - at > kLongestBracketed) continue;
        const std::string_view inside = text.substr(at + 1, end - at - 1);
        // For asterisks the opener and closer are the same, so each closing asterisk is tried as
        // an opener too. In "*name* and *x*" the asterisk at 5 encloses " and ", which begins with
        // a blank and is dropped here.
        if (TrimView(inside).empty() || IsBlank(inside.front())) continue;
        if (anyContent || IsFillPhrase(inside)) found.push_back({at, end - at + 1});
    }
}

// Each run of two or more underscores becomes one span, and a single underscore is left.
// find_first_not_of gives npos when the run reaches the text's end, which min turns into the size.
// Searching again from the run's end keeps a run whole.
void AddUnderscores(std::string_view text, std::vector<PlaceholderSpan>& found) {
    for (std::size_t at = text.find("__"); at != std::string_view::npos; at = text.find("__", at)) {
        const std::size_t end = std::min(text.find_first_not_of('_', at), text.size());
        found.push_back({at, end - at});
        at = end;
    }
}

bool IsPronoun(std::string_view word) { return kPronouns.contains(LowerCase(word)); }

// Each case that matches pushes its span and continues, so a word is taken by its first matching
// case, and ++i or i += 2 skip words already covered.
void AddWordPlaceholders(const ReportText& text, std::vector<PlaceholderSpan>& found) {
    const std::vector<ReportWord>& words = text.Words();
    const std::string_view all = text.Text();
    for (std::size_t i = 0; i < words.size(); ++i) {
        const ReportWord& word = words[i];
        const std::string small = LowerCase(word.text);
        // Two or more x's in any case count, such as "XX" or "xxx", while a lone "x" does not.
        // kCapitalFillWords compares case, so "NAME" counts here and "Name" is left to the subject
        // check below.
        const bool xs = small.size() >= 2 && small.find_first_not_of('x') == std::string::npos;
        if (xs || kCapitalFillWords.contains(word.text)) {
            found.push_back({word.position, word.text.size()});
            continue;
        }
        // "he/she", "his/her", "s/he"
        if (i + 1 < words.size() && text.Gap(i) == "/" && IsPronoun(word.text) && IsPronoun(words[i + 1].text)) {
            found.push_back({word.position, words[i + 1].End() - word.position});
            ++i;
            continue;
        }
        // "he or she"
        if (kPronouns.contains(small) && i + 2 < words.size() && LowerCase(words[i + 1].text) == "or" &&
            text.BlankGap(i) && text.BlankGap(i + 1) && IsPronoun(words[i + 2].text) &&
            small != LowerCase(words[i + 2].text)) {
            // The span runs from the first pronoun through "or" to the end of the second, and i +=
            // 2 moves past both.
            found.push_back({word.position, words[i + 2].End() - word.position});
            i += 2;
            continue;
        }
        const std::string_view gap = text.Gap(i);
        // For "N. has" the gap must be a full stop followed only by blanks, and the span of 2 is
        // the letter and its stop. A full stop just before the letter, as in "A.B. has", rules the
        // case out.
        const bool followedByWord = i + 1 < words.size();
        // "Name has worked hard", "Name's work"
        if (word.sentenceStart && (WithoutPossessive(word.text) == "Name" || word.text == "Pupil") &&
            (word.text.ends_with("'s") ||
             (followedByWord && text.BlankGap(i) && kSubjectVerbs.contains(LowerCase(words[i + 1].text))))) {
            // Only the word itself is marked, "Name's" with its ending. "Pupil" must be written
            // exactly so, but "Name" may carry "'s".
            found.push_back({word.position, word.text.size()});
            continue;
        }
        // "N. has": an initial, a full stop and a small letter
        if (word.text.size() == 1 && IsCapitalised(word.text) && followedByWord && gap.size() >= 2 &&
            gap.front() == '.' && std::all_of(gap.begin() + 1, gap.end(), IsBlank) &&
            !IsCapitalised(words[i + 1].text) && !HasDigit(words[i + 1].text) &&
            !(word.position > 0 && all[word.position - 1] == '.'))
            found.push_back({word.position, 2});
    }
}

}  // namespace

std::vector<PlaceholderSpan> FindPlaceholders(const ReportText& text) {
    const std::string_view all = text.Text();
    std::vector<PlaceholderSpan> found;
    AddBracketed(all, '<', '>', true, found);
    AddBracketed(all, '[', ']', true, found);
    AddBracketed(all, '{', '}', true, found);
    AddBracketed(all, '(', ')', false, found);
    AddBracketed(all, '*', '*', false, found);
    AddUnderscores(all, found);
    // The extension below lengthens every span, not only brackets. "(s)he" grows from 3 to 5
    // characters.
    AddWordPlaceholders(text, found);
    // "(s)he": a bracket's word goes on after it
    for (PlaceholderSpan& span : found)
        while (span.position + span.length < all.size() &&
               std::isalpha(static_cast<unsigned char>(all[span.position + span.length])))
            ++span.length;
    // Ties on start put the longer span first, so the widest span at a position is the one kept.
    std::sort(found.begin(), found.end(), [](const PlaceholderSpan& a, const PlaceholderSpan& b) {
        return a.position < b.position || (a.position == b.position && a.length > b.length);
    });
    // A placeholder inside another ("(he/she)") is found once.
    std::vector<PlaceholderSpan> outer;
    // A span is kept only when it starts at or after the end of the last kept one, so a span
    // starting inside is dropped. For "(he/she)" the bracket (0, 8) is kept and "he/she" (1, 6) is
    // dropped.
    for (const PlaceholderSpan& span : found)
        if (outer.empty() || span.position >= outer.back().position + outer.back().length) outer.push_back(span);
    return outer;
}

}  // namespace vantaro

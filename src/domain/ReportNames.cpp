/*
 * Finds pupils' names in a report text. The constructor indexes the year's pupils by the folded
 * first part of their first name. OtherPupils scans capitalised words for another pupil's full
 * name, or for a first name that StandsAsName judges a person, using the word lists below.
 * MisspeltOwnName looks for the pupil's own first name written with wrong accents or capitals, or
 * near it by edit distance or by sound. ReportNames keeps pointers into the pupils vector it is
 * built from, so that vector must outlive it unchanged.
 */
#include "domain/ReportNames.h"

#include <algorithm>
#include <set>
#include <utility>

#include "domain/ReportCheck.h"
#include "routines/Platform.h"
#include "routines/TextBasics.h"

namespace vantaro {
namespace {

using WordSet = std::set<std::string, std::less<>>;

// Every list is in small letters: In lowers the word first, and callers that use contains directly
// pass an already lowered word.
const WordSet kTitles{"mr",      "mrs",     "miss",      "ms",      "mx",       "dr",      "sir",   "dame",
                      "st",      "saint",   "king",      "queen",   "prince",   "princess", "lord",  "lady",
                      "pope",    "captain", "uncle",     "aunt",    "auntie",   "emperor", "empress", "tsar",
                      "president", "professor", "prof",  "rev",     "reverend", "general", "coach", "madame"};
const WordSet kPersonWords{
    "teacher",  "partner",   "friend",    "brother",    "sister",   "mother",      "father",   "mum",
    "dad",      "parent",    "grandmother", "grandfather", "grandma", "grandad",   "granddad", "nan",
    "uncle",    "aunt",      "cousin",    "baby",       "character", "author",     "writer",   "poet",
    "artist",   "composer",  "scientist", "inventor",   "explorer", "king",        "queen",    "prince",
    "princess", "hero",      "heroine",   "villain",    "narrator", "protagonist", "man",      "woman",     "coach",     "buddy",      "classmate", "peer",       "player",   "leader",
    "emperor",  "pharaoh",   "soldier",   "giant",      "detective", "captain",    "speaker",  "person",
    "opponent", "teammate",  "tutor",     "assistant",  "helper",   "volunteer",   "knight",   "farmer",
    "doctor",   "nurse",     "pirate",    "wizard",     "monarch",  "ruler",       "god",      "painter",
    "sculptor", "musician",  "singer",    "athlete",    "footballer", "twin"};
// Words after which a name names a book, a film or a character rather than a pupil.
const WordSet kTitleCues{"book",  "novel",     "story",  "stories", "poem",   "play",     "film",
                         "movie", "character", "called", "named",  "titled", "entitled", "author",
                         "poet",  "artist",    "composer", "painter", "scientist", "inventor", "explorer",
                         "hero",  "heroine",   "narrator", "sculptor", "part", "role"};
// Verbs that, just before a name, make it a book's or a play's.
const WordSet kReadingVerbs{"read", "reading", "reread", "studied", "studying", "performed", "performing", "watched"};
// Seasons are here too, so "in Summer" reads as a date like "in May".
const WordSet kMonths{"january", "february", "march",  "april",  "may",    "june",  "july",
                      "august",  "september", "october", "november", "december", "spring", "summer",
                      "autumn",  "winter"};
const WordSet kDateWords{"in",   "since", "by",    "during", "until", "till",  "before", "after", "from",
                         "of",   "through", "throughout", "last", "next", "this", "early", "late", "mid",
                         "end",  "every", "each",  "between", "the"};
const WordSet kModals{"may", "will", "can", "might", "must", "shall"};
const WordSet kModalFollowers{"i",   "you", "he",  "she",   "we",       "they", "it",   "not",
                              "your", "his", "her", "their", "everyone", "all",  "this", "these"};
const WordSet kColours{"amber", "ruby",  "scarlet", "scarlett", "violet", "rose",  "jade",   "olive",
                       "hazel", "coral", "indigo",  "saffron",  "sienna", "ebony", "blue",   "green",
                       "red",   "gold",  "silver",  "bronze",   "pearl",  "lilac", "blossom"};
const WordSet kRatingBefore{"rated", "graded", "at",       "on",   "as",    "remains", "stays", "currently",
                            "band",  "level",  "rating",   "rag",  "from",  "into",    "moved", "in"};
const WordSet kRatingAfter{"for", "rating", "band", "level", "grade", "zone"};
// School events and times a season's or an ordinary word's name may open.
const WordSet kEvents{"term",  "fair",   "fete",     "fayre",     "concert",  "festival", "service",
                      "assembly", "show", "production", "holiday", "holidays", "half",    "break",
                      "camp",  "trip",   "party",    "disco",     "exams",    "exam",     "mocks",
                      "tests", "celebration", "nativity", "performance", "sale", "market", "day",
                      "week",  "sports", "residential"};
const WordSet kKeys{"major", "minor", "sharp", "flat"};
const WordSet kConnectors{"and", "of", "in", "the"};
const WordSet kAlwaysCapitalised{
    "monday",  "tuesday",  "wednesday", "thursday",  "friday",    "saturday",  "sunday",   "january",
    "february", "april",   "june",      "july",      "september", "october",   "november", "december",
    "english", "french",   "german",    "spanish",   "italian",   "latin",     "greek",    "mandarin",
    "chinese", "japanese", "urdu",      "punjabi",   "welsh",     "arabic",    "russian",  "portuguese",
    "british", "european", "african",   "asian",     "american",  "christian", "christianity", "muslim",
    "islam",   "islamic",  "jewish",    "judaism",   "hindu",     "hinduism",  "sikh",     "sikhism",
    "buddhist", "buddhism", "christmas", "easter",   "diwali",    "eid",       "hanukkah", "ramadan",
    "romans",  "victorians", "tudors",  "egyptians", "vikings",   "saxons",    "greeks",   "celts",
    "shakespeare", "bible", "quran",    "britain",   "england",   "scotland",  "wales",    "ireland",
    "europe",  "london"};

// std::less<> lets the set be searched by the lowered string without building a key of another
// type.
bool In(const WordSet& set, std::string_view word) { return set.contains(LowerCase(word)); }

// Whether the sentence going on from the position ends with a question mark.
bool EndsAsQuestion(std::string_view text, std::size_t from) {
    // Looks at the first ".", "?" or "!" from the position: "May we go?" gives true; no mark at
    // all gives false.
    const std::size_t end = text.find_first_of(".?!", from);
    return end != std::string_view::npos && text[end] == '?';
}

// A folded name as it sounds, for the slips of ear: doubled letters single, "ph" as "f", "ck" as
// "k", and endings that sound alike made one ("Charly", "Charlie"; "Amba", "Amber").
std::string Sounded(std::string name) {
    // The search goes on after the replacement, so replaced letters are not looked at again.
    const auto replace = [&name](std::string_view from, std::string_view to) {
        for (std::size_t at = name.find(from); at != std::string::npos; at = name.find(from, at + to.size()))
            name.replace(at, from.size(), to);
    };
    replace("ph", "f");
    replace("ck", "k");
    // Runs of one letter become one: "hannah" becomes "hanah".
    name.erase(std::unique(name.begin(), name.end()), name.end());
    // Only the first matching ending is changed, and only while more than one letter would stay
    // before it. The order matters: "charley" becomes "charli", where "y" tried first would give
    // "charlei". "amber" becomes "amba", which matches "Amba" as written.
    for (const auto& [ending, sound] : {std::pair<std::string_view, std::string_view>{"ie", "i"}, {"ey", "i"}, {"ee", "i"},
                                        {"y", "i"}, {"er", "a"}, {"ah", "a"}, {"ar", "a"}})
        if (name.size() > ending.size() + 1 && name.ends_with(ending)) {
            name.replace(name.size() - ending.size(), ending.size(), sound);
            break;
        }
    return name;
}

std::vector<std::string> Folded(const std::vector<std::string>& parts) {
    std::vector<std::string> folded;
    for (const std::string& part : parts) folded.push_back(FoldedLetters(part));
    return folded;
}

}  // namespace

bool IsTitleWord(std::string_view small) { return kTitles.contains(small); }
bool IsPersonWord(std::string_view small) { return kPersonWords.contains(small); }
bool IsAlwaysCapitalised(std::string_view small) { return kAlwaysCapitalised.contains(small); }

// The months and seasons are added, so "march", "may" and "spring", left out of
// kAlwaysCapitalised, count here too; months in both sets appear twice.
std::vector<std::string> AlwaysCapitalisedWords() {
    std::vector<std::string> words(kAlwaysCapitalised.begin(), kAlwaysCapitalised.end());
    words.insert(words.end(), kMonths.begin(), kMonths.end());
    return words;
}

ReportNames::ReportNames(const std::vector<ReportPupil>& pupils, const AcceptedWords& known) : known_(known) {
    names_.reserve(pupils.size());
    for (const ReportPupil& pupil : pupils) {
        // A pupil whose first name gives no parts is left out of every index.
        const std::vector<std::string> first = NameParts(pupil.firstName);
        if (first.empty()) continue;
        // When the full name does not start with the first name, all of it is taken as the last
        // name.
        std::string last = pupil.fullName;
        if (last.starts_with(pupil.firstName)) last.erase(0, pupil.firstName.size());
        names_.push_back({&pupil, Folded(first), Folded(NameParts(last)), first});
    }
    // Pointers into names_ are taken only after names_ is complete, so no later push_back can move
    // the entries they point to.
    for (const Names& names : names_) {
        byFirstPart_[names.first.front()].push_back(&names);
        // nameWords_ holds every folded part of every pupil's first and last names, for
        // IsPupilNameWord.
        for (const std::string& part : names.first) nameWords_[part] = true;
        for (const std::string& part : names.last) nameWords_[part] = true;
    }
}

bool ReportNames::IsPupilNameWord(std::string_view word) const {
    return nameWords_.contains(FoldedLetters(WithoutPossessive(word)));
}

// Returns the number of parts when the words from i match them in order, each gap between two of
// them blank or a single "-". Otherwise it returns 0, as it also does when the text runs out.
// {"mary", "jane"} matches "Mary-Jane" and "Mary Jane" but not "Mary, Jane".
std::size_t ReportNames::PartsAt(const ReportText& text, std::size_t i, const std::vector<std::string>& parts) const {
    const std::vector<ReportWord>& words = text.Words();
    if (parts.empty() || i + parts.size() > words.size()) return 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (FoldedLetters(WithoutPossessive(words[i + k].text)) != parts[k]) return 0;
        if (k + 1 < parts.size() && !text.BlankGap(i + k) && text.Gap(i + k) != "-") return 0;
    }
    return parts.size();
}

std::vector<NameInText> ReportNames::OtherPupils(const ReportText& text, const ReportPupil& pupil) const {
    const std::vector<ReportWord>& words = text.Words();
    const std::vector<std::string> own = Folded(NameParts(pupil.firstName));
    std::vector<NameInText> found;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Only a capitalised word can start a name.
        if (!IsCapitalised(words[i].text)) continue;
        const auto candidates = byFirstPart_.find(FoldedLetters(WithoutPossessive(words[i].text)));
        if (candidates == byFirstPart_.end()) continue;
        // Another pupil's full name, a namesake's too.
        std::size_t taken = 0;
        // Full names are taken without StandsAsName, and a pupil with the same full name as this
        // one is passed over. The first and last names must be split by a blank, and the longest
        // match decides how many words are consumed.
        for (const Names* names : candidates->second) {
            const std::size_t first = PartsAt(text, i, names->first);
            // A pupil with no last name can only be found by the first-name search below.
            if (first == 0 || names->pupil->fullName == pupil.fullName || names->last.empty()) continue;
            if (!text.BlankGap(i + first - 1)) continue;
            const std::size_t last = PartsAt(text, i + first, names->last);
            if (last == 0) continue;
            found.push_back({i, first + last, names->pupil->fullName});
            taken = std::max(taken, first + last);
        }
        if (taken > 0) {
            i += taken - 1;
            continue;
        }
        // The pupil's own first name, or a shortening of it ("Mary" of Mary-Jane), tells nothing.
        if (const std::size_t mine = PartsAt(text, i, own); mine > 0) {
            i += mine - 1;
            continue;
        }
        std::size_t longest = 0;
        for (const Names* names : candidates->second) {
            const std::size_t first = PartsAt(text, i, names->first);
            // Another pupil's first name that is the start of this pupil's longer one is passed
            // over, so "Mary" in Mary-Jane's report is not reported.
            const bool shortening = first > 0 && own.size() > first && std::equal(names->first.begin(), names->first.end(), own.begin());
            if (!shortening) longest = std::max(longest, first);
        }
        if (longest == 0 || !StandsAsName(text, i, longest)) continue;
        // The found text runs from the first word to the end of the last without its possessive,
        // as written in the text rather than the pupil's full name.
        const std::size_t end = words[i + longest - 1].position + WithoutPossessive(words[i + longest - 1].text).size();
        found.push_back({i, longest, std::string(text.Text().substr(words[i].position, end - words[i].position))});
        i += longest - 1;
    }
    return found;
}

// Whether a first name at word i (taking `count` words) names a person rather than standing in a
// longer proper name or title, a date, a musical key, a school event, a rating or a question.
bool ReportNames::StandsAsName(const ReportText& text, std::size_t i, std::size_t count) const {
    const std::vector<ReportWord>& words = text.Words();
    const std::string_view all = text.Text();
    const std::string name = LowerCase(WithoutPossessive(words[i].text));
    const std::size_t last = i + count - 1, next = i + count;
    // A name opening a sentence has no previous word, and a word opening the next sentence is no
    // following word, so context never crosses a sentence.
    const bool hasPrevious = i > 0 && !words[i].sentenceStart;
    const bool hasNext = next < words.size() && !words[next].sentenceStart;
    // A proper word other than a name: capitalised mid-sentence, not "I", not any pupil's name,
    // not one of the known words and not a title.
    const auto isOtherProperWord = [&](const ReportWord& word) {
        return IsCapitalised(word.text) && !word.sentenceStart && word.text != "I" && !IsPupilNameWord(word.text) &&
               !known_.Contains(WithoutPossessive(word.text)) && !In(kTitles, word.text);
    };

    // A name right beside a double quote reads as a title: "Matilda".
    if (words[i].position > 0 && all[words[i].position - 1] == '"') return false;
    if (words[last].End() < all.size() && all[words[last].End()] == '"') return false;
    if (hasPrevious) {
        const ReportWord& previous = words[i - 1];
        const std::string_view gap = text.Gap(i - 1);
        // A title before it, with a blank or a full stop between: "Mr Green", "Dr. Rose".
        if (In(kTitles, previous.text) && (text.BlankGap(i - 1) || TrimView(gap) == ".")) return false;
        // Another proper word just before makes a longer name ("Port Isaac"), unless that word is
        // in capitals like a subject's letters.
        if (text.BlankGap(i - 1) && isOtherProperWord(previous) && !IsAllCapitals(previous.text)) return false;
        // A cue up to three words back in the same sentence: "the book Matilda", "a character
        // called Max".
        for (std::size_t k = 1; k <= 3 && k <= i && words[i - k].sentence == words[i].sentence; ++k)
            if (In(kTitleCues, words[i - k].text)) return false;
        if (In(kReadingVerbs, previous.text) && text.BlankGap(i - 1)) return false;
        // A month after a date word or a number is a date: "in May", "15 June".
        if (kMonths.contains(name) && (In(kDateWords, previous.text) || HasDigit(previous.text))) return false;
        // A colour after a rating word is a rating: "rated Amber".
        if (kColours.contains(name) && In(kRatingBefore, previous.text)) return false;
    }
    if (hasNext && text.BlankGap(last)) {
        const ReportWord& following = words[next];
        if (isOtherProperWord(following)) return false;
        if (In(kKeys, following.text) || In(kEvents, following.text)) return false;
        // After "and", "of", "in" or "the", a proper word within two words makes one name ("Jack
        // and the Beanstalk"); a title there ends the search, so "Tom and Mr Smith" keeps Tom.
        if (kConnectors.contains(LowerCase(following.text)))
            for (std::size_t k = next + 1; k <= next + 2 && k < words.size() && words[k].sentence == words[i].sentence; ++k) {
                if (In(kTitles, words[k].text)) break;
                if (isOtherProperWord(words[k])) return false;
            }
        if (kMonths.contains(name) && HasDigit(following.text)) return false;
    }
    // A modal before a pronoun or "not" is the verb ("May I", "Will you"); so is one opening a
    // question: "Will Ruby join?".
    if (kModals.contains(name) && next < words.size() && text.BlankGap(last) &&
        (In(kModalFollowers, words[next].text) || (words[i].sentenceStart && EndsAsQuestion(all, words[i].position))))
        return false;
    if (kColours.contains(name)) {
        const char before = text.CharBefore(i);
        // Colours after ":", "/" or "-", before "/", or before a rating word are ratings: "RAG:
        // Amber", "Green/Amber", "Amber for effort".
        if (before == ':' || before == '/' || before == '-') return false;
        if (next < words.size() && (text.Gap(last).starts_with("/") || In(kRatingAfter, words[next].text))) return false;
    }
    return true;
}

std::vector<NameInText> ReportNames::MisspeltOwnName(const ReportText& text, const ReportPupil& pupil,
                                                     const Spelling* dictionary) const {
    const std::vector<ReportWord>& words = text.Words();
    const std::vector<std::string> written = NameParts(pupil.firstName);
    const std::vector<std::string> own = Folded(written);
    std::vector<NameInText> found;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = WithoutPossessive(words[i].text);
        // Words that are not capitalised, and abbreviations, are never taken as the name.
        if (!IsCapitalised(word) || words[i].abbreviation) continue;
        // The name with its letters right but an accent, apostrophe or capital wrong.
        if (const std::size_t mine = PartsAt(text, i, own); mine > 0) {
            for (std::size_t k = 0; k < mine; ++k) {
                const std::string_view as = WithoutPossessive(words[i + k].text);
                if (as != written[k] && !(IsAllCapitals(as) && UpperCase(as) == UpperCase(written[k])))
                    found.push_back({i + k, 1, written[k]});
            }
            i += mine - 1;
            continue;
        }
        // Other pupils' names, known words and words after a title are left alone.
        if (IsPupilNameWord(word) || known_.Contains(word) || (i > 0 && In(kTitles, words[i - 1].text))) continue;
        const std::string folded = FoldedLetters(word);
        for (std::size_t k = 0; k < own.size(); ++k) {
            // Parts under three letters are never matched, and a word more than two letters longer
            // or shorter is passed over.
            if (own[k].size() < 3 || folded.size() > own[k].size() + 2 || own[k].size() > folded.size() + 2) continue;
            // One slip of the keys (two in a longer name with its first letter right), or a slip of the ear.
            const int distance = EditDistance(folded, own[k]);
            // Two slips are allowed in a part of six or more letters whose first letter is right:
            // "Sofia" for "Sophia" is two apart and is found. Otherwise one slip is allowed, or a
            // matching sound: "Amba" for "Amber" is two apart, but both sound as "amba".
            const int most = own[k].size() >= 6 && folded.front() == own[k].front() ? 2 : 1;
            if (distance < 1 || (distance > most && Sounded(folded) != Sounded(own[k]))) continue;
            // An ordinary word, or a known one opening a sentence, is no name.
            if (dictionary ? dictionary->IsKnown(LowerCase(word)) || (words[i].sentenceStart && dictionary->IsKnown(word))
                           : words[i].sentenceStart)
                continue;
            found.push_back({i, 1, written[k]});
            // A word is reported once, for the first part it is near.
            break;
        }
    }
    return found;
}

}  // namespace vantaro

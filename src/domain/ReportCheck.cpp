/*
 * Checks the reports of a year's pupils for slips and returns each slip as a ReportFinding.
 * CheckReports records every shown pupil's names and wrong pronouns, builds one ReportTextChecker
 * from them and the year's names, and finds each subject's median report length. It then checks
 * each checked pupil's subject reports and comments. ReportTextChecker::Check runs the
 * placeholder, name, word, spacing and end-mark checks in a fixed order, since the word checks
 * skip what earlier checks found, and sorts the findings by position. ReportFindingText turns a
 * finding into its message.
 */
#include "domain/ReportCheck.h"

#include <algorithm>
#include <map>

#include "domain/Assessments.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/PupilRecords.h"
#include "domain/ReportDismissals.h"
#include "domain/ReportPlaceholders.h"
#include "domain/ReportText.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "routines/CharacterReferences.h"
#include "routines/TextBasics.h"

namespace vantaro {
namespace {

// Words that may rightly stand twice in a row ("had had").
constexpr std::string_view kRightTwice[] = {"had", "that"};

// An empty found and position 0 suit faults about a whole text or pupil, such as NoGender or
// Empty.
ReportFinding Finding(ReportFault fault, std::string_view found = {}, std::size_t position = 0) {
    ReportFinding finding;
    finding.fault = fault;
    finding.found = std::string(found);
    finding.position = position;
    return finding;
}

void Add(std::vector<ReportFinding>& findings, ReportFault fault, std::string_view found, std::size_t position) {
    findings.push_back(Finding(fault, found, position));
}

// Only a letter whose upper case differs from itself counts: "a" does, while "A", a digit or an
// opening quote does not.
bool StartsWithSmallLetter(std::string_view text) {
    if (text.empty()) return false;
    const char32_t code = CharacterAt(text, 0).code;
    return IsLetterCharacter(code) && UpperCharacter(code) != code;
}

// Each run of blanks is reported once, at its first space, because the search resumes after the
// run: "a   b" gives one finding at 1.
void FindDoubleSpaces(std::string_view text, std::vector<ReportFinding>& findings) {
    for (std::size_t at = text.find("  "); at != std::string_view::npos; at = text.find("  ", at)) {
        Add(findings, ReportFault::DoubleSpace, "  ", at);
        at = text.find_first_not_of(' ', at);
    }
}

// Closing brackets and quotes are peeled off the end first, so a text ending in a full stop inside
// quotes is complete. A blank text yields nothing.
void FindMissingEndMark(std::string_view text, std::vector<ReportFinding>& findings) {
    std::string_view trimmed = TrimView(text);
    while (!trimmed.empty() && std::string_view(")\"'").find(trimmed.back()) != std::string_view::npos)
        trimmed.remove_suffix(1);
    if (trimmed.empty() || std::string_view(".?!").find(trimmed.back()) != std::string_view::npos) return;
    // The position is an offset into the untrimmed text, just past the last character kept, where
    // the mark belongs.
    Add(findings, ReportFault::NoEndMark, {}, static_cast<std::size_t>(trimmed.data() - text.data()) + trimmed.size());
}

// The pronouns that do not fit a gender whose name replacement is the one given.
std::vector<std::string> WrongPronouns(std::string_view pronoun) {
    // Only "he" and "she" are understood, in any case. Any other replacement, or none, gives an
    // empty list, and then no pronoun finding can arise for that pupil.
    const std::string small = LowerCase(Trim(pronoun));
    if (small == "she") return {"he", "him", "his", "himself"};
    if (small == "he") return {"she", "her", "hers", "herself"};
    return {};
}

// The pronoun a word is or opens: "he'll" and "he's" are he.
std::string PronounOf(std::string_view word) {
    // The word is cut at its first apostrophe, so "He's" gives "he"; a word without one is kept
    // whole, lower-cased.
    const std::string small = LowerCase(word);
    return small.substr(0, small.find('\''));
}

// Whether word i stands again straight after itself ("the the", "can Can").
bool RepeatsNext(const ReportText& text, std::size_t i) {
    // Only words joined by a blank gap are compared, ignoring case. A word with a digit is never a
    // repeat, so "10 10" passes, and "had had" and "that that" are allowed.
    if (!text.BlankGap(i) || HasDigit(text.Words()[i].text)) return false;
    const std::string small = LowerCase(text.Words()[i].text);
    return small == LowerCase(text.Words()[i + 1].text) &&
           std::find(std::begin(kRightTwice), std::end(kRightTwice), small) == std::end(kRightTwice);
}

// The middle value after sorting, the upper middle for an even count: 40, 50, 60, 90 gives 60.
// CheckReports calls it only with three or more counts.
int Median(std::vector<int> counts) {
    std::sort(counts.begin(), counts.end());
    return counts[counts.size() / 2];
}

}  // namespace

// known_ takes every word of the known names, split as report texts are, so a report word can be
// looked up directly. names_ is built from pupils_ and known_, which must already be initialised,
// and member declaration order decides that.
ReportTextChecker::ReportTextChecker(const std::vector<ReportPupil>& pupils, const std::vector<std::string>& known,
                                     const Spelling* words)
    : pupils_(pupils), known_([&known] {
          AcceptedWords accepted;
          for (const std::string& name : known) {
              const ReportText words(name);
              for (const ReportWord& word : words.Words()) accepted.Add(word.text);
          }
          return accepted;
      }()),
      names_(pupils_, known_), words_(words) {
    // Proper nouns are kept folded for NearProperNoun. Capitalised known-name words count only
    // when longer than three letters.
    for (const std::string& noun : AlwaysCapitalisedWords()) properNouns_.push_back(noun);
    for (const std::string& name : known) {
        const ReportText text(name);
        for (const ReportWord& word : text.Words())
            if (IsCapitalised(word.text) && word.text.size() > 3) properNouns_.push_back(FoldedLetters(word.text));
    }
}

std::vector<ReportFinding> ReportTextChecker::Check(std::string_view text, const ReportPupil& pupil) const {
    std::vector<ReportFinding> findings;
    const ReportText words(text);
    // Placeholders come first and FindNames runs before FindWordSlips, because FindWordSlips reads
    // the findings so far to skip placeholder words and already reported names.
    for (const PlaceholderSpan& span : FindPlaceholders(words))
        Add(findings, ReportFault::Placeholder, text.substr(span.position, span.length), span.position);
    FindNames(words, pupil, findings);
    FindWordSlips(words, pupil, findings);
    FindDoubleSpaces(text, findings);
    // A text that ends in a placeholder ends once it is filled in.
    const bool endsInPlaceholder = std::any_of(findings.begin(), findings.end(), [text](const ReportFinding& finding) {
        return finding.fault == ReportFault::Placeholder && TrimView(text.substr(finding.position + finding.found.size())).empty();
    });
    if (!endsInPlaceholder) FindMissingEndMark(text, findings);
    // stable_sort keeps the order in which findings at one position were added, so a name finding
    // stays ahead of a word finding at the same place.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const ReportFinding& a, const ReportFinding& b) { return a.position < b.position; });
    return findings;
}

// Other pupils' names, each once, and the pupil's own name misspelt.
void ReportTextChecker::FindNames(const ReportText& text, const ReportPupil& pupil,
                                  std::vector<ReportFinding>& findings) const {
    const std::vector<ReportWord>& words = text.Words();
    std::vector<std::string> namesFound;
    // OtherPupils may find one pupil several times. A full name found first, "Sam Cole", swallows
    // a later "Sam", but a full name after its first name is still reported.
    for (const NameInText& name : names_.OtherPupils(text, pupil)) {
        // Each name once; a first name after the full name is the same pupil.
        if (std::any_of(namesFound.begin(), namesFound.end(), [&name](const std::string& found) {
                return found == name.name || found.starts_with(name.name + " ");
            }))
            continue;
        namesFound.push_back(name.name);
        Add(findings, ReportFault::OtherPupilsName, name.name, words[name.word].position);
    }
    // Reported as the word without its possessive, with the intended name kept in meant for the
    // message.
    for (const NameInText& name : names_.MisspeltOwnName(text, pupil, words_)) {
        const ReportWord& word = words[name.word];
        Add(findings, ReportFault::MisspeltName, WithoutPossessive(word.text), word.position);
        findings.back().meant = name.name;
    }
}

// Whether words from..to (not included) name or point at a person other than the pupil.
bool ReportTextChecker::MentionsSomeoneElse(const ReportText& text, std::size_t from, std::size_t to,
                                            const std::vector<std::string>& own) const {
    // Returns at the first sign of another person: a person or title word, a pupil name word that
    // is not one of the pupil's own first-name parts, or a capitalised word that no list knows.
    // Sentence openers, "I", all-capital words, always-capitalised words, known names and
    // dictionary words do not count.
    for (std::size_t i = from; i < to; ++i) {
        const ReportWord& word = text.Words()[i];
        const std::string_view bare = WithoutPossessive(word.text);
        const std::string small = LowerCase(bare);
        if (IsPersonWord(small) || IsTitleWord(small)) return true;
        if (!IsCapitalised(bare) || std::find(own.begin(), own.end(), FoldedLetters(bare)) != own.end()) continue;
        if (names_.IsPupilNameWord(bare)) return true;
        if (word.sentenceStart || bare == "I" || IsAllCapitals(bare) || IsAlwaysCapitalised(small)) continue;
        if (known_.Contains(bare) || (words_ && words_->IsKnown(small))) continue;
        return true;
    }
    return false;
}

// Whether a capitalised word the dictionary does not know is a slip in a name such as a month's,
// a day's or one of the year's ("Febuary", "Geograpy") rather than a name it was never given
// ("Kensuke", "Seacole").
bool ReportTextChecker::NearProperNoun(std::string_view word) const {
    const std::string folded = FoldedLetters(word);
    // One edit is allowed for words of up to five letters and two for longer ones, measured on
    // folded letters.
    const int most = folded.size() > 5 ? 2 : 1;
    // Such slips keep the first letter, which the filter uses before measuring.
    return std::any_of(properNouns_.begin(), properNouns_.end(), [&](const std::string& noun) {
        const int apart = static_cast<int>(noun.size()) - static_cast<int>(folded.size());
        // The first letter and the length difference are compared before EditDistance, so most
        // nouns are rejected without computing a distance.
        return !noun.empty() && noun.front() == folded.front() && apart <= most && -apart <= most &&
               EditDistance(folded, noun) <= most;
    });
}

// `spelt`: whether the word checker knows the word as it is written.
bool ReportTextChecker::IsWrittenSmall(std::string_view word, bool spelt) const {
    // A lone "i" or an "i'" contraction is always small. Capitalised words, words with a digit and
    // known-name words never are, and a word with any capital is not all small.
    if (word == "i" || word.starts_with("i'")) return true;
    if (IsCapitalised(word) || HasDigit(word) || known_.Contains(word)) return false;
    const std::string small = LowerCase(word);
    if (small != word) return false;
    // An always-capitalised word written small counts regardless of the dictionary. Any other word
    // counts only when the dictionary does not know it small but knows it with a capital.
    if (IsAlwaysCapitalised(small)) return true;
    if (!words_ || spelt) return false;
    // A name of the year or a word the dictionary knows only with its capital.
    return known_.Contains(UpperFirst(word)) || words_->IsKnown(UpperFirst(word));
}

// Word by word: misspelt words, pronouns, repeated words, names written small and sentences
// without a capital; words in placeholders and abbreviations are left alone.
void ReportTextChecker::FindWordSlips(const ReportText& text, const ReportPupil& pupil,
                                      std::vector<ReportFinding>& findings) const {
    const std::vector<ReportWord>& words = text.Words();
    std::vector<std::size_t> taken;  // positions already found as a placeholder or a name
    std::vector<PlaceholderSpan> placeholders;
    for (const ReportFinding& finding : findings) {
        if (finding.fault == ReportFault::Placeholder) placeholders.push_back({finding.position, finding.found.size()});
        else taken.push_back(finding.position);
    }
    // The placeholder spans and taken positions come from the findings Check and FindNames added,
    // so this check must run after them.
    const auto inPlaceholder = [&](std::size_t at) {
        return std::any_of(placeholders.begin(), placeholders.end(), [at](const PlaceholderSpan& span) { return span.Covers(at); });
    };
    // True when only blanks lie between a placeholder's end and the word, so a sentence opening
    // right after a placeholder is not faulted for its small letter.
    const auto afterPlaceholder = [&](const ReportWord& word) {
        return std::any_of(placeholders.begin(), placeholders.end(), [&](const PlaceholderSpan& span) {
            const std::size_t end = span.position + span.length;
            return end <= word.position && TrimView(text.Text().substr(end, word.position - end)).empty();
        });
    };
    std::vector<std::string> own;
    for (const std::string& part : NameParts(pupil.firstName)) own.push_back(FoldedLetters(part));
    // The starts of the current and previous sentence are kept for the pronoun check; before the
    // second sentence both are 0.
    std::size_t sentenceFrom = 0, previousSentenceFrom = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const ReportWord& word = words[i];
        if (word.sentenceStart && i > 0) {
            previousSentenceFrom = sentenceFrom;
            sentenceFrom = i;
        }
        // Placeholder words and abbreviations are skipped entirely, but they still move the
        // sentence starts above.
        if (inPlaceholder(word.position) || word.abbreviation) continue;
        const std::string_view bare = WithoutPossessive(word.text);
        const bool named = std::find(taken.begin(), taken.end(), word.position) != taken.end();
        // spelt is true whenever words_ is null, and the short-circuit in the Misspelt condition
        // then keeps wantsCapital, which dereferences words_, from running.
        const bool spelt = !words_ || HasDigit(bare) || known_.Contains(bare) || words_->IsKnown(bare);
        // small is never set for a sentence's first word, whose capital is NoCapital's concern.
        const bool small = !word.sentenceStart && IsWrittenSmall(bare, spelt);
        // A word known only with a capital wants its capital, which is found apart.
        const auto wantsCapital = [&] {
            return !IsCapitalised(bare) && (known_.Contains(UpperFirst(bare)) || words_->IsKnown(UpperFirst(bare)));
        };
        // An unknown word counts as Misspelt unless it is a reported name, written small or
        // wanting its capital, since those are reported otherwise. Even then it must open a
        // sentence, be uncapitalised, or be a capitalised near-miss of a proper noun, so an
        // unknown mid-sentence "Seacole" is taken for a name.
        if (!spelt && !named && !small && !wantsCapital() &&
            (word.sentenceStart || !IsCapitalised(bare) || NearProperNoun(bare)))
            Add(findings, ReportFault::Misspelt, word.text, word.position);
        if (small) Add(findings, ReportFault::SmallLetter, word.text, word.position);
        if (word.sentenceStart && StartsWithSmallLetter(word.text) && !afterPlaceholder(word))
            Add(findings, ReportFault::NoCapital, word.text, word.position);
        // wrongPronouns holds lower-case pronouns, compared with PronounOf's lower-cased stem.
        if (std::find(pupil.wrongPronouns.begin(), pupil.wrongPronouns.end(), PronounOf(word.text)) != pupil.wrongPronouns.end()) {
            // Someone else named earlier in the sentence, or in the sentence before when the
            // pronoun does not open its own, is probably whom the pronoun means.
            const bool other = MentionsSomeoneElse(text, sentenceFrom, i, own) ||
                               (i != sentenceFrom && sentenceFrom > 0 &&
                                MentionsSomeoneElse(text, previousSentenceFrom, sentenceFrom, own));
            // The sentence before is searched only when the pronoun is not its own sentence's
            // first word and that sentence is not the text's first; any mention found makes the
            // finding PronounOfOther.
            Add(findings, other ? ReportFault::PronounOfOther : ReportFault::WrongPronoun, word.text, word.position);
        }
        // The repeat is reported as one span from the first word's start to the second word's end,
        // unless the second word lies in a placeholder.
        if (RepeatsNext(text, i) && !inPlaceholder(words[i + 1].position))
            Add(findings, ReportFault::RepeatedWord, text.Text().substr(word.position, words[i + 1].End() - word.position),
                word.position);
    }
}

// The words of the year's pupil, form, subject and staff names, which the checker treats as known.
// Pupil names include middle initials, so an initial written in a report is known as well.
std::vector<std::string> YearNameWords(const CYear& year) {
    std::vector<std::string> names;
    for (const CStored* pupil : year.AssociationItems("PUPILS"))
        names.push_back(pupil->GetAttributeLineText("FIRST_NAME") + " " + pupil->GetAttributeLineText("LAST_NAME") + " " +
                        pupil->GetAttributeLineText("MIDDLE_INITIALS"));
    for (const char* association : {"FORMS", "SUBJECTS"})
        for (const CStored* member : year.AssociationItems(association))
            names.push_back(member->GetAttributeLineText("DESCRIPTION"));
    for (const CStored* staff : year.AssociationItems("STAFF"))
        names.push_back(staff->GetAttributeLineText("FIRST_NAME") + " " + staff->GetAttributeLineText("LAST_NAME"));
    std::vector<std::string> words;
    for (const std::string& name : names) {
        const ReportText text(name);
        for (const ReportWord& word : text.Words()) words.emplace_back(word.text);
    }
    return words;
}

std::vector<ReportFinding> CheckReports(const CYear& year, const std::vector<CPupil*>& pupils, const Spelling* words) {
    std::vector<ReportPupil> everyone;
    std::map<const CStored*, ReportPupil> facts;
    // Only shown pupils are recorded; a checked pupil who is not among them is skipped below.
    for (CPupil* pupil : ShownMembers<CPupil>(year, "PUPILS")) {
        const std::string first = pupil->GetAttributeLineText("FIRST_NAME");
        const std::string last = pupil->GetAttributeLineText("LAST_NAME");
        const CStored* gender = pupil->GetRelation("GENDER");
        ReportPupil names{first, Trim(first + " " + last),
                          WrongPronouns(gender ? gender->GetAttributeLineText("NAME_REPLACEMENT") : "")};
        facts[pupil] = names;
        everyone.push_back(std::move(names));
    }
    if (words && !words->Unchecked().empty()) words = nullptr;  // a dictionary that was not read spells nothing
    const ReportTextChecker checker(everyone, YearNameWords(year), words);

    // Each checked pupil's subject reports, in the year's subject order.
    struct Report {
        CSubject* subject;
        CAssessment* assessment;
    };
    std::map<const CStored*, std::vector<Report>> reports;
    std::map<const CSubject*, std::vector<int>> wordCounts;
    // Each checked pupil gets an entry first, so the find below drops assessments of unchecked
    // pupils, and their report lengths stay out of the medians.
    for (CPupil* pupil : pupils) reports[pupil];
    for (CSubject* subject : ShownMembers<CSubject>(year, "SUBJECTS"))
        for (CAssessment* assessment : ShownMembers<CAssessment>(*subject, "ASSESSMENTS")) {
            const auto found = reports.find(assessment->GetRelation("PUPIL"));
            if (found == reports.end()) continue;
            found->second.push_back({subject, assessment});
            const int count = ReportWordCount(assessment->GetAttributeText("SUBJECT_REPORT"));
            if (count > 0) wordCounts[subject].push_back(count);
        }
    std::map<const CSubject*, int> medians;
    // A median is taken only for a subject with three or more non-empty reports among the checked
    // pupils.
    for (const auto& [subject, counts] : wordCounts)
        if (counts.size() >= 3) medians[subject] = Median(counts);

    std::vector<ReportFinding> findings;
    // Stamps each finding with its pupil, the holder of the text (null for the pupil-wide
    // NoGender) and the heading, then with its dismissal key from the finding and the text.
    const auto take = [&findings](CPupil* pupil, CStored* holder, const std::string& heading,
                                  std::vector<ReportFinding> found, std::string_view text = {}) {
        for (ReportFinding& finding : found) {
            finding.pupil = pupil;
            finding.holder = holder;
            finding.heading = heading;
            finding.key = ReportDismissals::KeyOf(finding, text);
            findings.push_back(std::move(finding));
        }
    };
    for (CPupil* pupil : pupils) {
        const auto fact = facts.find(pupil);
        if (fact == facts.end()) continue;
        // A missing gender gives one finding per pupil, whatever the pupil's reports hold.
        if (!pupil->GetRelation("GENDER")) take(pupil, nullptr, {}, {Finding(ReportFault::NoGender)});
        for (const auto& [subject, assessment] : reports[pupil]) {
            const std::string heading = subject->GetAttributeLineText("DESCRIPTION");
            const std::string text = assessment->GetAttributeText("SUBJECT_REPORT");
            const int count = ReportWordCount(text);
            std::vector<ReportFinding> found;
            if (count == 0) found.push_back(Finding(ReportFault::Empty));
            const auto median = medians.find(subject);
            // Short when under half the median, Long when over double: with a median of 120, 55
            // words is Short and 250 is Long, while 60 and 240 are neither.
            if (count > 0 && median != medians.end() && (2 * count < median->second || count > 2 * median->second))
                found.push_back(Finding(2 * count < median->second ? ReportFault::Short : ReportFault::Long,
                                        std::to_string(count) + (count == 1 ? " word" : " words") + ", the median " +
                                            std::to_string(median->second)));
            // An empty report gets only the Empty finding, because the text checks need words.
            if (count > 0) {
                std::vector<ReportFinding> slips = checker.Check(text, fact->second);
                found.insert(found.end(), slips.begin(), slips.end());
            }
            take(pupil, assessment, heading, std::move(found), text);
        }
        // Comments are checked like reports but never get Empty or length findings; blank comments
        // are skipped.
        for (CComment* comment : ShownMembers<CComment>(*pupil, "COMMENTS")) {
            const std::string text = comment->GetAttributeText("DESCRIPTION");
            if (ReportWordCount(text) > 0)
                take(pupil, comment, comment->GetAttributeLineText("TITLE"), checker.Check(text, fact->second), text);
        }
    }
    return findings;
}

// Word faults quote found; Short and Long show it unquoted because it already holds the word-count
// text.
std::string ReportFindingText(const ReportFinding& finding) {
    const std::string quoted = "\"" + finding.found + "\"";
    switch (finding.fault) {
        case ReportFault::Misspelt: return "Misspelt word " + quoted;
        case ReportFault::Placeholder: return "Placeholder left in the text: " + quoted;
        case ReportFault::OtherPupilsName: return "Another pupil's name: " + quoted;
        case ReportFault::WrongPronoun: return quoted + " does not fit the pupil's gender";
        case ReportFault::NoGender: return "The pupil has no gender, so the pronouns cannot be checked";
        case ReportFault::Empty: return "The report is empty";
        case ReportFault::Short: return "Much shorter than the subject's other reports (" + finding.found + ")";
        case ReportFault::Long: return "Much longer than the subject's other reports (" + finding.found + ")";
        case ReportFault::DoubleSpace: return "Two spaces in a row";
        case ReportFault::NoCapital: return "A sentence starts without a capital: " + quoted;
        case ReportFault::NoEndMark: return "The text does not end with a full stop, \"?\" or \"!\"";
        case ReportFault::MisspeltName: return "The pupil's name misspelt: " + quoted + " for \"" + finding.meant + "\"";
        case ReportFault::PronounOfOther: return quoted + " does not fit the pupil's gender, but is probably about someone else";
        case ReportFault::RepeatedWord: return "A word written twice: " + quoted;
        case ReportFault::SmallLetter: return "Should start with a capital: " + quoted;
    }
    return {};
}

// Uses the same word split as the checks.
int ReportWordCount(std::string_view text) { return static_cast<int>(ReportText(text).Words().size()); }

// The text being edited counts in place of its stored attribute, matched by the holder's address,
// so the total follows unsaved edits. Shown subject reports and shown comments are both summed.
int PupilReportWordCount(const CYear& year, const CPupil& pupil, const CStored* edited, std::string_view editedText) {
    const auto count = [&](const CStored& holder, std::string_view attribute) {
        return &holder == edited ? ReportWordCount(editedText) : ReportWordCount(holder.GetAttributeText(attribute));
    };
    int words = 0;
    for (const CSubject* subject : ShownMembers<CSubject>(year, "SUBJECTS"))
        for (const CAssessment* assessment : ShownMembers<CAssessment>(*subject, "ASSESSMENTS"))
            if (assessment->GetRelation("PUPIL") == &pupil) words += count(*assessment, "SUBJECT_REPORT");
    for (const CComment* comment : ShownMembers<CComment>(pupil, "COMMENTS")) words += count(*comment, "DESCRIPTION");
    return words;
}

}  // namespace vantaro

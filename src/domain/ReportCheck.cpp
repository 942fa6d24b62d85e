#include "domain/ReportCheck.h"

#include <algorithm>
#include <map>

#include "domain/Assessments.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/PupilRecords.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "routines/CharacterReferences.h"
#include "routines/TextBasics.h"

namespace vantaro {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Letters (beyond ISO-8859-1 too, CharacterReferences.h), digits and apostrophes make words.
bool IsWordCharacter(char32_t code) { return IsLetterCharacter(code) || (code >= U'0' && code <= U'9') || code == U'\''; }
bool StartsWithWordCharacter(std::string_view text) {
    return !text.empty() && IsWordCharacter(CharacterAt(text, 0).code);
}
bool StartsWithSmallLetter(std::string_view text) {
    if (text.empty()) return false;
    const char32_t code = CharacterAt(text, 0).code;
    return IsLetterCharacter(code) && UpperCharacter(code) != code;
}

struct Word {
    std::string_view text;
    std::size_t position;
};

// Runs of word characters, without apostrophes at their ends.
std::vector<Word> WordsOf(std::string_view text) {
    std::vector<Word> words;
    std::size_t start = std::string_view::npos;
    const auto end = [&](std::size_t at) {
        if (start == std::string_view::npos) return;
        std::size_t first = start, last = at;
        while (first < last && text[first] == '\'') ++first;
        while (last > first && text[last - 1] == '\'') --last;
        if (first < last) words.push_back({text.substr(first, last - first), first});
        start = std::string_view::npos;
    };
    ForEachCharacter(text, [&](char32_t code, std::size_t at, std::size_t) {
        if (!IsWordCharacter(code)) end(at);
        else if (start == std::string_view::npos) start = at;
    });
    end(text.size());
    return words;
}

bool HasDigit(std::string_view word) { return std::any_of(word.begin(), word.end(), IsDigit); }

// The word without a possessive "'s": "Ann's" is Ann's.
std::string_view WithoutPossessive(std::string_view word) {
    if (word.size() > 2 && (word.ends_with("'s") || word.ends_with("'S"))) word.remove_suffix(2);
    return word;
}

// Whether the phrase stands at the position as whole words.
// Whether the phrase stands at the position as whole words, a possessive "'s" allowed after it.
bool PhraseAt(std::string_view text, std::size_t position, std::string_view phrase) {
    if (phrase.empty() || text.substr(position, phrase.size()) != phrase) return false;
    const std::string_view rest = text.substr(position + phrase.size());
    const bool possessive = rest.starts_with("'s") && !StartsWithWordCharacter(rest.substr(2));
    return !StartsWithWordCharacter(rest) || possessive;
}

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

void FindPlaceholders(std::string_view text, std::vector<ReportFinding>& findings) {
    for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
        const std::size_t close = text.find_first_of(">\r\n<", open + 1);
        if (close == std::string_view::npos || text[close] != '>' || close == open + 1) continue;
        Add(findings, ReportFault::Placeholder, text.substr(open, close - open + 1), open);
    }
}

void FindDoubleSpaces(std::string_view text, std::vector<ReportFinding>& findings) {
    for (std::size_t at = text.find("  "); at != std::string_view::npos; at = text.find("  ", at)) {
        Add(findings, ReportFault::DoubleSpace, "  ", at);
        at = text.find_first_not_of(' ', at);
    }
}

// A sentence starts the text and follows a full stop, "?" or "!" and a blank.
void FindSmallSentenceStarts(std::string_view text, const std::vector<Word>& words,
                             std::vector<ReportFinding>& findings) {
    for (const Word& word : words) {
        std::size_t before = word.position;
        while (before > 0 && IsBlank(text[before - 1])) --before;
        const bool starts = before == 0 || (before < word.position && std::string_view(".?!").find(text[before - 1]) !=
                                                                          std::string_view::npos);
        if (starts && StartsWithSmallLetter(word.text)) Add(findings, ReportFault::NoCapital, word.text, word.position);
    }
}

void FindMissingEndMark(std::string_view text, std::vector<ReportFinding>& findings) {
    std::string_view trimmed = TrimView(text);
    while (!trimmed.empty() && std::string_view(")\"'").find(trimmed.back()) != std::string_view::npos)
        trimmed.remove_suffix(1);
    if (trimmed.empty() || std::string_view(".?!").find(trimmed.back()) != std::string_view::npos) return;
    Add(findings, ReportFault::NoEndMark, {}, static_cast<std::size_t>(trimmed.data() - text.data()) + trimmed.size());
}

// The pronouns that do not fit a gender whose name replacement is the one given.
std::vector<std::string> WrongPronouns(std::string_view pronoun) {
    const std::string small = LowerCase(Trim(pronoun));
    if (small == "she") return {"he", "him", "his", "himself"};
    if (small == "he") return {"she", "her", "hers", "herself"};
    return {};
}

int Median(std::vector<int> counts) {
    std::sort(counts.begin(), counts.end());
    return counts[counts.size() / 2];
}

}  // namespace

ReportTextChecker::ReportTextChecker(const std::vector<ReportPupil>& pupils, const std::vector<std::string>& known,
                                     const Spelling* words)
    : pupils_(pupils), words_(words) {
    for (const ReportPupil& pupil : pupils_)
        if (!pupil.firstName.empty()) byFirstName_[pupil.firstName].push_back(&pupil);
    for (const std::string& name : known)
        for (const Word& word : WordsOf(name)) known_.insert(LowerCase(word.text));
}

std::vector<ReportFinding> ReportTextChecker::Check(std::string_view text, const ReportPupil& pupil) const {
    std::vector<ReportFinding> findings;
    const std::vector<Word> words = WordsOf(text);
    std::vector<std::string> namesFound;
    for (const Word& word : words) {
        const std::string_view bare = WithoutPossessive(word.text);
        const std::string small = LowerCase(bare);
        if (words_ && !HasDigit(bare) && !known_.contains(small) && !words_->IsKnown(bare))
            Add(findings, ReportFault::Misspelt, word.text, word.position);
        if (std::find(pupil.wrongPronouns.begin(), pupil.wrongPronouns.end(), small) != pupil.wrongPronouns.end())
            Add(findings, ReportFault::WrongPronoun, word.text, word.position);
        const auto others = byFirstName_.find(std::string(bare));
        if (others == byFirstName_.end()) continue;
        // Another pupil's full name; else a first name the pupil does not share, which alone
        // would tell nothing.
        std::vector<std::string> names;
        for (const ReportPupil* other : others->second)
            if (other->fullName != pupil.fullName && PhraseAt(text, word.position, other->fullName))
                names.push_back(other->fullName);
        if (names.empty() && bare != pupil.firstName) names.emplace_back(bare);
        for (const std::string& name : names) {
            if (std::find(namesFound.begin(), namesFound.end(), name) != namesFound.end()) continue;
            namesFound.push_back(name);
            Add(findings, ReportFault::OtherPupilsName, name, word.position);
        }
    }
    FindPlaceholders(text, findings);
    FindDoubleSpaces(text, findings);
    FindSmallSentenceStarts(text, words, findings);
    FindMissingEndMark(text, findings);
    std::stable_sort(findings.begin(), findings.end(),
                     [](const ReportFinding& a, const ReportFinding& b) { return a.position < b.position; });
    return findings;
}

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
    for (const std::string& name : names)
        for (const Word& word : WordsOf(name)) words.emplace_back(word.text);
    return words;
}

std::vector<ReportFinding> CheckReports(const CYear& year, const std::vector<CPupil*>& pupils, const Spelling* words) {
    std::vector<ReportPupil> everyone;
    std::map<const CStored*, ReportPupil> facts;
    for (CPupil* pupil : ShownMembers<CPupil>(year, "PUPILS")) {
        const std::string first = pupil->GetAttributeLineText("FIRST_NAME");
        const std::string last = pupil->GetAttributeLineText("LAST_NAME");
        const CStored* gender = pupil->GetRelation("GENDER");
        ReportPupil names{first, Trim(first + " " + last),
                          WrongPronouns(gender ? gender->GetAttributeLineText("NAME_REPLACEMENT") : "")};
        facts[pupil] = names;
        everyone.push_back(std::move(names));
    }
    const ReportTextChecker checker(everyone, YearNameWords(year), words);

    // Each checked pupil's subject reports, in the year's subject order.
    struct Report {
        CSubject* subject;
        CAssessment* assessment;
    };
    std::map<const CStored*, std::vector<Report>> reports;
    std::map<const CSubject*, std::vector<int>> wordCounts;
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
    for (const auto& [subject, counts] : wordCounts)
        if (counts.size() >= 3) medians[subject] = Median(counts);

    std::vector<ReportFinding> findings;
    const auto take = [&findings](CPupil* pupil, CStored* holder, const std::string& heading,
                                  std::vector<ReportFinding> found) {
        for (ReportFinding& finding : found) {
            finding.pupil = pupil;
            finding.holder = holder;
            finding.heading = heading;
            findings.push_back(std::move(finding));
        }
    };
    for (CPupil* pupil : pupils) {
        const auto fact = facts.find(pupil);
        if (fact == facts.end()) continue;
        if (!pupil->GetRelation("GENDER")) take(pupil, nullptr, {}, {Finding(ReportFault::NoGender)});
        for (const auto& [subject, assessment] : reports[pupil]) {
            const std::string heading = subject->GetAttributeLineText("DESCRIPTION");
            const std::string text = assessment->GetAttributeText("SUBJECT_REPORT");
            const int count = ReportWordCount(text);
            std::vector<ReportFinding> found;
            if (count == 0) found.push_back(Finding(ReportFault::Empty));
            const auto median = medians.find(subject);
            if (count > 0 && median != medians.end() && (2 * count < median->second || count > 2 * median->second))
                found.push_back(Finding(2 * count < median->second ? ReportFault::Short : ReportFault::Long,
                                        std::to_string(count) + (count == 1 ? " word" : " words") + ", the median " +
                                            std::to_string(median->second)));
            if (count > 0) {
                std::vector<ReportFinding> slips = checker.Check(text, fact->second);
                found.insert(found.end(), slips.begin(), slips.end());
            }
            take(pupil, assessment, heading, std::move(found));
        }
        for (CComment* comment : ShownMembers<CComment>(*pupil, "COMMENTS")) {
            const std::string text = comment->GetAttributeText("DESCRIPTION");
            if (ReportWordCount(text) > 0)
                take(pupil, comment, comment->GetAttributeLineText("TITLE"), checker.Check(text, fact->second));
        }
    }
    return findings;
}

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
    }
    return {};
}

int ReportWordCount(std::string_view text) { return static_cast<int>(WordsOf(text).size()); }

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

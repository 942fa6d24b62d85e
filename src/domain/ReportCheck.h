#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "domain/ReportNames.h"
#include "routines/AcceptedWords.h"
#include "routines/Platform.h"

namespace vantaro {

class CPupil;
class CStored;
class CYear;

// The slips a report checker looks for.
enum class ReportFault {
    Misspelt,         // a word the word checker does not know
    Placeholder,      // "<PUPIL>", "[Name]", "he/she" and the like left in the text
    OtherPupilsName,  // the first or full name of another pupil of the year
    WrongPronoun,     // "he" in a girl's report, "she" in a boy's
    NoGender,         // the pupil has no gender, so pronouns cannot be checked
    Empty,            // an empty subject report
    Short,            // under half the median words of the subject's reports
    Long,             // over twice the median words of the subject's reports
    DoubleSpace,      // two spaces in a row
    NoCapital,        // a sentence not starting with a capital
    NoEndMark,        // a text not ending with a full stop, "?" or "!"
    MisspeltName,     // the pupil's own first name misspelt, or without its accent
    PronounOfOther,   // a pronoun that does not fit the pupil but probably means someone else
    RepeatedWord,     // "the the"
    SmallLetter,      // a name written small ("french", "monday") or "i" alone
};

// One slip: whose, in which text (a subject report's assessment or a comment; none for
// NoGender), under which heading (the subject or the comment's title), what was found and
// where in the text.
struct ReportFinding {
    CPupil* pupil = nullptr;
    CStored* holder = nullptr;
    std::string heading;
    ReportFault fault = ReportFault::Empty;
    std::string found;
    std::size_t position = 0;
    std::string meant;  // the pupil's name as it is written, for a misspelt name
    std::string key;    // for dismissing it in its text (ReportDismissals), filled in by CheckReports
};

// The names a pupil's report texts are checked against.
struct ReportPupil {
    std::string firstName;
    std::string fullName;  // first and last name
    // The pronouns that do not fit the pupil's gender, in small letters; empty when the gender
    // gives no pronoun the checker knows.
    std::vector<std::string> wrongPronouns;
};

// Checks report texts against the year's pupils and names. The slips of a text come in the order
// they stand: placeholders, names of other pupils and the pupil's own name misspelt, misspelt
// words (with a word checker), pronouns, repeated words, names written small, double spaces,
// sentences without a capital, and a missing end mark. The `known` words (names of pupils,
// forms, subjects, staff) are never misspelt, by AcceptedWords' rule of letter case. Nothing in
// a placeholder is checked further.
class ReportTextChecker {
public:
    ReportTextChecker(const std::vector<ReportPupil>& pupils, const std::vector<std::string>& known,
                      const Spelling* words);
    ReportTextChecker(const ReportTextChecker&) = delete;
    ReportTextChecker& operator=(const ReportTextChecker&) = delete;

    // The slips of the pupil's text; only fault, found, position and meant are filled in.
    std::vector<ReportFinding> Check(std::string_view text, const ReportPupil& pupil) const;

private:
    void FindNames(const ReportText& text, const ReportPupil& pupil, std::vector<ReportFinding>& findings) const;
    void FindWordSlips(const ReportText& text, const ReportPupil& pupil, std::vector<ReportFinding>& findings) const;
    bool MentionsSomeoneElse(const ReportText& text, std::size_t from, std::size_t to,
                             const std::vector<std::string>& own) const;
    bool IsWrittenSmall(std::string_view word, bool spelt) const;
    bool NearProperNoun(std::string_view word) const;

    const std::vector<ReportPupil> pupils_;
    AcceptedWords known_;
    const ReportNames names_;  // over pupils_
    const Spelling* words_;
    std::vector<std::string> properNouns_;  // folded: names always capitalised and the year's
};

// Every subject report and comment of the pupils, pupil by pupil in the order given and subject
// by subject in the year's order, then the comments; a subject report far shorter or longer than
// the median of the same subject's reports among these pupils (three or more) is found too.
// Words are spelt only by a word checker that checks (Spelling::Unchecked is empty).
std::vector<ReportFinding> CheckReports(const CYear& year, const std::vector<CPupil*>& pupils,
                                        const Spelling* words = nullptr);

// The words of the year's names, never misspelt: pupils', forms', subjects' and staff's.
std::vector<std::string> YearNameWords(const CYear& year);

// What a finding says, in the teacher's words: "Misspelt word \"recieve\"".
std::string ReportFindingText(const ReportFinding& finding);

// The words of a text as a report counts them: runs of letters, digits and apostrophes.
int ReportWordCount(std::string_view text);

// The words of all the pupil's subject reports (in the year's shown subjects) and comments, the
// text of `edited`, one of them, taken as `editedText`: the total as the teacher types.
int PupilReportWordCount(const CYear& year, const CPupil& pupil, const CStored* edited = nullptr,
                         std::string_view editedText = {});

}  // namespace vantaro

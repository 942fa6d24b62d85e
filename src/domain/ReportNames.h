#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "domain/ReportText.h"
#include "routines/AcceptedWords.h"

namespace vantaro {

class Spelling;
struct ReportPupil;

// A name found in a report text: the words it takes and what it names.
struct NameInText {
    std::size_t word = 0;   // the first word's index
    std::size_t words = 1;  // how many words it takes
    std::string name;       // the pupil's name as found, or the name meant
};

// The pupils' names in report texts: other pupils' names (however written: without an accent or
// apostrophe, hyphenated or as two words) told from the same words inside longer proper names,
// titles, dates and ordinary words; and the pupil's own name misspelt.
class ReportNames {
public:
    ReportNames(const std::vector<ReportPupil>& pupils, const AcceptedWords& known);

    // Other pupils' names in the pupil's text: a full name, or a first name the pupil does not
    // share that stands as a name.
    std::vector<NameInText> OtherPupils(const ReportText& text, const ReportPupil& pupil) const;
    // Words that look like the pupil's own first name but are not it: "Sohpie", or "Zoe" for Zoë.
    std::vector<NameInText> MisspeltOwnName(const ReportText& text, const ReportPupil& pupil,
                                            const Spelling* words) const;
    // Whether the word is a pupil's first or last name, or a part of one.
    bool IsPupilNameWord(std::string_view word) const;

private:
    struct Names {
        const ReportPupil* pupil;
        std::vector<std::string> first;  // folded parts
        std::vector<std::string> last;
        std::vector<std::string> firstAsWritten;
    };
    // How many words the parts take from word i on (hyphens or blanks between); 0 when they do
    // not stand there.
    std::size_t PartsAt(const ReportText& text, std::size_t i, const std::vector<std::string>& parts) const;
    bool StandsAsName(const ReportText& text, std::size_t i, std::size_t words) const;

    std::vector<Names> names_;
    std::unordered_map<std::string, std::vector<const Names*>> byFirstPart_;  // into names_
    std::unordered_map<std::string, bool> nameWords_;                          // folded parts of every name
    const AcceptedWords& known_;
};

// Whether a word (in small letters) can name a person: a title ("mrs", "king"), a word for a
// person ("teacher", "partner", "character").
bool IsTitleWord(std::string_view small);
bool IsPersonWord(std::string_view small);
// Names of months, days, languages and the like that are always written with a capital.
bool IsAlwaysCapitalised(std::string_view small);
// Those names and the months, in small letters.
std::vector<std::string> AlwaysCapitalisedWords();

}  // namespace vantaro

#pragma once

// The year's marks as the sheets of a workbook, read from the store and never changing it.
//
// A sheet per subject, or per set of a subject that has sets (its pupils without a set on a
// sheet of their own). A row per pupil assessed there, in name order:
//
//   Name | Form | Pupil ID | Date of Birth | <attainment> Initial | ... Target | ... Final | ...
//        | <date> <outcome> | ... | Average
//
// The gradings are text as typed; each outcome assessed in the subject's lessons (by lesson
// date) holds the score of the capability the pupil reached, a fraction (0.75 is 75%); Average is
// the mean of the pupil's scores on the sheet. Texts are UTF-8, with every letter the store holds.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "routines/DateTime.h"

namespace vantaro {

class CStored;
class CYear;
class WorkProgress;

// What a value of the sheet is, which says how it is written.
enum class MarkKind { Empty, Text, Number, Percent, Date };

struct MarkValue {
    MarkKind kind = MarkKind::Empty;
    std::string text;    // Text
    double number = 0;   // Number, Percent (a fraction), Date (days since 30 December 1899)

    static MarkValue Of(std::string text) { return {MarkKind::Text, std::move(text), 0}; }
    static MarkValue Of(MarkKind kind, double number) { return {kind, {}, number}; }
};

struct MarksSheet {
    std::string name;      // unique in the book, at most 31 characters, none of []:*?/\ (UTF-8)
    std::string subject;   // the subject's display text (UTF-8)
    std::string set;       // the set's, or empty
    std::vector<std::string> headings;
    std::vector<MarkKind> columnKinds;  // what the column's values are, for its format
    std::vector<std::vector<MarkValue>> rows;
};

struct MarksBook {
    std::vector<MarksSheet> sheets;
};

// Which marks: the whole year, or only the pupils of one form and the subjects of that form (and
// those of none), or one subject, named by its display text or its description. The windows may
// name the subjects and pupils instead; then only those.
struct MarksChoice {
    std::string form;
    std::string subject;
    std::vector<const CStored*> subjects;
    std::vector<const CStored*> pupils;
};

// Raised when a form or subject named in the choice is not in the year.
class EUnknownChoice : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the marks, telling the progress subject by subject; none when the progress stopped it.
// Raises EUnknownChoice for a form or subject the year does not have.
std::optional<MarksBook> ReadMarks(const CYear& year, const MarksChoice& choice, WorkProgress* progress = nullptr);

// A display text (ISO-8859-1, a character beyond it kept as a numeric reference "&#1071;") as
// UTF-8.
std::string ShownTextAsUtf8(std::string_view shown);
// A sheet's name as a spreadsheet takes it: []:*?/\ made "-", at most 31 characters, not empty.
std::string SheetName(std::string_view utf8);

// The column headings of the pupil's details and of the average.
inline constexpr const char* kNameHeading = "Name";
inline constexpr const char* kFormHeading = "Form";
inline constexpr const char* kPupilIdHeading = "Pupil ID";
inline constexpr const char* kBirthHeading = "Date of Birth";
inline constexpr const char* kAverageHeading = "Average";
inline constexpr int kPupilColumns = 4;

}  // namespace vantaro

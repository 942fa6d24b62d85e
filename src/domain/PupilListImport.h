#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantaro {

class CFactory;
class CPupil;
class CStored;
class CYear;
class WorkProgress;

// A line of the file with its number in it (from 1).
struct NumberedLine {
    int number = 0;
    std::string text;
};
// The fields of a pupil a list may give, in the order of the six-column layout.
enum PupilField : std::size_t { kFirstName, kInitials, kLastName, kGender, kDateOfBirth, kForm, kPupilFields };

// How a pupil list is laid out, decided once for the whole file so that every line keeps the
// meaning of its columns however many of them it fills.
struct PupilListFormat {
    char separator = ',';
    // The column (from 0) of each field; -1 for a field the list does not give. By default six
    // columns, First Name, Initial, Last Name, Gender, DOB, Form.
    std::array<int, kPupilFields> columns{0, 1, 2, 3, 4, 5};
    // The columns that give no field, as the header names them ("UPN"), else "column 7": the
    // import says it leaves them out.
    std::vector<std::string> unusedColumns;
    // The fields a line of the list has: the header's, else those most lines have (at least the
    // layout's columns). Columns past the layout's are the file's own and are not read.
    std::size_t fields = 6;
};
// The separator found from all the lines (comma, semicolon or tab). The layout from the header's
// column names when it names the pupils' names (in any order; "Surname", "Forename", "Sex", "Date
// of Birth", "Class" and the like understood); else by position, five columns (no Gender) when
// the header has five fields, or without a header when more lines hold exactly five fields than
// six or more, and six otherwise.
PupilListFormat FindPupilListFormat(const std::vector<std::string>& lines, bool header);

// The longest name a pupil, a form or a gender takes from a list: far past any real one, so a
// field that is longer is a line read wrongly (or not a list at all).
inline constexpr std::size_t kLongestListName = 100;

// The gender a list writes as "F", "female" or "Girl" (in any case) is "Female"; "M", "male" or
// "Boy" is "Male"; any other only gains a capital first letter.
std::string GenderName(std::string_view field);

// One pupil line of the list, a missing field empty.
struct PupilListLine {
    std::string firstName;
    std::string initials;
    std::string lastName;
    std::string gender;
    std::string dateOfBirth;
    std::string form;
};
PupilListLine ReadPupilListLine(std::string_view line, const PupilListFormat& format = {});

// A date of birth as the file gives it, as a stored date; empty for an empty field, and false
// when the text is no date. Besides the dates a teacher types (day, month and year in the
// locale's order, month names allowed), ISO dates (2010-05-06) and dates with '-' or '.' between
// their parts are read; a two-digit year is the latest such year not in the future.
bool ReadDateOfBirth(std::string_view field, std::string& stored);


// A record of the list as the wizard offers it: the line it is (with the lines after it that a
// quoted field's line breaks took in, joined by '\n'), and why it cannot be read as a pupil as it
// stands, if it cannot: a quote that never closes or has text after it, a quoted field holding a
// line break, more fields than the list's lines have, no name, a name longer than
// kLongestListName, a date of birth that is no date. Such a record is offered unticked.
struct PupilListRecord {
    NumberedLine line;
    int lastNumber = 0;   // the last line it takes in
    std::string problem;  // empty for a record that reads as a pupil
};
// The records of the lines of a list file, the header line and blank lines left out. The progress
// is told line by line; when it says stop, the records read so far are given.
std::vector<PupilListRecord> ReadPupilListRecords(const std::vector<std::string>& lines, bool header,
                                                  const PupilListFormat& format, WorkProgress* progress = nullptr);
// Where a record is in the file: "Line 4", or "Lines 4 to 6" for one that takes in later lines.
std::string RecordPlace(const PupilListRecord& record);

// Builds the lines' pupils, with the forms and genders they name, in the scratch year: a repeated
// pupil (of the same name in the same form, or where either has no form), a blank line or a line
// without a name adds no pupil, and a line with a name longer than kLongestListName is refused.
// Two pupils of one name in different forms are two pupils. What could not be read, one text per
// line ("Line 4: no name"), in line order. The progress is told line by line; when it says stop,
// the build ends there, and the scratch year holds what was built so far.
std::vector<std::string> BuildScratchPupils(CYear& scratch, const std::vector<NumberedLine>& lines,
                                            const PupilListFormat& format = {}, WorkProgress* progress = nullptr);

// Moves to the scratch factory's trash every scratch form and pupil that the loaded year already
// has (deleted objects of the loaded year not counting), so only new ones are offered: a form of
// the same display text, a pupil of the same display text in a form of the same name, or where
// either has no form.
void DropExistingFromScratch(CYear& scratch, const CYear& loaded);

// Copies the chosen scratch forms, then the chosen scratch pupils, into the loaded year. A pupil
// takes the loaded year's live form of its own form's name, and its gender of the same name or,
// failing that, of the same kind ("Girl" for "Female"), when there are such. Objects no longer
// new in the scratch store are left out.
// The progress is told object by object; once begun, the copy is not stopped.
void CopyChosenIntoYear(const std::vector<CStored*>& chosen, CYear& loaded, WorkProgress* progress = nullptr);

}  // namespace vantaro

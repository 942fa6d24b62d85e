#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantaro {

class CFactory;
class CPupil;
class CStored;
class CYear;
class WorkProgress;

// How a pupil list is laid out, decided once for the whole file so that every line keeps the
// meaning of its columns however many of them it fills.
struct PupilListFormat {
    char separator = ',';
    // Six columns, First Name, Initial, Last Name, Gender, DOB, Form; or five, without Gender
    // (the layout the wizard asks for).
    bool withGender = true;
};
// The separator found from all the lines (comma, semicolon or tab); the layout from the header
// when there is one of five or six fields or more, else from the lines: five columns when more
// lines hold exactly five fields than six or more.
PupilListFormat FindPupilListFormat(const std::vector<std::string>& lines, bool header);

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

// A line of the file with its number in it (from 1).
struct NumberedLine {
    int number = 0;
    std::string text;
};

// Builds the lines' pupils, with the forms and genders they name, in the scratch year: a repeated
// pupil, a blank line or a line without a name adds no pupil. What could not be read, one text
// per line ("Line 4: no name"), in line order. The progress is told line by line; when it says
// stop, the build ends there, and the scratch year holds what was built so far.
std::vector<std::string> BuildScratchPupils(CYear& scratch, const std::vector<NumberedLine>& lines,
                                            const PupilListFormat& format = {}, WorkProgress* progress = nullptr);

// Moves to the scratch factory's trash every scratch form and pupil that the loaded year already
// has (by display text, deleted objects of the loaded year not counting), so only new ones are
// offered.
void DropExistingFromScratch(CYear& scratch, const CYear& loaded);

// Copies the chosen scratch forms, then the chosen scratch pupils, into the loaded year. A pupil
// takes the loaded year's live form and gender of its own form's and gender's names, when there
// are such. Objects no longer new in the scratch store are left out.
// The progress is told object by object; once begun, the copy is not stopped.
void CopyChosenIntoYear(const std::vector<CStored*>& chosen, CYear& loaded, WorkProgress* progress = nullptr);

}  // namespace vantaro

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "routines/Errors.h"

namespace vantaro {

// The largest text file read as a list: a class list of any school is a small fraction of it.
inline constexpr std::uintmax_t kMaxTextFileBytes = 10 * 1024 * 1024;

// A text file as the program keeps text: ISO-8859-1 lines, a character beyond it as its
// reference (CharacterReferences.h). Files from spreadsheets and other programs are UTF-16 with a
// byte-order mark ("Unicode Text"), or UTF-8, often with a mark; a file that is valid UTF-8 is
// read as such and anything else as ISO-8859-1. Lines may end with LF, CR LF or CR.
struct TextFileLines {
    std::vector<std::string> lines;
    // Numbers (from 1) of the lines that held what is no character (half a UTF-16 pair): each
    // such became U+FFFD.
    std::vector<int> replacedCharacterLines;
};

// Valid UTF-8 appended to `out` as the program keeps text; false when it holds U+FFFD.
bool Utf8ToText(std::string_view utf8, std::string& out);
// The program's text as UTF-8.
std::string TextToUtf8(std::string_view text);

// Bytes that are not a text file; the message says why ("it holds NUL bytes").
class ENotTextFile : public EInOutError {
public:
    using EInOutError::EInOutError;
};

// Raises ENotTextFile when the bytes hold NUL bytes outside UTF-16 or other control characters
// than tab, line and page breaks: a spreadsheet's own file, a picture, a UTF-16 text without its
// mark.
TextFileLines DecodeTextLines(std::string_view bytes);
// The lines of a text, each ending at LF, CR LF or CR; a line break at the very end starts no
// further line.
std::vector<std::string_view> SplitTextLines(std::string_view text);
// Reads the whole file; raises EInOutError naming the file when it is missing, unreadable, larger
// than kMaxTextFileBytes or not text.
TextFileLines ReadTextFileLines(const std::string& path);

// The fields of one line of separated values: a field that opens with a double quote may hold
// separators up to its closing quote, and a doubled quote inside stands for one; every field is
// trimmed of blanks. A line without quotes splits at every separator.
std::vector<std::string> SplitCsvFields(std::string_view line, char separator = ',');
// How many fields SplitCsvFields finds, without making them.
std::size_t CountCsvFields(std::string_view line, char separator);
// The separator of a file's lines: comma, semicolon (the spreadsheets of the locales whose
// decimal mark is a comma) or tab, whichever gives the most lines the same number of fields
// beyond one; a comma when none does.
char FindCsvSeparator(const std::vector<std::string>& lines);

}  // namespace vantaro

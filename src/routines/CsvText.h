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
// reference (CharacterReferences.h). Files from spreadsheets and other programs are UTF-16
// ("Unicode Text", with a byte-order mark, or without one, which the NUL bytes of its Western
// letters give away), or UTF-8, often with a mark, or an 8-bit Western encoding. Each line is
// judged on its own: one that is valid UTF-8 is read as UTF-8, any other as ISO-8859-1, so a file
// that mixes them keeps every letter; the lines read otherwise than most of the file are named.
// Lines may end with LF, CR LF or CR.
struct TextFileLines {
    std::vector<std::string> lines;
    // Numbers (from 1) of the lines that held what is no character (half a UTF-16 pair): each
    // such became U+FFFD.
    std::vector<int> replacedCharacterLines;
    // Whether most lines that are not plain ASCII are UTF-8 (or the file is UTF-16 or marked UTF-8).
    bool utf8 = false;
    // Numbers of the lines read otherwise: in a UTF-8 file the lines that are not UTF-8 (read as
    // ISO-8859-1), in a file of ISO-8859-1 the lines that are UTF-8.
    std::vector<int> otherEncodingLines;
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
// than tab, line and page breaks: a spreadsheet's own file, a picture.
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
// How the quotes of a line of separated values leave it, read as SplitCsvFields reads them: open
// when a quoted field has not closed by the line's end (its next line break would be part of the
// field), and whether a closing quote has text after it before the next separator (the quote was
// a letter, or damaged). startsOpen reads the line as the continuation of an open quoted field.
struct CsvQuotes {
    bool open = false;
    bool textAfterClose = false;
};
CsvQuotes ScanCsvQuotes(std::string_view line, char separator, bool startsOpen = false);
// How many fields SplitCsvFields finds, without making them.
std::size_t CountCsvFields(std::string_view line, char separator);
// The separator of a file's lines: comma, semicolon (the spreadsheets of the locales whose
// decimal mark is a comma) or tab, whichever gives the most lines the same number of fields
// beyond one; a comma when none does.
char FindCsvSeparator(const std::vector<std::string>& lines);

}  // namespace vantaro

namespace vantaro {

// Text as the program keeps it, ISO-8859-1 with every character beyond it as a numeric character
// reference ("&#321;"), to and from UTF-8. A line that is not UTF-8 is read as Windows' Western
// encoding, whose quotes and dashes (bytes 0x80 to 0x9F) become references too.
bool IsUtf8(std::string_view text);
std::string Utf8ToStoredText(std::string_view utf8);
std::string Windows1252ToStoredText(std::string_view bytes);
// References that name characters beyond ISO-8859-1 become those characters; every other byte is
// an ISO-8859-1 character.
std::string StoredTextToUtf8(std::string_view text);

}  // namespace vantaro

/*
 * Turns the bytes of a list file into lines of stored text and splits those lines into fields of
 * separated values. DecodeTextLines settles on UTF-16 by its mark or by where NUL bytes fall,
 * converts it to UTF-8, drops marks and a final end-of-file byte, and refuses control characters.
 * It then reads each line as UTF-8 when valid and as ISO-8859-1 otherwise, naming lines that
 * differ from the majority. SplitCsvFields, ScanCsvQuotes and CountCsvFields share one rule: a
 * quote opens a field only while the field holds nothing but blanks.
 */
#include "routines/CsvText.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "routines/CharacterReferences.h"
#include "routines/SystemFiles.h"
#include "routines/TextBasics.h"

namespace vantaro {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
// Stands for UTF-16 units that make no character; Utf8ToText reports any line holding it.
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char kEndOfFileMark = '\x1A';  // ended text files of old DOS programs

// The code point of the UTF-8 sequence at `at`, moving `at` past it; none when the bytes there
// are not a well-formed, shortest sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return ++at, lead;
    int length = 0;
    char32_t point = 0;
    // The lead byte's high bits give the length: 110xxxxx is two bytes, 1110xxxx three, 11110xxx
    // four. A continuation byte, or 0xF8 and above, cannot lead.
    if ((lead & 0xE0) == 0xC0) length = 2, point = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) length = 3, point = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) length = 4, point = lead & 0x07;
    else return std::nullopt;
    // On failure `at` is left unmoved, so the caller must step past the byte itself.
    if (at + length > text.size()) return std::nullopt;
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    // Refuses overlong forms: C0 80 decodes to 0, below the two-byte minimum 0x80. Values past
    // 0x10FFFF and surrogates are refused too.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    at += length;
    return point;
}

void AppendUtf8(char32_t point, std::string& out) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// UTF-16 after its mark, as UTF-8. A surrogate without its partner and a byte left over at the
// end become U+FFFD, and the line is reported as holding what could not be read.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    const auto unit = [&](std::size_t i) {
        const auto high = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const auto low = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        return static_cast<char32_t>(high << 8 | low);
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    std::size_t i = 0;
    // Only whole two-byte units are read; an odd last byte is handled after the loop.
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t point = unit(i);
        // A high surrogate joins a following low one. D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600, and the second unit is skipped.
        if (point >= 0xD800 && point <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) <= 0xDFFF) {
            point = 0x10000 + ((point - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (point >= 0xD800 && point <= 0xDFFF) {
            point = kReplacementCharacter;
        }
        AppendUtf8(point, out);
    }
    if (i < bytes.size()) AppendUtf8(kReplacementCharacter, out);
    return out;
}

// The byte order of UTF-16 without its mark, or none for other bytes: a Western letter is one
// byte and a NUL, so many NUL bytes stand all (or nearly all) at odd offsets (little-endian) or
// at even ones (big-endian). A picture or a spreadsheet's own file has them at both.
std::optional<bool> Utf16WithoutMark(std::string_view bytes) {
    constexpr std::size_t kStrayShare = 10;  // at most one NUL in ten at the other offsets
    std::size_t nulsAt[2] = {0, 0};
    for (std::size_t i = 0; i < bytes.size(); ++i) nulsAt[i % 2] += bytes[i] == '\0';
    const std::size_t units = bytes.size() / 2;
    // Odd offsets are tried first; NULs there mean little-endian, returned as false (not
    // big-endian).
    for (const std::size_t high : {1, 0}) {
        const std::size_t nuls = nulsAt[high];
        // Half the units must carry a NUL at that offset, and the other offset at most a tenth as
        // many. "Ab" as 41 00 62 00 has two NULs at odd offsets and none at even ones, so it reads
        // as little-endian.
        if (units > 0 && nuls * 2 >= units && nulsAt[1 - high] * kStrayShare <= nuls) return high == 0;
    }
    return std::nullopt;
}

// Tab, line feed, vertical tab, form feed and carriage return are the control characters a text
// holds; any other below a blank marks a file of another kind.
void CheckIsText(std::string_view text, bool utf16) {
    for (const char c : text) {
        // Every byte from 0x20 up passes, 0x80 and above included, as do tab through carriage
        // return.
        if (static_cast<unsigned char>(c) >= 0x20 || (c >= '\t' && c <= '\r')) continue;
        // In UTF-16 a NUL byte is half of a letter. A NUL left after conversion was a whole NUL
        // character and is reported as a control character.
        if (c == '\0' && !utf16) throw ENotTextFile("it holds NUL bytes");
        throw ENotTextFile("it holds control characters");
    }
}

void AppendReference(char32_t point, std::string& out) {
    out += "&#" + std::to_string(static_cast<std::uint32_t>(point)) + ';';
}

// The characters of bytes 0x80 to 0x9F in Windows' Western encoding; 0 where it has none.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The character of a reference "&#321;" or "&#x141;" at `at`, moving `at` past it; none for
// anything else.
std::optional<char32_t> ReferenceAt(std::string_view text, std::size_t& at) {
    // Takes decimal and, unlike ReferenceLength, hexadecimal after "x" or "X", and any value up to
    // 0x10FFFF; the caller chooses which to convert.
    if (!text.substr(at).starts_with("&#")) return std::nullopt;
    std::size_t i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    char32_t point = 0;
    const std::size_t digits = i;
    // Eight digits keep the value within 32 bits before the range test. A ninth digit stands where
    // ';' must be, so nothing is read.
    for (; i < text.size() && i - digits < 8; ++i) {
        const char c = text[i];
        int value = -1;
        if (c >= '0' && c <= '9') value = c - '0';
        else if (hex && c >= 'a' && c <= 'f') value = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') value = c - 'A' + 10;
        if (value < 0) break;
        point = point * (hex ? 16 : 10) + static_cast<char32_t>(value);
    }
    // "&#x141;" gives 0x141 and moves `at` past ';'; "&#x;" and "&#55296;" give none.
    if (i == digits || i >= text.size() || text[i] != ';' || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return std::nullopt;
    at = i + 1;
    return point;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();)
        if (!NextCodePoint(text, at)) return false;
    return true;
}

std::string Utf8ToStoredText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> point = NextCodePoint(utf8, at);
        // A byte that begins no valid sequence is copied alone as an ISO-8859-1 character, and
        // reading goes on after it.
        if (!point) {
            out += static_cast<char>(utf8[at++]);
        } else if (*point <= 0xFF) {
            out += static_cast<char>(*point);
        } else {
            AppendReference(*point, out);
        }
    }
    return out;
}

std::string Windows1252ToStoredText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Byte 0x80 takes the table's 0x20AC and is written "&#8364;". A 0 entry, or any byte
        // outside 0x80 to 0x9F, is kept as it is.
        const char16_t point = byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : 0;
        if (point) AppendReference(point, out);
        else out += c;
    }
    return out;
}

std::string StoredTextToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t next = at;
        const std::optional<char32_t> point = text[at] == '&' ? ReferenceAt(text, next) : std::nullopt;
        // References at or below 0xFF, "&#38;" among them, are copied byte by byte. Each copied
        // byte is one ISO-8859-1 character, so 0xE9 becomes C3 A9.
        if (point && *point > 0xFF) {
            AppendUtf8(*point, out);
            at = next;
        } else {
            AppendUtf8(static_cast<unsigned char>(text[at++]), out);
        }
    }
    return out;
}

std::vector<std::string_view> SplitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF is one break: "a\r\nb\n" gives "a" and "b", and "a\n\nb" gives "a", "" and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool Utf8ToText(std::string_view line, std::string& out) {
    std::u32string characters;
    characters.reserve(line.size());
    // The line must be valid UTF-8. DecodeTextLines passes only lines IsUtf8 accepted or lines
    // Utf16ToUtf8 wrote, which holds only valid sequences.
    for (std::size_t at = 0; at < line.size();) characters += *NextCodePoint(line, at);
    out += EncodeCharacters(characters);
    return characters.find(kReplacementCharacter) == std::u32string::npos;
}

std::string TextToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // References are read by CharacterAt's rule, so "&#38;" becomes an ampersand and "&#65;" stays
    // five characters.
    ForEachCharacter(text, [&out](char32_t code, std::size_t, std::size_t) { AppendUtf8(code, out); });
    return out;
}

TextFileLines DecodeTextLines(std::string_view bytes) {
    std::string converted;
    const bool marked16 = bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark);
    const bool marked8 = bytes.starts_with(kByteOrderMark);
    std::optional<bool> bigEndian;
    if (marked16) bigEndian = bytes.starts_with(kUtf16BigEndianMark);
    else if (!marked8 && bytes.find('\0') != std::string_view::npos) bigEndian = Utf16WithoutMark(bytes);
    const bool utf16 = bigEndian.has_value();
    if (utf16) {
        converted = Utf16ToUtf8(bytes.substr(marked16 ? kUtf16LittleEndianMark.size() : 0), *bigEndian);
        // `converted` lives for the whole function because `bytes` and every line view now point
        // into it.
        bytes = converted;
    } else if (marked8) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    if (bytes.ends_with(kEndOfFileMark)) bytes.remove_suffix(1);
    CheckIsText(bytes, utf16);

    const std::vector<std::string_view> lines = SplitTextLines(bytes);
    const auto isAscii = [](std::string_view line) {
        return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    std::vector<bool> asUtf8(lines.size());
    std::size_t utf8Lines = 0, otherLines = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        asUtf8[i] = utf16 || IsUtf8(lines[i]);
        // ASCII lines read the same either way, so they neither vote nor get listed below.
        if (isAscii(lines[i])) continue;
        (asUtf8[i] ? utf8Lines : otherLines) += 1;
    }
    TextFileLines result;
    // A tie with at least one UTF-8 line counts as UTF-8: 3 UTF-8 lines against 1 other sets utf8
    // and lists the other. A file with no line beyond ASCII is UTF-8 only when marked or UTF-16.
    result.utf8 = utf16 || marked8 || (utf8Lines > 0 && utf8Lines >= otherLines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        std::string text;
        if (!asUtf8[i]) text = lines[i];
        else if (!Utf8ToText(lines[i], text)) result.replacedCharacterLines.push_back(number);
        if (!isAscii(lines[i]) && asUtf8[i] != result.utf8) result.otherEncodingLines.push_back(number);
        result.lines.push_back(std::move(text));
    }
    return result;
}

TextFileLines ReadTextFileLines(const std::string& path) {
    std::error_code error;
    const std::filesystem::path native = sys::NativePath(path);
    // The error_code overloads do not throw; a path whose status cannot be read counts as missing.
    if (!std::filesystem::is_regular_file(native, error))
        throw EInOutError("The file " + path + " does not exist.");
    const auto tooLarge = [&] {
        return EInOutError("The file " + path +
                           " is larger than 10 MB, far too large for a list. Choose the list itself, saved from the "
                           "spreadsheet as CSV.");
    };
    // A size that cannot be taken is not refused here; the read below still stops once past the
    // limit.
    if (std::filesystem::file_size(native, error) > kMaxTextFileBytes && !error) throw tooLarge();
    std::ifstream file(native, std::ios::binary);
    // Up to one byte past the limit, in case the file grew since its size was taken.
    std::string bytes;
    char buffer[64 * 1024];
    while (file && bytes.size() <= kMaxTextFileBytes) {
        file.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
    }
    // End of file ends the loop through failbit and is no error; only a file never opened or a
    // failed read is.
    if (!file.is_open() || file.bad()) throw EInOutError("The file " + path + " could not be read.");
    if (bytes.size() > kMaxTextFileBytes) throw tooLarge();
    try {
        return DecodeTextLines(bytes);
    } catch (const ENotTextFile& reason) {
        // Keeps the reason CheckIsText gave and adds the file and what to do.
        throw ENotTextFile("The file " + path + " is not a text file: " + reason.what() +
                           ". Save the list from the spreadsheet as CSV or as Unicode text, and choose that file.");
    }
}

std::vector<std::string> SplitCsvFields(std::string_view line, char separator) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"') fields.back() += '"', ++i;
            else quoted = false;
        } else if (c == '"' && TrimView(fields.back()).empty()) {
            // Only a quote that opens a field quotes it; one inside a name is a letter.
            fields.back().clear();
            // Blanks before the opening quote were cleared, and text after the closing quote still
            // goes on the field. ` "Smith, J" , 12` gives "Smith, J" and "12" once trimmed.
            quoted = true;
        } else if (c == separator) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    for (std::string& field : fields) field = Trim(field);
    return fields;
}

CsvQuotes ScanCsvQuotes(std::string_view line, char separator, bool startsOpen) {
    CsvQuotes quotes;
    quotes.open = startsOpen;
    // A line that starts inside a quoted field continues that field, so a quote there does not
    // open a new one.
    bool blankSoFar = !startsOpen;  // the field holds only blanks so far, so a quote would open it
    bool closed = false;            // the field's quotes have closed
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quotes.open) {
            if (c != '"') continue;
            if (i + 1 < line.size() && line[i + 1] == '"') ++i;
            else quotes.open = false, closed = true;
        } else if (c == '"' && blankSoFar) {
            quotes.open = true;
            blankSoFar = false;
        } else if (c == separator) {
            blankSoFar = true;
            closed = false;
        } else if (!IsBlank(c)) {
            // Any non-blank after a closing quote in the same field, another quote included, sets
            // textAfterClose. `"a"b,c` sets it; `"a" ,c` does not.
            quotes.textAfterClose = quotes.textAfterClose || closed;
            blankSoFar = false;
        }
    }
    return quotes;
}

std::size_t CountCsvFields(std::string_view line, char separator) {
    std::size_t fields = 1;
    bool quoted = false;
    bool blankSoFar = true;  // the field holds only blanks so far, so a quote would open it
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') continue;
            if (i + 1 < line.size() && line[i + 1] == '"') ++i;
            else quoted = false;
        } else if (c == '"' && blankSoFar) {
            quoted = true;
            blankSoFar = false;
        } else if (c == separator) {
            // Separators inside quotes are not counted: `"a,b",c` gives 2.
            ++fields;
            blankSoFar = true;
        } else if (!IsBlank(c)) {
            blankSoFar = false;
        }
    }
    return fields;
}

char FindCsvSeparator(const std::vector<std::string>& lines) {
    constexpr std::array kSeparators{',', ';', '\t'};
    char best = ',';
    std::size_t bestLines = 0;
    for (const char separator : kSeparators) {
        std::map<std::size_t, std::size_t> linesByCount;
        for (const std::string& line : lines) {
            const std::size_t count = CountCsvFields(line, separator);
            if (count > 1) ++linesByCount[count];
        }
        std::size_t most = 0;
        // `most` is the largest group of lines sharing one field count beyond one.
        for (const auto& [count, number] : linesByCount) most = std::max(most, number);
        // Only a strictly larger group wins, so ties keep the earlier of comma, semicolon and tab.
        // Ten lines of 3 fields by semicolon beat four lines of 2 fields by comma.
        if (most > bestLines) best = separator, bestLines = most;
    }
    return best;
}

}  // namespace vantaro

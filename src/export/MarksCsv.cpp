/*
 * Turns a MarksBook into one CSV text with one line per mark that is not empty. MarksCsvText walks
 * each sheet's rows and writes the pupil's details, the sheet heading and the value, which
 * MarkText formats through Decimal. AppendLine joins the fields with commas and ends each line
 * with CR LF.
 */
#include "export/MarksCsv.h"

#include <cmath>
#include <cstdio>

namespace vantaro {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr const char* kHeadings[] = {"Subject", "Set", "Pupil ID", "Name", "Form", "Date of Birth", "Column", "Value"};

// A field without a comma, quote, CR or LF is written bare. Any other field is quoted with each
// quote doubled, so He said "hi" becomes "He said ""hi""".
void AppendField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void AppendLine(std::string& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) out += ',';
        first = false;
        AppendField(out, field);
    }
    out += kLineEnd;
}

// The shortest text of the number with at most `decimals` decimals.
std::string Decimal(double number, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, number);
    std::string shown = text;
    // Trailing zeros are dropped only from a text with a point, so 75.0000 becomes 75 but 7500
    // stays. A negative value that rounds to zero, such as -0.00001 at four decimals, ends as -0
    // and is shown as 0.
    if (shown.find('.') != std::string::npos) {
        while (shown.back() == '0') shown.pop_back();
        if (shown.back() == '.') shown.pop_back();
    }
    return shown == "-0" ? "0" : shown;
}

}  // namespace

std::string MarkText(const MarkValue& value) {
    switch (value.kind) {
        case MarkKind::Text: return value.text;
        case MarkKind::Number: return Decimal(value.number, 6);
        // The fraction is scaled to a percentage before trimming: 0.75 gives 75.0000, which ends
        // as 75%.
        case MarkKind::Percent: return Decimal(value.number * 100, 4) + "%";
        case MarkKind::Date: {
            const DateParts parts = DecodeDate(value.number);
            char text[16];
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.year, parts.month, parts.day);
            return text;
        }
        case MarkKind::Empty: break;
    }
    return {};
}

std::string MarksCsvText(const MarksBook& book) {
    std::string out(kByteOrderMark);
    AppendLine(out, {kHeadings[0], kHeadings[1], kHeadings[2], kHeadings[3], kHeadings[4], kHeadings[5], kHeadings[6],
                     kHeadings[7]});
    for (const MarksSheet& sheet : book.sheets) {
        for (const std::vector<MarkValue>& row : sheet.rows) {
            // Columns 2 and 3 hold the pupil ID and date of birth as values, so they go through
            // MarkText, while name and form are read as text.
            const std::string id = MarkText(row[2]);
            const std::string birth = MarkText(row[3]);
            bool any = false;
            // Only columns from kPupilColumns on are marks, and empty ones are skipped.
            for (std::size_t column = kPupilColumns; column < row.size(); ++column) {
                if (row[column].kind == MarkKind::Empty) continue;
                any = true;
                AppendLine(out, {sheet.subject, sheet.set, id, row[0].text, row[1].text, birth, sheet.headings[column],
                                 MarkText(row[column])});
            }
            if (!any) AppendLine(out, {sheet.subject, sheet.set, id, row[0].text, row[1].text, birth, "", ""});
        }
    }
    return out;
}

}  // namespace vantaro

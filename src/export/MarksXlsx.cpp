/*
 * Writes a MarksBook into an .xlsx file with libxlsxwriter. WriteMarksXlsxFile opens the workbook,
 * makes the shared cell formats and passes each sheet to WriteSheet, which writes the headings in
 * row 0 and each pupil row below them. Check turns every library error into an EInOutError that
 * names the file. The file is written out when the workbook is closed at the end.
 */
#include "export/MarksXlsx.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <memory>

#include "routines/Errors.h"

namespace vantaro {
namespace {

constexpr double kNameWidth = 24;
constexpr double kMarkWidth = 14;

struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

struct Formats {
    lxw_format* heading;
    lxw_format* percent;
    lxw_format* date;
    lxw_format* whole;
};

void Check(lxw_error error, const std::string& path) {
    if (error != LXW_NO_ERROR) throw EInOutError("Cannot write the workbook " + path + ": " + lxw_strerror(error));
}

// Text and Empty cells get no format, and Number cells show as whole numbers through the "0"
// format.
lxw_format* FormatOf(const Formats& formats, MarkKind kind) {
    switch (kind) {
        case MarkKind::Percent: return formats.percent;
        case MarkKind::Date: return formats.date;
        case MarkKind::Number: return formats.whole;
        default: return nullptr;
    }
}

void WriteSheet(lxw_workbook& workbook, const MarksSheet& sheet, const Formats& formats, const std::string& path) {
    lxw_worksheet* worksheet = workbook_add_worksheet(&workbook, sheet.name.c_str());
    if (!worksheet) throw EInOutError("Cannot write the workbook " + path + ": the sheet name " + sheet.name + " is refused");
    const auto columns = static_cast<lxw_col_t>(sheet.headings.size());
    for (lxw_col_t column = 0; column < columns; ++column) {
        Check(worksheet_write_string(worksheet, 0, column, sheet.headings[column].c_str(), formats.heading), path);
        // Only the first column, which holds names, is given the wider width.
        const double width = column == 0 ? kNameWidth : kMarkWidth;
        Check(worksheet_set_column(worksheet, column, column, width, nullptr), path);
    }
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        // Row 0 holds the headings, so sheet row r goes to worksheet row r + 1.
        const auto row = static_cast<lxw_row_t>(r + 1);
        const std::vector<MarkValue>& values = sheet.rows[r];
        for (lxw_col_t column = 0; column < static_cast<lxw_col_t>(values.size()); ++column) {
            const MarkValue& value = values[column];
            switch (value.kind) {
                case MarkKind::Empty: break;
                case MarkKind::Text:
                    Check(worksheet_write_string(worksheet, row, column, value.text.c_str(), nullptr), path);
                    break;
                default:
                    Check(worksheet_write_number(worksheet, row, column, value.number, FormatOf(formats, value.kind)),
                          path);
            }
        }
    }
    // Freezing at row 1 keeps the heading row in view while the pupil rows scroll.
    worksheet_freeze_panes(worksheet, 1, 0);
    // The filter spans the heading row down to the last pupil row, so with 3 pupils it covers rows
    // 0 to 3.
    Check(worksheet_autofilter(worksheet, 0, 0, static_cast<lxw_row_t>(sheet.rows.size()), columns - 1), path);
}

}  // namespace

void WriteMarksXlsxFile(const MarksBook& book, const std::string& path) {
    lxw_workbook_options options{};
    // Without constant-memory mode the library keeps the whole workbook in memory until it is
    // closed.
    options.constant_memory = LXW_FALSE;
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new_opt(path.c_str(), &options));
    if (!workbook) throw EInOutError("Cannot create the workbook " + path);
    // The formats belong to the workbook and last as long as it does.
    Formats formats{workbook_add_format(workbook.get()), workbook_add_format(workbook.get()),
                    workbook_add_format(workbook.get()), workbook_add_format(workbook.get())};
    format_set_bold(formats.heading);
    format_set_num_format(formats.percent, "0%");
    format_set_num_format(formats.date, "yyyy-mm-dd");
    format_set_num_format(formats.whole, "0");
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>("Marks");
    workbook_set_properties(workbook.get(), &properties);
    try {
        for (const MarksSheet& sheet : book.sheets) WriteSheet(*workbook, sheet, formats, path);
        // An empty book is still a workbook a spreadsheet opens: it needs one sheet.
        if (book.sheets.empty()) workbook_add_worksheet(workbook.get(), "Marks");
    } catch (...) {
        // Resetting closes the workbook through WorkbookCloser before the error is passed on.
        workbook.reset();
        throw;
    }
    // The pointer is released first so the closer does not close the workbook a second time.
    // Closing writes the file, and its result is checked like any other call.
    Check(workbook_close(workbook.release()), path);
}

}  // namespace vantaro

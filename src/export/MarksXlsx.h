#pragma once

// The marks as an Office Open XML workbook (.xlsx), written with libxlsxwriter: a sheet per
// MarksSheet, its heading row in bold, frozen and with filters; gradings and names as text, the
// pupil ID as a number, scores and averages as numbers in percentage format (0.75 shows as 75%),
// dates of birth as dates. Only where the library is built in (VANTARO_HAS_XLSX).

#include <string>

#include "export/MarksBook.h"

namespace vantaro {

// Writes the workbook to the file at path (UTF-8 name), replacing it. Raises EInOutError with
// the library's reason when it cannot.
void WriteMarksXlsxFile(const MarksBook& book, const std::string& path);

}  // namespace vantaro

#pragma once

// Exporting the year's marks to a spreadsheet file, for the store tool and the windows alike.
// The export only reads the store. The file is written as every file of the program is: whole
// into a private file beside it, then renamed over it, so a failure or a Cancel leaves the
// target as it was (or no file at all).

#include <optional>
#include <string>

#include "export/MarksBook.h"

namespace vantaro {

class CYear;
class WorkProgress;

enum class MarksFormat { Xlsx, Csv };

// The format an output name asks for by its extension (".xlsx" or ".csv", any case); none for
// another.
std::optional<MarksFormat> MarksFormatOf(const std::string& path);
// Whether this build writes .xlsx (libxlsxwriter built in); CSV is always written.
bool CanWriteXlsx();

// The bytes of the file the book makes in the format. Raises EInOutError when they cannot be
// made (a build without .xlsx, the library's failure).
std::string MarksFileBytes(const MarksBook& book, MarksFormat format);

// Reads the chosen marks and writes them to path in the format its extension names, telling the
// progress as it goes. False, with nothing written, when the progress was told to stop. Raises
// EUnknownChoice for a form or subject the year lacks, EInOutError when the file cannot be
// written (the target is then as it was).
bool ExportMarks(const CYear& year, const std::string& path, const MarksChoice& choice,
                 WorkProgress* progress = nullptr);

}  // namespace vantaro

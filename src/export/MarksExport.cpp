#include "export/MarksExport.h"

#include <filesystem>

#include "export/MarksCsv.h"
#include "factory/SafeFileReplace.h"
#include "routines/Errors.h"
#include "routines/Platform.h"
#include "routines/SystemFiles.h"
#include "routines/TextBasics.h"
#ifdef VANTARO_HAS_XLSX
#include "export/MarksXlsx.h"
#endif

namespace vantaro {
namespace {

constexpr std::string_view kZipSignature = "PK\x03\x04";
// A school's year of marks is a few megabytes at most; a staged workbook past this is not ours.
constexpr std::size_t kMostWorkbookBytes = 512u * 1024 * 1024;

#ifdef VANTARO_HAS_XLSX
// The library writes to a file name of its own choosing, so the workbook is made in a file of the
// temporary folder and taken from there; the target is then replaced as any file is.
std::string XlsxBytes(const MarksBook& book) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    std::string staged = sys::PathText((error ? std::filesystem::path(".") : folder) / "vantaro-marks.XXXXXX.xlsx");
    const int fd = sys::CreateUniqueFile(staged, 5);
    if (fd < 0) throw EInOutError("Cannot create a workbook in the temporary folder " + sys::PathText(folder));
    sys::CloseFile(fd);
    struct Removal {
        const std::string& path;
        ~Removal() { sys::RemoveFile(path); }
    } removal{staged};
    WriteMarksXlsxFile(book, staged);
    std::optional<std::string> bytes = sys::ReadStart(staged, kMostWorkbookBytes);
    if (!bytes || !bytes->starts_with(kZipSignature)) throw EInOutError("Cannot read back the workbook made in " + staged);
    return std::move(*bytes);
}
#endif

}  // namespace

std::optional<MarksFormat> MarksFormatOf(const std::string& path) {
    const std::string lower = LowerCase(path);
    if (lower.ends_with(".xlsx")) return MarksFormat::Xlsx;
    if (lower.ends_with(".csv")) return MarksFormat::Csv;
    return std::nullopt;
}

bool CanWriteXlsx() {
#ifdef VANTARO_HAS_XLSX
    return true;
#else
    return false;
#endif
}

std::string MarksFileBytes(const MarksBook& book, MarksFormat format) {
    if (format == MarksFormat::Csv) return MarksCsvText(book);
#ifdef VANTARO_HAS_XLSX
    return XlsxBytes(book);
#else
    throw EInOutError("This build writes no .xlsx workbooks; export to a .csv file instead");
#endif
}

bool ExportMarks(const CYear& year, const std::string& path, const MarksChoice& choice, WorkProgress* progress) {
    const std::optional<MarksFormat> format = MarksFormatOf(path);
    if (!format) throw EInOutError("Cannot export to " + path + ": the name must end in .xlsx or .csv");
    const std::optional<MarksBook> book = ReadMarks(year, choice, progress);
    if (!book) return false;
    const std::string bytes = MarksFileBytes(*book, *format);
    // The last chance to stop before the target changes.
    if (progress && !progress->Advance(1, 1)) return false;
    ReplaceFileSafely(path, bytes, "", [&](const std::string& written) {
        const std::optional<std::string> back = sys::ReadStart(written, bytes.size() + 1);
        if (!back || *back != bytes) throw EInOutError("The exported file " + path + " did not read back as written");
    });
    return true;
}

}  // namespace vantaro

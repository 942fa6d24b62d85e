// vantaro-store export FILE OUT.xlsx|OUT.csv [--form NAME] [--subject NAME]: the year's marks (or
// those of one form or one subject) as a workbook, a sheet per subject or set, or as CSV. The
// store is only read; OUT is replaced whole or not at all.

#include <ostream>

#include "domain/CRovanFactory.h"
#include "export/MarksExport.h"
#include "tools/StoreFileArgs.h"
#include "tools/VerbOutput.h"

namespace vantaro::tool {
namespace {

// The usage text is shared by the error message and the verb's registration.
constexpr const char* kUsage = "FILE OUT.xlsx|OUT.csv [--form NAME] [--subject NAME]";

// Every argument check, including the output check by RefusedOutput, runs before the store is
// opened.
int RunExport(const VerbArgs& args, std::ostream& out, std::ostream& err) {
    MarksChoice choice;
    bool known = args.size() >= 2;
    // Options come in pairs after FILE and OUT. Each pair must be --form or --subject, followed by
    // a non-empty value, and no option may be given twice. For example, {in, out.csv, "--form",
    // "7A"} sets choice.form to "7A", while a trailing "--form" with no value fails.
    for (std::size_t i = 2; known && i < args.size(); i += 2) {
        std::string* value = args[i] == "--form" ? &choice.form : args[i] == "--subject" ? &choice.subject : nullptr;
        known = value && i + 1 < args.size() && value->empty() && !args[i + 1].empty();
        if (known) *value = args[i + 1];
    }
    if (!known) {
        err << "vantaro-store export: expected " << kUsage << '\n';
        return kExitBadInput;
    }
    const std::string& in = args[0];
    const std::string& target = args[1];
    const std::optional<MarksFormat> format = MarksFormatOf(target);
    if (!format) {
        err << "vantaro-store export: the output must end in .xlsx or .csv: " << target << '\n';
        return kExitBadInput;
    }
    // This is checked before any file is touched, so a build without workbook support fails early.
    if (*format == MarksFormat::Xlsx && !CanWriteXlsx()) {
        err << "vantaro-store export: this build writes no .xlsx workbooks; give a .csv file\n";
        return kExitBadInput;
    }
    if (!IsStoreFileArgument("export", in, err)) return kExitBadInput;
    // The output is refused if it has a store's extension or is the very file being read, so marks
    // never overwrite a data store.
    if (HasStoreExtension(target) || sys::SameFile(in, target)) {
        err << "vantaro-store export: will not write marks over a data store: " << target << '\n';
        return kExitBadInput;
    }
    // Force is never given here; export has no --force.
    if (const int refused = RefusedOutput("export", target, false, err)) return refused;

    CRovanFactory factory;
    factory.CFactory::Open(in);
    ReportSkipped("export", factory, err);
    const CYear* year = factory.Year();
    // A store with no year has nothing to export, which counts as an error in the store rather
    // than in the arguments.
    if (!year) {
        err << "vantaro-store export: the data store holds no year\n";
        return kExitErrorsFound;
    }
    try {
        ExportMarks(*year, target, choice);
    } catch (const EUnknownChoice& error) {
        err << "vantaro-store export: " << error.what() << '\n';
        return kExitBadInput;
    }
    out << "Exported: " << target << '\n';
    return kExitOk;
}

const bool registered = RegisterVerb(
    {"export", kUsage,
     "Writes the year's marks (or one form's, or one subject's) as a workbook with a sheet per subject or set, "
     "or as CSV; the data store is only read.",
     RunExport});

}  // namespace
}  // namespace vantaro::tool

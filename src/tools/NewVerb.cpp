// vantaro-store new [--seed] FILE: writes a new data store holding an empty year, or with
// --seed the year a new data store starts with in the program.

#include <filesystem>
#include <ostream>
#include <string>

#include "domain/CRovanFactory.h"
#include "routines/SystemFiles.h"
#include "tools/StoreVerb.h"

namespace vantaro::tool {
namespace {

// At most one --seed and exactly one path are accepted. "new --seed a.ods" is valid, while "new
// a.ods b.ods" fails at "b.ods" and "new --seed --seed a.ods" fails at the second --seed.
int RunNew(const VerbArgs& args, std::ostream& out, std::ostream& err) {
    bool seed = false;
    std::string path;
    for (const std::string& arg : args) {
        if (arg == "--seed" && !seed) {
            seed = true;
        } else if (path.empty() && !arg.starts_with("--")) {
            path = arg;
        } else {
            err << "vantaro-store new: unexpected argument \"" << arg << "\"\n";
            return kExitBadInput;
        }
    }
    if (path.empty()) {
        err << "vantaro-store new: expected the data store file to write\n";
        return kExitBadInput;
    }
    // The comparison is exact, so "a.ODS" is refused.
    if (std::filesystem::path(path).extension() != ".ods") {
        err << "vantaro-store new: a data store file ends in .ods: " << path << '\n';
        return kExitBadInput;
    }
    // An existing file of any kind is refused; new never writes over a file.
    if (std::filesystem::exists(sys::NativePath(path))) {
        err << "vantaro-store new: will not replace an existing file: " << path << '\n';
        return kExitBadInput;
    }

    CRovanFactory factory;
    // A new store is always written packed.
    factory.Settings().CompressDatastore = true;
    factory.NewDataStore(seed);
    factory.Save(path);
    // The object count shows what was written: an empty year, or the seeded one.
    out << "Wrote " << path << ": " << factory.Objects().Count() << " objects\n";
    return kExitOk;
}

const bool registered = RegisterVerb(
    {"new", "[--seed] FILE",
     "write a new data store: an empty year, or with --seed the standard vocabulary", RunNew});

}  // namespace
}  // namespace vantaro::tool

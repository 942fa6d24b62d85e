#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "factory/CFactory.h"
#include "routines/SystemFiles.h"
#include "tools/StoreVerb.h"

namespace vantaro::tool {

// A data store file named on the command line: a file that is there, with the extension
// ".ods". Says why not on err and returns false otherwise. What kind of file it is (a folder, a
// pipe) the read itself tells.
inline bool IsStoreFileArgument(const std::string& verb, const std::string& path, std::ostream& err) {
    std::error_code error;
    if (!std::filesystem::exists(sys::NativePath(path), error)) {
        err << "vantaro-store " << verb << ": no such file: " << path << '\n';
        return false;
    }
    if (!HasStoreExtension(path)) {
        err << "vantaro-store " << verb << ": not a data store file (.ods): " << path << '\n';
        return false;
    }
    return true;
}

// One line on err per kind of object or line the open left out of the file, or mended.
inline void ReportSkipped(const std::string& verb, const CFactory& factory, std::ostream& err) {
    for (const std::string& line : factory.SkippedOnOpen().Lines()) err << "vantaro-store " << verb << ": " << line << '\n';
}

// A store read with parts left out may be written over the file it was read from only when the
// user says so with --force: the file would hold less than it did. Says why on err otherwise.
inline bool MayReplaceWithLess(const std::string& verb, const CFactory& factory, const std::string& in,
                               const std::string& out, bool force, std::ostream& err) {
    if (force || factory.SkippedOnOpen().Count() == 0 || !sys::SameFile(in, out)) return true;
    err << "vantaro-store " << verb << ": not written: " << out
        << " would lose what could not be read; give --force to write it all the same\n";
    return false;
}

}  // namespace vantaro::tool

/*
 * Builds the message a user reads when a data store will not open. It joins the file's name, a
 * clause that says what went wrong for the kind of fault, and advice on what to do, then appends
 * the technical details from DataStoreMessage.
 */
#include "factory/DataStoreErrors.h"
#include "routines/SystemFiles.h"

#include <filesystem>

namespace vantaro {
namespace {

// Gives the clause that follows "could not be opened:". A fault value outside the listed cases
// gives empty text.
std::string WhatHappened(StoreFault fault) {
    switch (fault) {
        case StoreFault::Damaged: return "it is damaged";
        case StoreFault::CutShort: return "it is cut short (the end of the file is missing)";
        case StoreFault::TooLarge: return "it is larger than any data store this program opens";
        case StoreFault::NotAStore: return "it is not a data store of this program";
        case StoreFault::NotAFile: return "it is not an ordinary file";
        case StoreFault::Unreadable: return "the system did not let the program read it";
    }
    return {};
}

std::string WhatToDo(StoreFault fault, const std::filesystem::path& file) {
    switch (fault) {
        case StoreFault::Damaged:
        case StoreFault::CutShort:
        case StoreFault::TooLarge: {
            // The copy the last save kept is named only when it is there to be opened.
            const std::filesystem::path copy = std::filesystem::path(file).replace_extension(".~ods");
            if (sys::FactsOf(sys::PathText(copy)).exists)
                return "The file is left as it is. Open its copy \"" + sys::PathText(copy.filename()) +
                       "\" from the same folder, or a copy from your backup folder, instead.";
            return "The file is left as it is. Open a copy of it from your backup folder instead, if you have one.";
        }
        case StoreFault::NotAStore:
        case StoreFault::NotAFile:
            return "Choose a data store file (its name ends in .ods) that this program saved.";
        case StoreFault::Unreadable:
            return "Check that you may read the file and that its disk or network folder is there, then try again.";
    }
    return {};
}

}  // namespace

std::string DataStoreFaultMessage(StoreFault fault, const std::string& fileName, int line, const std::string& reason) {
    const std::filesystem::path file = sys::NativePath(fileName);
    return "\"" + sys::FileNameOf(fileName) + "\" could not be opened: " + WhatHappened(fault) + ". " +
           WhatToDo(fault, file) + " (Details: " + DataStoreMessage(fileName, line, reason) + ")";
}

}  // namespace vantaro

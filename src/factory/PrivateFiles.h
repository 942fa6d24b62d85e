#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace vantaro {

// The private files a save writes beside its target before renaming them into place. Their
// names say whose they are, so that a save that died (the program killed, the power gone) leaves
// a file that a later run can recognise as stale and remove:
//
//   .<target file name>.~<host>.<process ID>.<six random characters>
//
// e.g. ".Year 7.ods.~laptop.4242.k3Xw9Q" beside "Year 7.ods".

// This machine's name, as private files, journals and locks name it.
std::string ThisHostName();
// Whether a process of this machine runs (this one does).
bool ProcessRunsHere(std::int64_t pid);

// Creates such a file for the target, exclusively and without following links, and returns its
// descriptor; name receives its path. Raises EInOutError when it cannot be created.
int CreatePrivateFileBeside(const std::string& target, std::string& name);

// Removes the private files of the target's name left beside it by processes that are gone:
// this machine's whose process no longer runs, and another machine's once they are a day old
// (a process there cannot be asked). Files of live processes, and any other file, stay.
// Returns how many were removed; never fails.
int RemoveStalePrivateFiles(const std::string& target);

}  // namespace vantaro

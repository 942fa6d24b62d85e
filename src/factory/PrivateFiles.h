#pragma once

#include <string>

namespace vantaro {

// The private files a save writes beside its target before renaming them into place. Their
// names say whose they are, so that a save that died (the program killed, the power gone) leaves
// a file that a later run can recognise as stale and remove:
//
//   .<target file name>.~<host>.<process ID>-<process start>-<boot>-<installation>.<six random characters>
//
// e.g. ".Year 7.ods.~laptop.4242-88123-1a2b3c4d-9e8f7a6b.k3Xw9Q" beside "Year 7.ods"; the boot and
// the installation as short IDs (RunOwner.h). Names of older versions end the owner at the process ID.

// Creates such a file for the target, exclusively and without following links, and returns its
// descriptor; name receives its path. Raises EInOutError when it cannot be created.
int CreatePrivateFileBeside(const std::string& target, std::string& name);

// Removes the private files of the target's name left beside it by runs that are gone (RunOwner.h),
// and another machine's once they are a day old by this machine's clock (a run there cannot be
// asked, and a save takes seconds). Files of live runs, and any other file, stay. Returns how many
// were removed; never fails.
int RemoveStalePrivateFiles(const std::string& target);

}  // namespace vantaro

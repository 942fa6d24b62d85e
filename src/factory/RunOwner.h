#pragma once

#include <cstdint>
#include <string>

namespace vantaro {

// The run of the program that owns a lock, a journal or a private file, as the file names it.
// Fields a file of an older version did not name are empty or 0.
struct CRunOwner {
    std::string host;
    std::string machine;
    std::string boot;
    std::string run;
    std::int64_t pid = 0;
    std::int64_t started = 0;
};

// What can be told of an owner from here.
enum class OwnerState {
    ThisRun,  // this very run
    Running,  // a run of this machine whose process runs
    Gone,     // certainly ended: its process is gone from this machine, or the machine started again since
    Unknown,  // a run of another machine: only what it writes tells whether it still runs
};

// This run, as it names itself.
CRunOwner ThisRunOwner();
// An ID in 8 hexadecimal digits, for names that must stay short (a private file's); StateOf takes
// a boot or installation named this way as the whole ID.
std::string ShortID(const std::string& id);

// The one rule for "its owner has gone". A run of this machine and boot is judged by its process
// (its ID and, when named, its start, since IDs are handed out again); one of this machine (the
// same host name and installation ID) under an earlier boot has ended with that boot. A run of
// any other machine, or of a machine that names no installation, is Unknown: no clock of two
// machines is compared, and a machine cloned from the same image never judges the other's
// process IDs against its own.
OwnerState StateOf(const CRunOwner& owner);

}  // namespace vantaro

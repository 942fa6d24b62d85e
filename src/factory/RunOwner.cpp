#include "factory/RunOwner.h"

#include "routines/SystemFiles.h"

#include <cstdio>

namespace vantaro {
namespace {

// The same ID, written whole or short.
bool SameID(const std::string& named, const std::string& own) { return named == own || named == ShortID(own); }

}  // namespace

std::string ShortID(const std::string& id) {
    std::uint32_t hash = 2166136261u;
    for (const char c : id) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
    return text;
}

CRunOwner ThisRunOwner() {
    const sys::RunIdentity& run = sys::ThisRun();
    return {run.host, run.machine, run.boot, run.run, run.pid, run.started};
}

OwnerState StateOf(const CRunOwner& owner) {
    const sys::RunIdentity& self = sys::ThisRun();
    if (!owner.run.empty()) {
        if (owner.run == self.run) return OwnerState::ThisRun;
    } else if (owner.host == self.host && owner.pid == self.pid && (owner.boot.empty() || SameID(owner.boot, self.boot))) {
        return OwnerState::ThisRun;  // named by an older version, which knew no run
    }
    if (owner.host != self.host) return OwnerState::Unknown;
    const bool sameMachine = !owner.machine.empty() && !self.machine.empty() && SameID(owner.machine, self.machine);
    if (owner.boot.empty() || SameID(owner.boot, self.boot)) {
        // A file of an older version names no boot: its process is judged as one of this boot.
        if (!owner.machine.empty() && !sameMachine) return OwnerState::Unknown;
        return sys::CurrentEnvironment().ProcessRuns(owner.pid, owner.started) ? OwnerState::Running
                                                                              : OwnerState::Gone;
    }
    if (sameMachine) return OwnerState::Gone;
    return OwnerState::Unknown;
}

}  // namespace vantaro

/*
 * Makes and cleans up the private files a save writes beside its target. CreatePrivateFileBeside
 * builds a name from the target's file name, this run's owner part and a six-character random
 * part, and has sys::CreateUniqueFile create it. RemoveStalePrivateFiles lists the target's
 * folder, parses each name back into a CRunOwner with OwnerOf, and removes the files IsStale
 * judges ended through StateOf. The names OwnerPart writes are the shape OwnerOf reads, so the two
 * must change together.
 */
#include "factory/PrivateFiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "factory/RunOwner.h"
#include "routines/Errors.h"
#include "routines/SystemFiles.h"

namespace vantaro {
namespace {

// OwnerOf checks only the length of what follows the last dot, so the random part must stay six
// characters long.
constexpr std::string_view kRandomPart = "XXXXXX";
// A day in nanoseconds (24 × 3600 × 10^9), compared in IsStale with the wall clock minus the
// file's modification time.
constexpr std::int64_t kForeignFileAge = 24LL * 3600 * 1'000'000'000;

// For "Year 7.ods" this gives ".Year 7.ods.~".
std::string PrefixOf(const std::string& target) { return "." + sys::FileNameOf(target) + ".~"; }

// At most 18 digits, so strtoll cannot overflow a 64-bit value: 18 nines stay below the largest
// one.
bool AllDigits(std::string_view text) {
    return !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Written as host.pid-started-boot-machine. A host may hold dots, since OwnerOf takes the owner
// dot as the last dot before the random part.
std::string OwnerPart() {
    const CRunOwner self = ThisRunOwner();
    return self.host + "." + std::to_string(self.pid) + "-" + std::to_string(self.started) + "-" +
           ShortID(self.boot) + "-" + ShortID(self.machine);
}

// The owner named by a private file's name, or none when the name is not of that shape.
std::optional<CRunOwner> OwnerOf(const std::string& name, const std::string& prefix) {
    if (name.rfind(prefix, 0) != 0) return std::nullopt;
    const std::string rest = name.substr(prefix.size());
    const std::size_t randomDot = rest.rfind('.');
    // In "laptop.4242-88123-1a2b3c4d-9e8f7a6b.k3Xw9Q", six characters follow the last dot.
    if (randomDot == std::string::npos || rest.size() - randomDot - 1 != kRandomPart.size()) return std::nullopt;
    const std::size_t ownerDot = rest.rfind('.', randomDot - 1);
    // An owner dot at 0 would leave an empty host, so such a name is refused.
    if (ownerDot == std::string::npos || ownerDot == 0) return std::nullopt;
    CRunOwner owner;
    owner.host = rest.substr(0, ownerDot);
    std::string fields = rest.substr(ownerDot + 1, randomDot - ownerDot - 1);
    std::vector<std::string> parts;
    // Splits on '-' and keeps empty pieces, so "4242" gives one part and the current form gives
    // four.
    for (std::size_t at = 0;;) {
        const std::size_t dash = fields.find('-', at);
        parts.push_back(fields.substr(at, dash == std::string::npos ? std::string::npos : dash - at));
        if (dash == std::string::npos) break;
        at = dash + 1;
    }
    // One part is an older name that ends at the process ID; four parts are the current form.
    // parts[0] always exists, because the loop pushes at least once.
    if (!AllDigits(parts[0]) || (parts.size() != 1 && parts.size() != 4) || (parts.size() == 4 && !AllDigits(parts[1])))
        return std::nullopt;
    owner.pid = std::strtoll(parts[0].c_str(), nullptr, 10);
    if (parts.size() == 4) {
        owner.started = std::strtoll(parts[1].c_str(), nullptr, 10);
        owner.boot = parts[2];
        owner.machine = parts[3];
    }
    return owner;
}

bool IsStale(const std::string& path, const CRunOwner& owner) {
    const sys::FileFacts facts = sys::LinkFactsOf(path);
    // Link facts, so a link is never followed: only a regular file itself can be judged stale.
    if (!facts.regular) return false;
    // ThisRun and Running keep the file.
    switch (StateOf(owner)) {
        case OwnerState::Gone: return true;
        case OwnerState::Unknown: return sys::WallClock() - facts.modified > kForeignFileAge;
        default: return false;
    }
}

}  // namespace

int CreatePrivateFileBeside(const std::string& target, std::string& name) {
    const std::string folder = sys::PathText(sys::FolderOf(target));
    name = sys::PathText(sys::NativePath(folder) /
                         sys::NativePath(PrefixOf(target) + OwnerPart() + "." + std::string(kRandomPart)));
    const int fd = sys::CreateUniqueFile(name);
    if (fd < 0) {
        // errno is taken before the message is built, because building it may change errno.
        const int error = errno;
        throw EInOutError("cannot create a file in " + folder + ": " + std::strerror(error), error);
    }
    return fd;
}

int RemoveStalePrivateFiles(const std::string& target) {
    const std::string prefix = PrefixOf(target);
    const std::string folder = sys::PathText(sys::FolderOf(target));
    int removed = 0;
    for (const std::string& name : sys::FolderEntries(folder)) {
        const std::optional<CRunOwner> owner = OwnerOf(name, prefix);
        const std::string path = sys::PathText(sys::NativePath(folder) / sys::NativePath(name));
        // Only names with this target's prefix and an owner shape are judged, and only removals
        // that succeed are counted.
        if (owner && IsStale(path, *owner) && sys::RemoveFile(path)) ++removed;
    }
    return removed;
}

}  // namespace vantaro

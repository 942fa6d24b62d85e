#include "factory/PrivateFiles.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>

#include "routines/Errors.h"
#include "routines/SystemFiles.h"

namespace vantaro {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRandomPart = "XXXXXX";
constexpr auto kForeignFileAge = std::chrono::hours(24);

std::string PrefixOf(const std::string& target) { return "." + sys::FileNameOf(target) + ".~"; }

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

struct Owner {
    std::string host;
    std::int64_t pid = 0;
};

// The owner named by a private file's name, or none when the name is not of that shape.
std::optional<Owner> OwnerOf(const std::string& name, const std::string& prefix) {
    if (name.rfind(prefix, 0) != 0) return std::nullopt;
    const std::string rest = name.substr(prefix.size());
    const std::size_t randomDot = rest.rfind('.');
    if (randomDot == std::string::npos || rest.size() - randomDot - 1 != kRandomPart.size()) return std::nullopt;
    const std::size_t pidDot = rest.rfind('.', randomDot - 1);
    if (pidDot == std::string::npos || pidDot == 0) return std::nullopt;
    const std::string pid = rest.substr(pidDot + 1, randomDot - pidDot - 1);
    if (!AllDigits(pid) || pid.size() > 9) return std::nullopt;
    return Owner{rest.substr(0, pidDot), std::stoll(pid)};
}

bool IsStale(const fs::directory_entry& entry, const Owner& owner, const std::string& host) {
    std::error_code error;
    if (!entry.is_regular_file(error) || entry.is_symlink(error)) return false;
    if (owner.host == host) return !ProcessRunsHere(owner.pid);
    const auto written = entry.last_write_time(error);
    return !error && fs::file_time_type::clock::now() - written > kForeignFileAge;
}

}  // namespace

std::string ThisHostName() { return sys::HostName(); }

bool ProcessRunsHere(std::int64_t pid) { return sys::ProcessRuns(pid); }

int CreatePrivateFileBeside(const std::string& target, std::string& name) {
    const fs::path folder = sys::FolderOf(target);
    name = sys::PathText(folder / sys::NativePath(PrefixOf(target) + ThisHostName() + "." +
                                                  std::to_string(sys::ProcessId()) + "." + std::string(kRandomPart)));
    const int fd = sys::CreateUniqueFile(name);
    if (fd < 0)
        throw EInOutError("cannot create a file in " + sys::PathText(folder) + ": " + std::strerror(errno));
    return fd;
}

int RemoveStalePrivateFiles(const std::string& target) {
    const std::string prefix = PrefixOf(target);
    const std::string host = ThisHostName();
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(sys::FolderOf(target), error), end; !error && it != end; it.increment(error)) {
        const std::optional<Owner> owner = OwnerOf(sys::PathText(it->path().filename()), prefix);
        if (!owner || !IsStale(*it, *owner, host)) continue;
        std::error_code ignored;
        if (fs::remove(it->path(), ignored)) ++removed;
    }
    return removed;
}

}  // namespace vantaro

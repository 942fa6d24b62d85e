#include "factory/CStoreLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "factory/PrivateFiles.h"
#include "routines/Platform.h"

namespace vantaro {
namespace {

namespace fs = std::filesystem;

std::string UserName() {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (const passwd* entry = ::getpwuid(::getuid())) return entry->pw_name;
    return "someone";
}

std::string OwnerText() {
    char since[40];
    std::snprintf(since, sizeof since, "%.17g", Platform::CurrentClock().Now());
    return "USER=" + UserName() + "\nHOST=" + ThisHostName() + "\nPID=" + std::to_string(::getpid()) +
           "\nSINCE=" + since + "\n";
}

// Makes the lock file exclusively; false when it is there already.
bool Create(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    const std::string text = OwnerText();
    // Not synced: a lock lost with the power would be one left by an ended run anyway.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!written) ::unlink(path.c_str());
    return written;
}

}  // namespace

CStoreLock::~CStoreLock() { Release(); }

std::string CStoreLock::PathFor(const std::string& store) {
    const fs::path path(store);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    return (folder / ("." + path.filename().string() + ".lock")).string();
}

std::optional<CLockOwner> CStoreLock::OwnerOf(const std::string& store) {
    const std::string path = PathFor(store);
    std::error_code error;
    const auto written = fs::last_write_time(path, error);
    if (error) return std::nullopt;
    std::ifstream in(path);
    CLockOwner owner;
    owner.lastSign = std::chrono::file_clock::to_sys(written);
    for (std::string line; std::getline(in, line);) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "USER") owner.user = value;
        if (key == "HOST") owner.host = value;
        if (key == "PID") owner.pid = std::strtoll(value.c_str(), nullptr, 10);
        if (key == "SINCE") owner.since = std::strtod(value.c_str(), nullptr);
    }
    return owner;
}

bool CStoreLock::IsThisRun(const CLockOwner& owner) {
    return owner.host == ThisHostName() && owner.pid == ::getpid();
}

bool CStoreLock::IsStale(const CLockOwner& owner) {
    if (owner.host == ThisHostName()) return !ProcessRunsHere(owner.pid);
    return std::chrono::system_clock::now() - owner.lastSign > kStaleAfter;
}

bool CStoreLock::Take(const std::string& store, bool replaceStale) {
    const std::string path = PathFor(store);
    if (path == path_) return true;
    if (!Create(path)) {
        const std::optional<CLockOwner> owner = OwnerOf(store);
        const bool ours = owner && IsThisRun(*owner);
        if (!ours && !(replaceStale && owner && IsStale(*owner))) return false;
        ::unlink(path.c_str());
        if (!Create(path)) return false;
    }
    Release();
    store_ = store;
    path_ = path;
    return true;
}

void CStoreLock::Release() {
    if (path_.empty()) return;
    // Only a lock that still names this run is removed: one taken over since is another's.
    const std::optional<CLockOwner> owner = OwnerOf(store_);
    if (owner && IsThisRun(*owner)) ::unlink(path_.c_str());
    path_.clear();
    store_.clear();
}

void CStoreLock::Refresh() {
    if (!path_.empty()) ::utimensat(AT_FDCWD, path_.c_str(), nullptr, 0);
}

}  // namespace vantaro

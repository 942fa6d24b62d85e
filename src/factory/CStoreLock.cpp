#include "factory/CStoreLock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "factory/PrivateFiles.h"
#include "routines/Platform.h"
#include "routines/SystemFiles.h"

namespace vantaro {
namespace {

namespace fs = std::filesystem;

std::string OwnerText() {
    char since[40];
    std::snprintf(since, sizeof since, "%.17g", Platform::CurrentClock().Now());
    return "USER=" + sys::UserName() + "\nHOST=" + ThisHostName() + "\nPID=" + std::to_string(sys::ProcessId()) +
           "\nSINCE=" + since + "\n";
}

// Makes the lock file exclusively; false when it is there already.
bool Create(const std::string& path) {
    const int fd = sys::OpenFile(path, sys::OpenFor::Creating);
    if (fd < 0) return false;
    const std::string text = OwnerText();
    // Not synced: a lock lost with the power would be one left by an ended run anyway.
    const bool written = sys::WriteAll(fd, text);
    sys::CloseFile(fd);
    if (!written) sys::RemoveFile(path);
    return written;
}

}  // namespace

CStoreLock::~CStoreLock() { Release(); }

std::string CStoreLock::PathFor(const std::string& store) {
    return sys::HiddenFileBeside(store, ".lock");
}

std::optional<CLockOwner> CStoreLock::OwnerOf(const std::string& store) {
    const std::string path = PathFor(store);
    std::error_code error;
    const auto written = fs::last_write_time(sys::NativePath(path), error);
    if (error) return std::nullopt;
    std::ifstream in(sys::NativePath(path));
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
    return owner.host == ThisHostName() && owner.pid == sys::ProcessId();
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
        sys::RemoveFile(path);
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
    if (owner && IsThisRun(*owner)) sys::RemoveFile(path_);
    path_.clear();
    store_.clear();
}

void CStoreLock::Refresh() {
    std::error_code ignored;
    if (!path_.empty()) fs::last_write_time(sys::NativePath(path_), fs::file_time_type::clock::now(), ignored);
}

}  // namespace vantaro

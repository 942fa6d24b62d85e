#include "factory/CStoreLock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "routines/Platform.h"
#include "routines/SystemFiles.h"

namespace vantaro {
namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

// The lock file's text, a line per value:
//   USER=anna  HOST=laptop  MACHINE=...  BOOT=...  RUN=...  PID=4242  STARTED=...  SINCE=46123.5
//   INTERVAL=30  SIGN=17
std::string OwnerText(double since, std::uint64_t signs) {
    const CRunOwner self = ThisRunOwner();
    char sinceText[40];
    std::snprintf(sinceText, sizeof sinceText, "%.17g", since);
    return "USER=" + sys::UserName() + "\nHOST=" + self.host + "\nMACHINE=" + self.machine + "\nBOOT=" + self.boot +
           "\nRUN=" + self.run + "\nPID=" + std::to_string(self.pid) + "\nSTARTED=" + std::to_string(self.started) +
           "\nSINCE=" + sinceText + "\nINTERVAL=" + std::to_string(CStoreLock::kSignInterval.count()) +
           "\nSIGN=" + std::to_string(signs) + "\n";
}

CLockOwner ParseOwner(const std::string& text) {
    CLockOwner owner;
    owner.text = text;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "USER") owner.user = value;
        if (key == "HOST") owner.run.host = value;
        if (key == "MACHINE") owner.run.machine = value;
        if (key == "BOOT") owner.run.boot = value;
        if (key == "RUN") owner.run.run = value;
        if (key == "PID") owner.run.pid = std::strtoll(value.c_str(), nullptr, 10);
        if (key == "STARTED") owner.run.started = std::strtoll(value.c_str(), nullptr, 10);
        if (key == "SINCE") owner.since = std::strtod(value.c_str(), nullptr);
        if (key == "INTERVAL") owner.intervalSeconds = std::strtoll(value.c_str(), nullptr, 10);
    }
    return owner;
}

bool NamesThisRun(const std::optional<CLockOwner>& owner) {
    return owner && StateOf(owner->run) == OwnerState::ThisRun;
}

// Makes the lock file exclusively; false, errno set, when it is there already or cannot be made.
bool Create(const std::string& path, const std::string& text) {
    const int fd = sys::OpenFile(path, sys::OpenFor::Creating);
    if (fd < 0) return false;
    // Synced, so that a machine that loses its power never leaves an empty lock that names no one.
    const bool written = sys::WriteAll(fd, text) && sys::SyncFile(fd);
    const int error = errno;
    sys::CloseFile(fd);
    if (!written) sys::RemoveFile(path);
    errno = error;
    return written;
}

// Moves the lock judged ended out of the way; true when it was that lock, now gone. A lock that
// turns out to be another (renewed, or made anew since it was judged) is put back.
bool MoveEndedAside(const std::string& path, const CLockOwner& ended) {
    std::string aside = path + ".~ended.XXXXXX";
    const int fd = sys::CreateUniqueFile(aside);
    if (fd < 0) return false;
    sys::CloseFile(fd);
    if (!sys::RenameOver(path, aside)) {
        sys::RemoveFile(aside);
        return false;
    }
    const std::optional<std::string> moved = sys::ReadStart(aside, CStoreLock::kMostRead);
    if (moved && *moved == ended.text) {
        sys::RemoveFile(aside);
        return true;
    }
    sys::RenameNoReplace(aside, path);
    errno = EEXIST;
    return false;
}

}  // namespace

CStoreLock::~CStoreLock() { Release(); }

std::string CStoreLock::PathFor(const std::string& store) { return sys::HiddenFileBeside(store, ".lock"); }

std::optional<CLockOwner> CStoreLock::OwnerOf(const std::string& store) {
    const std::string path = PathFor(store);
    const sys::FileFacts facts = sys::LinkFactsOf(path);
    if (!facts.exists) return std::nullopt;
    CLockOwner owner = ParseOwner(sys::ReadStart(path, kMostRead).value_or(std::string()));
    owner.modified = facts.modified;
    return owner;
}

CLockJudgement CStoreLock::Judge(const std::string& store) {
    CLockJudgement judgement;
    const std::string path = PathFor(store);
    judgement.owner = OwnerOf(store);
    if (!judgement.owner) {
        sightings_.erase(path);
        return judgement;
    }
    const CLockOwner& owner = *judgement.owner;
    switch (StateOf(owner.run)) {
        case OwnerState::ThisRun: judgement.state = LockState::ThisRun; return judgement;
        case OwnerState::Running: judgement.state = LockState::InUse; return judgement;
        case OwnerState::Gone:
            judgement.state = LockState::Ended;
            judgement.certain = true;
            return judgement;
        case OwnerState::Unknown: break;
    }
    // Another machine's lock: ended once it has shown no sign of life for two of its intervals.
    const std::int64_t now = sys::SteadyClock();
    Sighting& seen = sightings_[path];
    if (seen.since == 0 || seen.text != owner.text || seen.modified != owner.modified) seen = {owner.text, owner.modified, now};
    const std::int64_t interval = owner.intervalSeconds > 0 ? owner.intervalSeconds : 60;
    judgement.state = now - seen.since >= 2 * interval * kNanosecondsPerSecond ? LockState::Ended : LockState::InUse;
    return judgement;
}

bool CStoreLock::Take(const std::string& store, const std::optional<CLockOwner>& ended) {
    const std::string path = PathFor(store);
    if (path == path_ && !lost_) return true;
    const double since = Platform::CurrentClock().Now();
    const std::string text = OwnerText(since, 0);
    if (!Create(path, text)) {
        if (errno != EEXIST || !ended || !MoveEndedAside(path, *ended) || !Create(path, text)) return false;
    }
    Release();
    store_ = store;
    path_ = path;
    since_ = since;
    signs_ = 0;
    lost_ = false;
    sightings_.erase(path);
    return true;
}

void CStoreLock::Release() {
    if (path_.empty()) return;
    // Only a lock that still names this run is removed: one taken over since is another's.
    if (NamesThisRun(OwnerOf(store_))) sys::RemoveFile(path_);
    path_.clear();
    store_.clear();
    lost_ = false;
}

bool CStoreLock::Refresh() {
    if (path_.empty()) return true;
    if (lost_) return false;
    const std::optional<CLockOwner> owner = OwnerOf(store_);
    if (!NamesThisRun(owner)) {
        lost_ = true;
        return false;
    }
    const int fd = sys::OpenFile(path_, sys::OpenFor::Updating);
    if (fd < 0) return true;  // a sign missed is no lock lost
    const std::string text = OwnerText(since_, ++signs_);
    if (sys::WriteAll(fd, text)) sys::TruncateFile(fd, text.size());
    sys::CloseFile(fd);
    return true;
}

}  // namespace vantaro

/*
 * Sends every sys call to the environment in use and builds a few path and I/O helpers on top of
 * those calls. Installed holds a pointer that ScopedEnvironment sets for its lifetime and restores
 * when it ends. CurrentEnvironment falls back to the system's environment while that pointer is
 * null. Every wrapper looks the environment up on each call, so one a test installs also serves
 * WriteAll, ReadStart, ProcessId and the rest.
 */
#include "routines/SystemFiles.h"

#include <algorithm>
#include <cerrno>

namespace vantaro::sys {
namespace {

// A function-local static exists from its first use, so it is ready even when called during
// another static's construction. It is returned by reference so ScopedEnvironment can assign it.
Environment*& Installed() {
    static Environment* installed = nullptr;
    return installed;
}

}  // namespace

Environment& CurrentEnvironment() {
    Environment* installed = Installed();
    return installed ? *installed : SystemEnvironment();
}

// Saves the environment already installed, so scopes nest as long as they end in reverse order.
// The pointer is process-wide, so every thread sees the installed environment.
ScopedEnvironment::ScopedEnvironment(Environment& environment) : previous_(Installed()) {
    Installed() = &environment;
}

ScopedEnvironment::~ScopedEnvironment() { Installed() = previous_; }

int OpenFile(const std::string& path, OpenFor how) { return CurrentEnvironment().OpenFile(path, how); }
int CreateUniqueFile(std::string& name, std::size_t suffixLength) {
    return CurrentEnvironment().CreateUniqueFile(name, suffixLength);
}
std::string CreateUniqueFolder(std::string name) { return CurrentEnvironment().CreateUniqueFolder(std::move(name)); }
bool CreateFolders(const std::string& path) { return CurrentEnvironment().CreateFolders(path); }
long long WriteSome(int fd, const char* data, std::size_t size) { return CurrentEnvironment().WriteSome(fd, data, size); }
long long ReadSome(int fd, char* data, std::size_t size) { return CurrentEnvironment().ReadSome(fd, data, size); }
bool SeekFile(int fd, std::uint64_t offset) { return CurrentEnvironment().SeekFile(fd, offset); }
bool TruncateFile(int fd, std::uint64_t size) { return CurrentEnvironment().TruncateFile(fd, size); }
bool SyncFile(int fd) { return CurrentEnvironment().SyncFile(fd); }
bool CloseFile(int fd) { return CurrentEnvironment().CloseFile(fd); }
// Syncs the file's folder, not the file itself. For a bare name that folder is ".".
bool SyncFolderOf(const std::string& file) { return CurrentEnvironment().SyncFolder(PathText(FolderOf(file))); }
bool SetFileMode(int fd, unsigned mode) { return CurrentEnvironment().SetFileMode(fd, mode); }
unsigned NewFileMode() { return CurrentEnvironment().NewFileMode(); }
bool RenameOver(const std::string& from, const std::string& to) { return CurrentEnvironment().Rename(from, to, true); }
bool RenameNoReplace(const std::string& from, const std::string& to) {
    return CurrentEnvironment().Rename(from, to, false);
}
bool RemoveFile(const std::string& path) { return CurrentEnvironment().RemoveFile(path); }
FileFacts FactsOf(const std::string& path) { return CurrentEnvironment().FactsOf(path); }
FileFacts LinkFactsOf(const std::string& path) { return CurrentEnvironment().LinkFactsOf(path); }
FileFacts FactsOfOpen(int fd) { return CurrentEnvironment().FactsOfOpen(fd); }
bool SetModified(const std::string& path, std::int64_t nanoseconds) {
    return CurrentEnvironment().SetModified(path, nanoseconds);
}
std::vector<std::string> FolderEntries(const std::string& folder) { return CurrentEnvironment().FolderEntries(folder); }
std::optional<std::string> ResolvedPath(const std::string& path) { return CurrentEnvironment().ResolvedPath(path); }
std::optional<std::uint64_t> FreeSpaceIn(const std::string& folder) { return CurrentEnvironment().FreeSpaceIn(folder); }
std::string CurrentFolder() { return CurrentEnvironment().CurrentFolder(); }
std::int64_t WallClock() { return CurrentEnvironment().WallClock(); }
std::int64_t SteadyClock() { return CurrentEnvironment().SteadyClock(); }
const RunIdentity& ThisRun() { return CurrentEnvironment().ThisRun(); }
// Each of these reads the identity that the environment's ThisRun keeps.
std::int64_t ProcessId() { return ThisRun().pid; }
std::string HostName() { return ThisRun().host; }
std::string UserName() { return ThisRun().user; }

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const long long wrote = WriteSome(fd, data.data(), data.size());
        // On EINTR the same bytes are tried again.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = ENOSPC;
            return false;
        }
        // A short write trims what was written and loops. For example, 10 bytes with a first write
        // of 4 leave 6 for the next call.
        data.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

std::optional<std::string> ReadStart(const std::string& path, std::size_t limit) {
    const int fd = OpenFile(path, OpenFor::Reading);
    if (fd < 0) return std::nullopt;
    const FileFacts facts = FactsOfOpen(fd);
    // Refused with EINVAL because only a regular file's size says how much there is to read.
    if (!facts.regular) {
        CloseFile(fd);
        errno = EINVAL;
        return std::nullopt;
    }
    // The buffer is sized from the file's size at open, capped at limit: a size of 100 with a
    // limit of 64 gives 64.
    std::string text(static_cast<std::size_t>(std::min<std::uint64_t>(facts.size, limit)), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const long long got = ReadSome(fd, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Keeps the read's errno, since CloseFile may change it.
            const int error = errno;
            CloseFile(fd);
            errno = error;
            return std::nullopt;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    CloseFile(fd);
    // A file that shrank since it was measured ends early at got == 0 and is cut to what was read.
    text.resize(done);
    return text;
}

std::filesystem::path FolderOf(const std::string& file) {
    const std::filesystem::path path = NativePath(file);
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

std::string FileNameOf(const std::string& file) { return PathText(NativePath(file).filename()); }

// Equal text answers true without touching the disk, even for a name that does not exist.
bool SameFile(const std::string& a, const std::string& b) { return a == b || CurrentEnvironment().SameFile(a, b); }

std::string HiddenFileBeside(const std::string& file, const std::string& suffix) {
    // The folder and the hidden name are joined with the native separator, so "docs/Year 7.ods"
    // gives "docs\.Year 7.ods.lock" on Windows.
    return PathText(FolderOf(file) / NativePath("." + FileNameOf(file) + suffix));
}

}  // namespace vantaro::sys

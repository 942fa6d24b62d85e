/*
 * Implements the system routines for POSIX systems, each as a thin wrapper over the matching
 * system call. Callers get -1, false, an empty string or a default FileFacts on failure, with
 * errno left as the call set it. FactsFrom is the one translation from struct stat into FileFacts,
 * shared by FactsOf and FactsOfOpen. Paths stay as bytes, so NativePath and PathText convert
 * nothing.
 */
#include "routines/SystemFiles.h"

#ifndef _WIN32

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <filesystem>

namespace vantaro::sys {
namespace {

// Mode keeps the permission, set-id and sticky bits. The file is read-only only when no write bit
// is set for anyone: 0444 gives true, 0644 false. Modified is nanoseconds since the epoch, so
// tv_sec 2 and tv_nsec 5 give 2000000005.
FileFacts FactsFrom(const struct stat& status) {
    FileFacts facts;
    facts.exists = true;
    facts.directory = S_ISDIR(status.st_mode);
    facts.regular = S_ISREG(status.st_mode);
    facts.mode = status.st_mode & 07777;
    facts.readOnly = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    facts.size = static_cast<std::uint64_t>(status.st_size);
    facts.modified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return facts;
}

}  // namespace

std::filesystem::path NativePath(const std::string& path) { return path; }
std::string PathText(const std::filesystem::path& path) { return path.string(); }

int OpenFile(const std::string& path, OpenFor how) {
    switch (how) {
        case OpenFor::Reading: {
            // O_NONBLOCK keeps the open of a FIFO without a writer from waiting. The flag is then
            // cleared for regular files only, so pipes and devices stay non-blocking.
            const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            struct stat status {};
            if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        case OpenFor::Rewriting:
            // O_NOFOLLOW makes the open fail when the last component is a symbolic link. The 0600
            // mode applies only when the file is created, and the umask still narrows it.
            return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
        case OpenFor::Creating:
            // O_EXCL makes this fail with EEXIST when anything already has the name.
            return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    }
    return -1;
}

// The name must end in six X's followed by suffixLength characters. They are replaced in place, so
// on success `name` holds the created file's name.
int CreateUniqueFile(std::string& name, std::size_t suffixLength) {
    return ::mkostemps(name.data(), static_cast<int>(suffixLength), O_CLOEXEC);
}

std::string CreateUniqueFolder(std::string name) { return ::mkdtemp(name.data()) ? name : std::string(); }

// These may move fewer bytes than asked for, and return -1 on error.
long long WriteSome(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
long long ReadSome(int fd, char* data, std::size_t size) { return ::read(fd, data, size); }
bool CloseFile(int fd) { return ::close(fd) == 0; }
std::FILE* StreamOf(int fd, const char* mode) { return ::fdopen(fd, mode); }
std::FILE* OpenStream(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }
bool SyncFile(int fd) { return ::fsync(fd) == 0; }

// Syncing the folder makes a rename or creation in it last. A folder that cannot be opened is
// skipped without a report.
void SyncFolderOf(const std::string& file) {
    const int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool SetFileMode(int fd, unsigned mode) { return ::fchmod(fd, static_cast<mode_t>(mode)) == 0; }

unsigned NewFileMode() {
    // Read where the system shows it, so the mask never has to be changed (and put back) while
    // other threads may create files.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Only the line starting "Umask:" is used, and the text after its six-character label is
        // read as octal. "Umask:\t0022" gives 0666 & ~022 = 0644.
        if (line.rfind("Umask:", 0) != 0) continue;
        try {
            return 0666 & ~static_cast<unsigned>(std::stoul(line.substr(6), nullptr, 8));
        } catch (const std::exception&) {
            break;
        }
    }
    // Used when /proc is unreadable or lacks the line: the mask is read by setting it and putting
    // it back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool RenameOver(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }
bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

FileFacts FactsOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? FactsFrom(status) : FileFacts{};
}

FileFacts FactsOfOpen(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 ? FactsFrom(status) : FileFacts{};
}

std::optional<std::uint64_t> FreeSpaceIn(const std::string& folder) {
    struct statvfs status {};
    if (::statvfs(folder.c_str(), &status) != 0) return std::nullopt;
    // Blocks free to unprivileged users, times the fragment size.
    return static_cast<std::uint64_t>(status.f_bavail) * status.f_frsize;
}

// Exceeding a quota counts as a full disk too.
bool IsDiskFull(int error) { return error == ENOSPC || error == EDQUOT; }

std::int64_t ProcessId() { return ::getpid(); }

std::string HostName() {
    char name[256] = {};
    // One byte less than the buffer is passed, so the zeroed last byte always ends the string even
    // when the name is cut.
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "host";
    return name;
}

std::string UserName() {
    // $USER is preferred over the account of the real user id.
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (const passwd* entry = ::getpwuid(::getuid())) return entry->pw_name;
    return "someone";
}

bool ProcessRuns(std::int64_t pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    if (pid == ::getpid()) return true;
    // Signal 0 only probes. Only ESRCH means gone, so EPERM for another user's process counts as
    // running.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
    // A process that has ended but whose parent has not yet reaped it is no owner any more.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // When /proc gives no entry, the process is assumed to run.
    if (!std::getline(stat, line)) return true;
    // The command name in parentheses may hold ')' or spaces, so the last ')' is used, and the
    // state is two characters after it: "7 (a) b) Z 1" gives 'Z'. A line too short reads as 'R',
    // running.
    const std::size_t nameEnd = line.rfind(')');
    const char state = nameEnd != std::string::npos && nameEnd + 2 < line.size() ? line[nameEnd + 2] : 'R';
    return state != 'Z' && state != 'X';
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

void UseBinaryStandardStreams() {}

// localtime_r fills the caller's struct. On failure the zero-initialised tm is returned.
std::tm LocalTime(std::time_t time) {
    std::tm local{};
    ::localtime_r(&time, &local);
    return local;
}

}  // namespace vantaro::sys

#endif

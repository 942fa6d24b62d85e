/*
 * Implements the Environment on POSIX systems directly over system calls, together with the sys
 * helpers for paths, error codes, arguments and local time. PosixEnvironment holds no state but
 * the run identity, read on the first ThisRun from the host name, machine and boot ID files, a
 * random run ID, the process ID and its start time. That start time and the process state are both
 * parsed out of /proc/<pid>/stat by ProcessStatFields, which lets ProcessRuns tell a live owner
 * from an ended one or one under a reused ID. SystemEnvironment hands out the single instance.
 */
#include "routines/SystemFiles.h"

#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>

namespace vantaro::sys {
namespace {

FileFacts FactsFrom(const struct stat& status) {
    FileFacts facts;
    facts.exists = true;
    facts.directory = S_ISDIR(status.st_mode);
    facts.regular = S_ISREG(status.st_mode);
    facts.link = S_ISLNK(status.st_mode);
    // Keeps the permission, set-ID and sticky bits; the file type goes to the flags above.
    facts.mode = status.st_mode & 07777;
    // Judged from the mode alone: read-only only when no one at all has a write bit, whoever owns
    // the file.
    facts.readOnly = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    facts.size = static_cast<std::uint64_t>(status.st_size);
    facts.modified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return facts;
}

// Empty when the file is missing or unreadable, since getline on a failed stream leaves the line
// empty.
std::string FirstLineOf(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// The fields of /proc/<pid>/stat after the process's name, which may itself hold blanks and
// brackets; empty when the system does not tell.
std::vector<std::string> ProcessStatFields(std::int64_t pid) {
    const std::string line = FirstLineOf(("/proc/" + std::to_string(pid) + "/stat").c_str());
    // The name is in brackets and may itself hold ')', so the last one ends it; a line without
    // any, as for no such process, gives no fields.
    const std::size_t nameEnd = line.rfind(')');
    std::vector<std::string> fields;
    if (nameEnd == std::string::npos) return fields;
    // Steps over the ')' and the blank after it, so fields[0] is the one-letter state.
    std::size_t at = nameEnd + 2;
    while (at < line.size()) {
        const std::size_t blank = line.find(' ', at);
        fields.push_back(line.substr(at, blank == std::string::npos ? std::string::npos : blank - at));
        if (blank == std::string::npos) break;
        at = blank + 1;
    }
    return fields;
}

// The field "starttime" (clock ticks after the boot), the 22nd of the line, the 20th after the name.
std::int64_t ProcessStart(std::int64_t pid) {
    const std::vector<std::string> fields = ProcessStatFields(pid);
    // fields[0] is the line's third field, so fields[19] is its 22nd; a short or unreadable line
    // gives 0, meaning not known.
    return fields.size() > 19 ? std::strtoll(fields[19].c_str(), nullptr, 10) : 0;
}

std::string RandomRunID() {
    std::random_device device;
    std::string id;
    static constexpr char kDigits[] = "0123456789abcdef";
    // Sixteen hex digits, each from a fresh draw of the device.
    for (int i = 0; i < 16; ++i) id += kDigits[device() % 16];
    return id;
}

RunIdentity ReadIdentity() {
    RunIdentity identity;
    char name[256] = {};
    // One byte is held back, so the zeroed buffer still ends in a zero if gethostname truncates;
    // an empty or failed name becomes "host".
    identity.host = ::gethostname(name, sizeof name - 1) == 0 && name[0] != '\0' ? name : "host";
    identity.machine = FirstLineOf("/etc/machine-id");
    // Tried only when /etc/machine-id gives nothing; both may be missing, leaving the ID empty.
    if (identity.machine.empty()) identity.machine = FirstLineOf("/var/lib/dbus/machine-id");
    identity.boot = FirstLineOf("/proc/sys/kernel/random/boot_id");
    identity.run = RandomRunID();
    identity.pid = ::getpid();
    identity.started = ProcessStart(identity.pid);
    // USER first, then the password entry of the real user ID, then a fixed name, so user is never
    // empty.
    if (const char* user = std::getenv("USER"); user && *user)
        identity.user = user;
    else if (const passwd* entry = ::getpwuid(::getuid()))
        identity.user = entry->pw_name;
    else
        identity.user = "someone";
    return identity;
}

class PosixEnvironment final : public Environment {
public:
    int OpenFile(const std::string& path, OpenFor how) override {
        switch (how) {
            case OpenFor::Reading: {
                // O_NONBLOCK keeps the open from waiting on a pipe with no writer; a regular file
                // has the flag cleared so reads wait normally, while a pipe or device keeps it for
                // the caller to refuse.
                const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                struct stat status {};
                if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
                    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
                return fd;
            }
            case OpenFor::Rewriting:
                // Mode 0600 applies only when the file is created; an existing file is emptied but
                // keeps its permissions. O_NOFOLLOW makes a final symbolic link fail instead of
                // being followed.
                return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
            case OpenFor::Creating:
                // O_EXCL fails with EEXIST when any entry has the name, a dangling link included.
                return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
            case OpenFor::Updating: {
                // Without O_CREAT a missing file fails; non-blocking only for the open itself, as
                // for Reading.
                const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
                struct stat status {};
                if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
                    ::close(fd);
                    // Anything but a regular file, or a failed fstat, is closed and reported as
                    // EINVAL.
                    errno = EINVAL;
                    return -1;
                }
                if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
                return fd;
            }
        }
        return -1;
    }

    int CreateUniqueFile(std::string& name, std::size_t suffixLength) override {
        // The string's buffer is edited in place, so the caller's name ends up holding the created
        // file's name.
        return ::mkostemps(name.data(), static_cast<int>(suffixLength), O_CLOEXEC);
    }

    // mkdtemp needs the six X's at the very end of the name; on failure the answer is the empty
    // string.
    std::string CreateUniqueFolder(std::string name) override { return ::mkdtemp(name.data()) ? name : std::string(); }

    bool CreateFolders(const std::string& path) override {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        // Also true when an error came but the path is a directory by now; an existing file of
        // that name still fails.
        return !error || std::filesystem::is_directory(path, error);
    }

    long long WriteSome(int fd, const char* data, std::size_t size) override { return ::write(fd, data, size); }
    long long ReadSome(int fd, char* data, std::size_t size) override { return ::read(fd, data, size); }
    bool SeekFile(int fd, std::uint64_t offset) override {
        // An offset beyond off_t's range is refused before the cast could turn it negative.
        return offset <= static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) &&
               ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0;
    }
    bool TruncateFile(int fd, std::uint64_t size) override {
        return size <= static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) &&
               ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    }
    bool SyncFile(int fd) override { return ::fsync(fd) == 0; }
    bool CloseFile(int fd) override { return ::close(fd) == 0; }
    bool SetFileMode(int fd, unsigned mode) override { return ::fchmod(fd, static_cast<mode_t>(mode)) == 0; }

    unsigned NewFileMode() override {
        // Read where the system shows it, so the mask never has to be changed (and put back) while
        // other threads may create files.
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("Umask:", 0) != 0) continue;
            try {
                // Example: "Umask:\t0022" parses as octal 022, giving 0666 & ~022 = 0644.
                return 0666 & ~static_cast<unsigned>(std::stoul(line.substr(6), nullptr, 8));
            } catch (const std::exception&) {
                break;
            }
        }
        // Where /proc gives no mask, umask can only be read by setting it, so it is set to 0 and
        // at once put back.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }

    bool SyncFolder(const std::string& folder) override {
        // A folder is opened read-only just for fsync, which makes its entries durable.
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool synced = ::fsync(fd) == 0;
        ::close(fd);
        return synced;
    }

    bool Rename(const std::string& from, const std::string& to, bool replace) override {
        // rename replaces any target silently and in one step.
        if (replace) return ::rename(from.c_str(), to.c_str()) == 0;
#ifdef RENAME_NOREPLACE
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
        // EINVAL or ENOSYS means the kernel or file system lacks the call, so the code falls
        // through; any other error, EEXIST included, is the answer.
        if (errno != EINVAL && errno != ENOSYS) return false;
#endif
        // A file system without the call: a second name made exclusively, then the first removed.
        if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
        if (errno == EEXIST) return false;
        struct stat status {};
        // When link fails for another reason, lstat checks the target, a dangling link included,
        // before a plain rename.
        if (::lstat(to.c_str(), &status) == 0) {
            errno = EEXIST;
            return false;
        }
        return ::rename(from.c_str(), to.c_str()) == 0;
    }

    bool RemoveFile(const std::string& path) override { return ::unlink(path.c_str()) == 0; }

    FileFacts FactsOf(const std::string& path) override {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? FactsFrom(status) : FileFacts{};
    }

    FileFacts LinkFactsOf(const std::string& path) override {
        struct stat status {};
        return ::lstat(path.c_str(), &status) == 0 ? FactsFrom(status) : FileFacts{};
    }

    FileFacts FactsOfOpen(int fd) override {
        struct stat status {};
        return ::fstat(fd, &status) == 0 ? FactsFrom(status) : FileFacts{};
    }

    bool SetModified(const std::string& path, std::int64_t nanoseconds) override {
        // UTIME_OMIT leaves the access time alone. Example: 1500000000 ns splits into 1 s and
        // 500000000 ns.
        const struct timespec times[2] = {{0, UTIME_OMIT},
                                          {static_cast<time_t>(nanoseconds / 1'000'000'000),
                                           static_cast<long>(nanoseconds % 1'000'000'000)}};
        // Flags 0 follow a final link, so the time of the file it reaches is changed.
        return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
    }

    std::vector<std::string> FolderEntries(const std::string& folder) override {
        std::vector<std::string> names;
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) return names;
        // Names come in the directory's own order, unsorted.
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
        return names;
    }

    std::optional<std::string> ResolvedPath(const std::string& path) override {
        // A null buffer lets realpath allocate one, which is freed after the copy; a missing file
        // or a link that leads nowhere gives none.
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved) return std::nullopt;
        std::string text = resolved;
        std::free(resolved);
        return text;
    }

    bool SameFile(const std::string& a, const std::string& b) override {
        struct stat first {}, second {};
        // Same device and inode means the same file whatever the names or links; false when either
        // name reaches nothing.
        return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
               first.st_ino == second.st_ino;
    }

    std::optional<std::uint64_t> FreeSpaceIn(const std::string& folder) override {
        struct statvfs status {};
        if (::statvfs(folder.c_str(), &status) != 0) return std::nullopt;
        // f_bavail counts the blocks free to ordinary users, in units of f_frsize. Example: 1000
        // blocks of 4096 bytes give 4096000.
        return static_cast<std::uint64_t>(status.f_bavail) * status.f_frsize;
    }

    std::string CurrentFolder() override {
        char* folder = ::getcwd(nullptr, 0);
        // A current folder that cannot be named gives "." rather than a failure.
        if (!folder) return ".";
        std::string text = folder;
        std::free(folder);
        return text;
    }

    std::int64_t WallClock() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    std::int64_t SteadyClock() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    const RunIdentity& ThisRun() override {
        // Read once; a process that forks is no second run of the program.
        static const RunIdentity identity = ReadIdentity();
        return identity;
    }

    bool ProcessRuns(std::int64_t pid, std::int64_t started) override {
        // Zero and negative IDs would make kill address process groups, and larger ones do not fit
        // pid_t.
        if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
        // The caller's own process runs, whatever start is given.
        if (pid == ::getpid()) return true;
        // Signal 0 only probes; EPERM means the process exists under another user, so only ESRCH
        // counts as gone.
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
        // A process that has ended but whose parent has not yet reaped it is no owner any more, and
        // one that started at another time is another process under a reused ID.
        const std::vector<std::string> fields = ProcessStatFields(pid);
        // Without /proc the process is taken as running, since kill did not report it gone.
        if (fields.empty()) return true;
        // Z is a zombie awaiting its parent, X a dead process.
        if (fields[0] == "Z" || fields[0] == "X") return false;
        // A start of 0 or a short line cannot be compared and counts as running. Example: an owner
        // recorded with start 1234 whose ID now shows starttime 5678 returns false.
        return started == 0 || fields.size() <= 19 || std::strtoll(fields[19].c_str(), nullptr, 10) == started;
    }
};

}  // namespace

Environment& SystemEnvironment() {
    static PosixEnvironment environment;
    return environment;
}

// Paths are used as the string's bytes stand, with no conversion either way.
std::filesystem::path NativePath(const std::string& path) { return path; }
std::string PathText(const std::filesystem::path& path) { return path.string(); }

// EDQUOT, a user's quota reached, counts as a full disk too.
bool IsDiskFull(int error) { return error == ENOSPC || error == EDQUOT; }
// EROFS, a read-only file system, counts as refused permission.
bool IsPermissionRefused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

// POSIX streams have no text mode, so there is nothing to switch.
void UseBinaryStandardStreams() {}

// With SIGXFSZ ignored, a write past the file-size limit fails with EFBIG instead of ending the
// process.
void KeepRunningPastFileSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

// localtime_r fills the caller's tm, so threads share no static result as with localtime.
std::tm LocalTime(std::time_t time) {
    std::tm local{};
    ::localtime_r(&time, &local);
    return local;
}

}  // namespace vantaro::sys

#endif

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The one seam between the core and the machine: every file effect, the time, this run's identity
// and whether a process runs. The program uses the system's environment (POSIX or Windows); tests
// install one that keeps files in memory and breaks them on purpose (short writes, a full disk, a
// failed sync, a crash that drops what was not synced, another host, a skewed clock).
//
// Files are small integer descriptors; a failed call answers -1 or false and leaves the reason in
// errno, as the system calls do.
namespace vantaro::sys {

enum class OpenFor {
    Reading,    // an existing file; a pipe or device opens without waiting and is refused by the caller
    Rewriting,  // created or emptied, for the owner only, never through a link
    Creating,   // created only when not there yet, never through a link
    Updating,   // an existing ordinary file, for writing in place, never through a link
};

struct FileFacts {
    bool exists = false;
    bool directory = false;
    bool regular = false;
    bool link = false;  // only when asked about the name itself (LinkFactsOf)
    bool readOnly = false;
    unsigned mode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since 1970
};

// Who this run is, as locks, journals and private files name it. The boot changes at every start
// of the machine, the run at every start of the program; a process is known by its ID and the time
// it started, since IDs are handed out again.
struct RunIdentity {
    std::string host;
    std::string machine;  // the installation's own ID, where the system keeps one
    std::string boot;
    std::string run;
    std::int64_t pid = 0;
    std::int64_t started = 0;  // the process's start, in the system's own measure (0: not known)
    std::string user;
};

class Environment {
public:
    virtual ~Environment() = default;

    virtual int OpenFile(const std::string& path, OpenFor how) = 0;
    // A new file (or folder) of a unique name: the six X's before the last suffixLength characters
    // of the name are replaced. The name is updated; -1 (empty) when none could be made.
    virtual int CreateUniqueFile(std::string& name, std::size_t suffixLength) = 0;
    virtual std::string CreateUniqueFolder(std::string name) = 0;
    // The folder and every folder above it that is missing.
    virtual bool CreateFolders(const std::string& path) = 0;
    virtual long long WriteSome(int fd, const char* data, std::size_t size) = 0;
    virtual long long ReadSome(int fd, char* data, std::size_t size) = 0;
    // Where the next read or write of the file starts.
    virtual bool SeekFile(int fd, std::uint64_t offset) = 0;
    // Cuts the file to the size (or lengthens it with zeros).
    virtual bool TruncateFile(int fd, std::uint64_t size) = 0;
    // The file's data and size on the disk, not just handed to the system.
    virtual bool SyncFile(int fd) = 0;
    virtual bool CloseFile(int fd) = 0;
    virtual bool SetFileMode(int fd, unsigned mode) = 0;
    // The permission bits a new file gets (the user's mask applied).
    virtual unsigned NewFileMode() = 0;
    // The folder's entries on the disk (a rename or a new file in it made durable).
    virtual bool SyncFolder(const std::string& folder) = 0;
    // Renames; replacing a file of the new name in one step, or failing with EEXIST when not asked to.
    virtual bool Rename(const std::string& from, const std::string& to, bool replace) = 0;
    virtual bool RemoveFile(const std::string& path) = 0;
    // Facts of the file a name reaches (links followed), of the name itself, and of an open file.
    virtual FileFacts FactsOf(const std::string& path) = 0;
    virtual FileFacts LinkFactsOf(const std::string& path) = 0;
    virtual FileFacts FactsOfOpen(int fd) = 0;
    virtual bool SetModified(const std::string& path, std::int64_t nanoseconds) = 0;
    // The names in a folder (not "." or ".."); empty when it cannot be read.
    virtual std::vector<std::string> FolderEntries(const std::string& folder) = 0;
    // The file a name reaches, links followed to their end; none when a link leads nowhere.
    virtual std::optional<std::string> ResolvedPath(const std::string& path) = 0;
    virtual bool SameFile(const std::string& a, const std::string& b) = 0;
    // The bytes a user may still write in the folder's file system, or none when it cannot be told.
    virtual std::optional<std::uint64_t> FreeSpaceIn(const std::string& folder) = 0;
    virtual std::string CurrentFolder() = 0;

    // The machine's clock: nanoseconds since 1970. It may be wrong, and differ between machines.
    virtual std::int64_t WallClock() = 0;
    // Nanoseconds since some moment of this run; never goes back.
    virtual std::int64_t SteadyClock() = 0;

    virtual const RunIdentity& ThisRun() = 0;
    // Whether the process of this machine and boot runs: its ID, and when known its start.
    virtual bool ProcessRuns(std::int64_t pid, std::int64_t started) = 0;
};

// The environment in use: the system's, unless a test installed another.
Environment& CurrentEnvironment();
// The system's own environment, which another may pass calls on to.
Environment& SystemEnvironment();

// Installs an environment for the lifetime of a scope and puts the previous one back.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(Environment& environment);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    Environment* previous_;
};

}  // namespace vantaro::sys

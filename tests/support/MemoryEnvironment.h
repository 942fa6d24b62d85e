#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "routines/Environment.h"

namespace vantaro::test {

// Every call of the environment that touches a file, in the order they come.
enum class IoKind { Open, Create, Write, Read, Seek, Truncate, Sync, SyncFolder, Close, Rename, Remove, Mode, Stamp };

struct IoPoint {
    IoKind kind;
    std::string path;      // the file named, or the one an open file was opened as
    std::uint64_t serial;  // counts from 1 over the environment's life
};

// What a fault does to the call at a point: fail with the error, or (a write) write only so
// many bytes of it and report them, the next write failing with the error.
struct IoFault {
    int error = 0;
    std::optional<std::size_t> writeOnly;
};

// What survives a crash: each file's name as its folder was last synced, with its data as the
// file was last synced.
struct DiskImage {
    std::map<std::string, std::shared_ptr<const std::string>> files;
    std::set<std::string> folders;
};

// A machine of the tests' own: files kept in memory with what is on the disk told apart from what
// was only handed to the system (as an operating system's cache does), faults on demand at every
// call, crashes that keep only what was synced, runs of other machines and other boots, and
// clocks that tests set. Paths are absolute ("/school/Year.ods"); "/" exists.
class MemoryEnvironment final : public sys::Environment {
public:
    MemoryEnvironment();

    // The machine's contents, for tests to set up and look at (no I/O points).
    void MakeFolder(const std::string& path);
    void PutFile(const std::string& path, const std::string& bytes);
    std::optional<std::string> FileBytes(const std::string& path) const;
    std::vector<std::string> Names(const std::string& folder) const;

    // Called at every I/O point, before the call acts: a fault hook may fail it; an observer sees it.
    std::function<std::optional<IoFault>(const IoPoint&)> fault;
    std::function<void(const IoPoint&)> observer;
    std::uint64_t Points() const { return serial_; }
    // The bytes the disk holds at most: writes past it write what fits, then fail with ENOSPC.
    std::optional<std::uint64_t> capacity;

    // The disk as a crash now would leave it; and a machine started again from such a disk, as
    // a new run of the program under a new boot (no process of before runs).
    DiskImage Durable() const;
    void StartAfterCrash(const DiskImage& disk);

    // Who this run is; processes of this machine that run besides it (ID and start).
    sys::RunIdentity run;
    std::map<std::int64_t, std::int64_t> liveProcesses;
    // A new run of the program on the same machine and boot, its predecessor's process gone.
    void NewRun();
    std::int64_t wallClock = 1'900'000'000LL * 1'000'000'000;  // nanoseconds since 1970
    std::int64_t steadyClock = 1'000'000'000;

    int OpenFile(const std::string& path, sys::OpenFor how) override;
    int CreateUniqueFile(std::string& name, std::size_t suffixLength) override;
    std::string CreateUniqueFolder(std::string name) override;
    bool CreateFolders(const std::string& path) override;
    long long WriteSome(int fd, const char* data, std::size_t size) override;
    long long ReadSome(int fd, char* data, std::size_t size) override;
    bool SeekFile(int fd, std::uint64_t offset) override;
    bool TruncateFile(int fd, std::uint64_t size) override;
    bool SyncFile(int fd) override;
    bool CloseFile(int fd) override;
    bool SetFileMode(int fd, unsigned mode) override;
    unsigned NewFileMode() override { return 0644; }
    bool SyncFolder(const std::string& folder) override;
    bool Rename(const std::string& from, const std::string& to, bool replace) override;
    bool RemoveFile(const std::string& path) override;
    sys::FileFacts FactsOf(const std::string& path) override;
    sys::FileFacts LinkFactsOf(const std::string& path) override { return FactsOf(path); }
    sys::FileFacts FactsOfOpen(int fd) override;
    bool SetModified(const std::string& path, std::int64_t nanoseconds) override;
    std::vector<std::string> FolderEntries(const std::string& folder) override;
    std::optional<std::string> ResolvedPath(const std::string& path) override;
    bool SameFile(const std::string& a, const std::string& b) override;
    std::optional<std::uint64_t> FreeSpaceIn(const std::string& folder) override;
    std::string CurrentFolder() override { return "/"; }
    std::int64_t WallClock() override { return wallClock; }
    std::int64_t SteadyClock() override { return steadyClock; }
    const sys::RunIdentity& ThisRun() override { return run; }
    bool ProcessRuns(std::int64_t pid, std::int64_t started) override;

private:
    struct Inode {
        std::string data;
        std::shared_ptr<const std::string> synced;  // none: nothing of it reached the disk
        unsigned mode = 0644;
        std::int64_t modified = 0;
    };
    struct Open {
        std::string path;  // as opened
        std::shared_ptr<Inode> inode;
        std::uint64_t position = 0;
        bool writing = false;
    };

    // Counts the point and asks the fault hook; an error set when the call must fail.
    std::optional<IoFault> Point(IoKind kind, const std::string& path);
    bool Fail(int error);
    bool FolderExists(const std::string& path) const;
    std::uint64_t Used() const;
    Open* Find(int fd);

    std::map<std::string, std::shared_ptr<Inode>> names_;
    std::map<std::string, std::shared_ptr<Inode>> syncedNames_;
    std::set<std::string> folders_;
    std::map<int, Open> open_;
    int nextFd_ = 3;
    std::uint64_t serial_ = 0;
    std::uint64_t unique_ = 0;
    int nextWriteError_ = 0;
};

}  // namespace vantaro::test

/*
 * Keeps a whole file system in memory for tests. Each file is an Inode shared by pointer between
 * three maps: names_ holds the names as they are now, syncedNames_ holds them as of each folder's
 * last SyncFolder, and open_ holds the descriptors. A rename or removal therefore changes names_
 * alone until the folder is synced. Each inode keeps its current data next to a synced snapshot
 * that only SyncFile and the setup calls replace; Durable pairs syncedNames_ with those snapshots,
 * and StartAfterCrash rebuilds every map from such an image. Open, create, write, read, truncate,
 * sync, rename, remove and stamp calls first pass Point, where a fault hook can fail them before
 * they change anything, and failures set errno through Fail.
 */
#include "support/MemoryEnvironment.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace vantaro::test {
namespace {

// The parent folder of a slash-separated path: "/a/b" gives "/a" and "/a" gives "/". A name with
// no slash at all is taken to lie in "/".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "/";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The last part of a path: "/a/b.ods" gives "b.ods", and a path without a slash is its own name.
std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Names as the core builds them on Windows join folders with a backslash: one spelling here.
std::string Slashed(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// Drops trailing slashes so that "/a/" and "/a" name the same folder, keeps a lone "/", and turns
// an empty text into "/". Lookups in folders_ and the FolderOf comparisons rely on this single
// spelling.
std::string Trimmed(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder.empty() ? std::string("/") : folder;
}

}  // namespace

// The machine starts with only the root folder and a fixed identity for its first run. NewRun and
// StartAfterCrash derive every later identity from these values.
MemoryEnvironment::MemoryEnvironment() {
    folders_.insert("/");
    run.host = "laptop";
    run.machine = "machine-1";
    run.boot = "boot-1";
    run.run = "run-1";
    run.pid = 100;
    run.started = 5000;
    run.user = "anna";
}

// Derives the next run from the current one: pid 100 and start 5000 give run-101, pid 101 and
// start 6000. The run text is built before the pid is raised, so the two agree.
void MemoryEnvironment::NewRun() {
    run.run = "run-" + std::to_string(run.pid + 1);
    ++run.pid;
    run.started += 1000;
}

// Inserts the folder and each of its ancestors below the root, so "/a/b/" adds "/a/b" and "/a".
// The root is in folders_ from the start, and the loop stops there.
void MemoryEnvironment::MakeFolder(const std::string& given) {
    const std::string path = Slashed(given);
    for (std::string folder = Trimmed(path); folder != "/"; folder = FolderOf(folder)) folders_.insert(folder);
}

// Setup with no I/O point: the file counts as wholly on the disk, both its data (the synced
// snapshot) and its name (syncedNames_), so Durable keeps it. Its folder is neither checked nor
// made.
void MemoryEnvironment::PutFile(const std::string& given, const std::string& bytes) {
    const std::string path = Slashed(given);
    auto inode = std::make_shared<Inode>();
    inode->data = bytes;
    inode->synced = std::make_shared<const std::string>(bytes);
    inode->modified = wallClock;
    names_[path] = inode;
    syncedNames_[path] = inode;
}

// Gives the current data, whether synced or not; a path missing from names_ gives nullopt.
std::optional<std::string> MemoryEnvironment::FileBytes(const std::string& given) const {
    const std::string path = Slashed(given);
    const auto found = names_.find(path);
    if (found == names_.end()) return std::nullopt;
    return found->second->data;
}

// Lists only files whose parent is the given folder, in the map's order of full paths;
// FolderEntries adds the subfolders.
std::vector<std::string> MemoryEnvironment::Names(const std::string& given) const {
    const std::string folder = Slashed(given);
    std::vector<std::string> names;
    for (const auto& [path, inode] : names_)
        if (FolderOf(path) == Trimmed(folder)) names.push_back(NameOf(path));
    return names;
}

// Each name is taken from syncedNames_ and paired with its inode's last synced data. An inode that
// was never synced gives an empty file, like a name that reached the disk before its data did.
DiskImage MemoryEnvironment::Durable() const {
    DiskImage disk;
    disk.folders = folders_;
    for (const auto& [path, inode] : syncedNames_)
        disk.files[path] = inode->synced ? inode->synced : std::make_shared<const std::string>();
    return disk;
}

// Rebuilds the machine from the image: each file's current data starts equal to its synced data
// and each name counts as synced, while descriptors and other processes are dropped. The boot
// gains a "+" (boot-1 becomes boot-1+), and NewRun moves on to the next pid and start.
void MemoryEnvironment::StartAfterCrash(const DiskImage& disk) {
    names_.clear();
    syncedNames_.clear();
    open_.clear();
    folders_ = disk.folders;
    for (const auto& [path, data] : disk.files) {
        auto inode = std::make_shared<Inode>();
        inode->data = *data;
        inode->synced = data;
        inode->modified = wallClock;
        names_[path] = inode;
        syncedNames_[path] = inode;
    }
    liveProcesses.clear();
    run.boot += "+";
    NewRun();
}

// Each point takes the next serial, counting from 1. The observer sees it before the fault hook is
// asked, so it also records points that the hook then fails.
std::optional<IoFault> MemoryEnvironment::Point(IoKind kind, const std::string& path) {
    const IoPoint point{kind, path, ++serial_};
    if (observer) observer(point);
    return fault ? fault(point) : std::nullopt;
}

// Sets errno and returns false, so the calls that report -1 can write "return Fail(e), -1".
bool MemoryEnvironment::Fail(int error) {
    errno = error;
    return false;
}

bool MemoryEnvironment::FolderExists(const std::string& path) const { return folders_.count(Trimmed(path)) > 0; }

// Counts each inode's current data once, even when several names or descriptors share it. A
// removed file that is still open still counts. Synced snapshots are not counted.
std::uint64_t MemoryEnvironment::Used() const {
    std::uint64_t used = 0;
    std::set<const Inode*> counted;
    for (const auto& [path, inode] : names_)
        if (counted.insert(inode.get()).second) used += inode->data.size();
    for (const auto& [fd, open] : open_)
        if (counted.insert(open.inode.get()).second) used += open.inode->data.size();
    return used;
}

MemoryEnvironment::Open* MemoryEnvironment::Find(int fd) {
    const auto found = open_.find(fd);
    return found == open_.end() ? nullptr : &found->second;
}

// The checks run in order: the fault hook, a folder at the path (EISDIR), a missing parent
// (ENOENT), Creating over an existing name (EEXIST), then Reading or Updating a missing name
// (ENOENT). Creating and Rewriting report a Create point; the other modes report an Open point.
int MemoryEnvironment::OpenFile(const std::string& given, sys::OpenFor how) {
    const std::string path = Slashed(given);
    const bool creating = how == sys::OpenFor::Creating || how == sys::OpenFor::Rewriting;
    if (const std::optional<IoFault> failed = Point(creating ? IoKind::Create : IoKind::Open, path); failed && failed->error)
        return Fail(failed->error), -1;
    if (FolderExists(path)) return Fail(EISDIR), -1;
    if (!FolderExists(FolderOf(path))) return Fail(ENOENT), -1;
    auto found = names_.find(path);
    if (how == sys::OpenFor::Creating && found != names_.end()) return Fail(EEXIST), -1;
    if ((how == sys::OpenFor::Reading || how == sys::OpenFor::Updating) && found == names_.end()) return Fail(ENOENT), -1;
    if (found == names_.end()) {
        auto inode = std::make_shared<Inode>();
        inode->mode = how == sys::OpenFor::Rewriting ? 0600 : 0644;
        inode->modified = wallClock;
        // A new name goes into names_ only, so a crash before SyncFolder of its folder loses it.
        found = names_.emplace(path, inode).first;
    } else if (how == sys::OpenFor::Rewriting) {
        // Rewriting empties the existing inode in place. Its synced snapshot stays as it was, so a
        // crash before SyncFile brings back the old bytes.
        found->second->data.clear();
    }
    const int fd = nextFd_++;
    // Every mode except Reading may write, and the position starts at 0 for Updating too.
    open_[fd] = {path, found->second, 0, how != sys::OpenFor::Reading};
    return fd;
}

// The six characters just before the last suffixLength characters become six digits. With suffix
// 4, "/t/aXXXXXX.ods" becomes "/t/a100001.ods" on the first try.
int MemoryEnvironment::CreateUniqueFile(std::string& name, std::size_t suffixLength) {
    name = Slashed(name);
    if (name.size() < suffixLength + 6) return Fail(EINVAL), -1;
    const std::size_t at = name.size() - suffixLength - 6;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = name;
        // unique_ is shared with CreateUniqueFolder, so the digits run 100001, 100002, and so on
        // across both calls. The modulo keeps them six digits long.
        std::string letters = std::to_string(100000 + (++unique_ % 900000));
        candidate.replace(at, 6, letters);
        const int fd = OpenFile(candidate, sys::OpenFor::Creating);
        if (fd >= 0) {
            name = candidate;
            return fd;
        }
        // Only a name that is already taken leads to the next digits. Any other failure, such as a
        // fault from the hook, ends the call at once with errno as OpenFile set it.
        if (errno != EEXIST) return -1;
    }
    // After 100 taken names it gives up with errno still EEXIST.
    return -1;
}

// Replaces the last six characters with the next digits and makes the folder and its ancestors.
// There is no I/O point, and a name shorter than six characters gives an empty text.
std::string MemoryEnvironment::CreateUniqueFolder(std::string name) {
    if (name.size() < 6) return {};
    name.replace(name.size() - 6, 6, std::to_string(100000 + (++unique_ % 900000)));
    MakeFolder(name);
    return name;
}

// Makes the whole chain at once and reports success, with no point at which a fault could strike.
bool MemoryEnvironment::CreateFolders(const std::string& given) {
    const std::string path = Slashed(given);
    MakeFolder(path);
    return true;
}

// The order is: a descriptor opened for writing, its point, any error left by an earlier short
// write, then the hook's own error. A fault with writeOnly 4 on a write of 10 reports 4 bytes
// written and stores its error, so the following write fails.
long long MemoryEnvironment::WriteSome(int fd, const char* data, std::size_t size) {
    Open* open = Find(fd);
    if (!open || !open->writing) return Fail(EBADF), -1;
    std::optional<IoFault> fault = Point(IoKind::Write, open->path);
    // The pending error is cleared by exchange, so it fails exactly one write, and that write's
    // point has already been counted.
    if (nextWriteError_) return Fail(std::exchange(nextWriteError_, 0)), -1;
    if (fault && fault->error && !fault->writeOnly) return Fail(fault->error), -1;
    std::size_t take = fault && fault->writeOnly ? std::min(size, *fault->writeOnly) : size;
    if (fault && fault->writeOnly) nextWriteError_ = fault->error;
    // Capacity counts only growth past the file's current end, so overwriting within the file
    // needs no room. With capacity 100, 95 used and 10 bytes appended, the growth of 10 exceeds
    // the free 5, so 5 bytes are written; a write with no room left fails with ENOSPC.
    if (capacity) {
        const std::uint64_t end = open->position + take;
        const std::uint64_t growth = end > open->inode->data.size() ? end - open->inode->data.size() : 0;
        const std::uint64_t free = *capacity > Used() ? *capacity - Used() : 0;
        if (growth > free) take -= static_cast<std::size_t>(growth - free);
        if (take == 0 && size > 0) return Fail(ENOSPC), -1;
    }
    std::string& bytes = open->inode->data;
    // A write at a position past the end, after a seek, fills the gap with zero bytes.
    if (bytes.size() < open->position + take) bytes.resize(static_cast<std::size_t>(open->position + take), '\0');
    std::memcpy(bytes.data() + open->position, data, take);
    open->position += take;
    open->inode->modified = wallClock;
    return static_cast<long long>(take);
}

// Reads the current data, not the synced snapshot, from the position onward. At or past the end it
// returns 0 to signal end of file.
long long MemoryEnvironment::ReadSome(int fd, char* data, std::size_t size) {
    Open* open = Find(fd);
    if (!open) return Fail(EBADF), -1;
    if (const std::optional<IoFault> failed = Point(IoKind::Read, open->path); failed && failed->error)
        return Fail(failed->error), -1;
    const std::string& bytes = open->inode->data;
    if (open->position >= bytes.size()) return 0;
    const std::size_t take = std::min<std::size_t>(size, bytes.size() - static_cast<std::size_t>(open->position));
    std::memcpy(data, bytes.data() + open->position, take);
    open->position += take;
    return static_cast<long long>(take);
}

// Any offset is accepted, even one past the end, and no I/O point is reported for a seek.
bool MemoryEnvironment::SeekFile(int fd, std::uint64_t offset) {
    Open* open = Find(fd);
    if (!open) return Fail(EBADF);
    open->position = offset;
    return true;
}

// Grows the current data with zeros or shrinks it, and leaves the position where it was.
bool MemoryEnvironment::TruncateFile(int fd, std::uint64_t size) {
    Open* open = Find(fd);
    if (!open || !open->writing) return Fail(EBADF);
    if (const std::optional<IoFault> failed = Point(IoKind::Truncate, open->path); failed && failed->error)
        return Fail(failed->error);
    open->inode->data.resize(static_cast<std::size_t>(size), '\0');
    return true;
}

// Snapshots the current data as what the disk holds. The file's name reaches the disk only through
// SyncFolder.
bool MemoryEnvironment::SyncFile(int fd) {
    Open* open = Find(fd);
    if (!open) return Fail(EBADF);
    if (const std::optional<IoFault> failed = Point(IoKind::Sync, open->path); failed && failed->error)
        return Fail(failed->error);
    open->inode->synced = std::make_shared<const std::string>(open->inode->data);
    return true;
}

// Drops the descriptor only: unsynced data stays in the inode, as a system cache would keep it.
bool MemoryEnvironment::CloseFile(int fd) {
    if (!Find(fd)) return Fail(EBADF);
    open_.erase(fd);
    return true;
}

// The mode belongs to the inode, so FactsOf reports it under every name that shares that inode.
bool MemoryEnvironment::SetFileMode(int fd, unsigned mode) {
    Open* open = Find(fd);
    if (!open) return Fail(EBADF);
    open->inode->mode = mode;
    return true;
}

// Brings syncedNames_ for this folder into line with names_: names gone from the folder leave the
// durable view, and each current name there is added or repointed. For example, after
// Rename("/a/x.tmp", "/a/x") the durable view still shows x.tmp until SyncFolder("/a").
bool MemoryEnvironment::SyncFolder(const std::string& given) {
    const std::string folder = Slashed(given);
    const std::string wanted = Trimmed(folder);
    if (const std::optional<IoFault> failed = Point(IoKind::SyncFolder, wanted); failed && failed->error)
        return Fail(failed->error);
    for (auto it = syncedNames_.begin(); it != syncedNames_.end();)
        it = FolderOf(it->first) == wanted && !names_.count(it->first) ? syncedNames_.erase(it) : std::next(it);
    for (const auto& [path, inode] : names_)
        if (FolderOf(path) == wanted) syncedNames_[path] = inode;
    return true;
}

// Moves the inode to its new name in names_ only, so a crash before SyncFolder keeps the old name.
// The point reports the target path.
bool MemoryEnvironment::Rename(const std::string& givenFrom, const std::string& givenTo, bool replace) {
    const std::string from = Slashed(givenFrom), to = Slashed(givenTo);
    if (const std::optional<IoFault> failed = Point(IoKind::Rename, to); failed && failed->error)
        return Fail(failed->error);
    const auto found = names_.find(from);
    if (found == names_.end()) return Fail(ENOENT);
    if (!FolderExists(FolderOf(to))) return Fail(ENOENT);
    if (!replace && names_.count(to)) return Fail(EEXIST);
    // A name renamed onto itself, once the checks pass, is left as it is.
    if (from == to) return true;
    const std::shared_ptr<Inode> inode = found->second;
    names_.erase(found);
    names_[to] = inode;
    return true;
}

// Removes the name only. An open descriptor keeps the inode and its data, and the durable name
// stays until SyncFolder.
bool MemoryEnvironment::RemoveFile(const std::string& given) {
    const std::string path = Slashed(given);
    if (const std::optional<IoFault> failed = Point(IoKind::Remove, path); failed && failed->error)
        return Fail(failed->error);
    // Fail returns false, so a missing name yields false with errno ENOENT.
    return names_.erase(path) > 0 || Fail(ENOENT);
}

// A folder reports directory and mode 0755. A file reports its inode's mode, the size of its
// current data and its stamp, and it counts as read-only only with no write bit at all, so 0444 is
// read-only and 0644 is not. An unknown path gives default facts with exists unset.
sys::FileFacts MemoryEnvironment::FactsOf(const std::string& given) {
    const std::string path = Slashed(given);
    sys::FileFacts facts;
    if (FolderExists(path)) {
        facts.exists = facts.directory = true;
        facts.mode = 0755;
        return facts;
    }
    const auto found = names_.find(path);
    if (found == names_.end()) return facts;
    facts.exists = facts.regular = true;
    facts.mode = found->second->mode;
    facts.readOnly = (facts.mode & 0222) == 0;
    facts.size = found->second->data.size();
    facts.modified = found->second->modified;
    return facts;
}

// Reports the open inode whatever names it has now; readOnly is left unset here.
sys::FileFacts MemoryEnvironment::FactsOfOpen(int fd) {
    Open* open = Find(fd);
    sys::FileFacts facts;
    if (!open) return facts;
    facts.exists = facts.regular = true;
    facts.mode = open->inode->mode;
    facts.size = open->inode->data.size();
    facts.modified = open->inode->modified;
    return facts;
}

bool MemoryEnvironment::SetModified(const std::string& given, std::int64_t nanoseconds) {
    const std::string path = Slashed(given);
    if (const std::optional<IoFault> failed = Point(IoKind::Stamp, path); failed && failed->error)
        return Fail(failed->error);
    const auto found = names_.find(path);
    if (found == names_.end()) return Fail(ENOENT);
    found->second->modified = nanoseconds;
    return true;
}

// Lists files first, in path order, then the subfolders directly under the folder. The root is
// skipped, so it never lists itself.
std::vector<std::string> MemoryEnvironment::FolderEntries(const std::string& given) {
    const std::string folder = Slashed(given);
    std::vector<std::string> names = Names(folder);
    for (const std::string& other : folders_)
        if (other != "/" && FolderOf(other) == Trimmed(folder)) names.push_back(NameOf(other));
    return names;
}

// There are no links to follow: a path that exists as a file or a folder resolves to itself with
// its backslashes turned into slashes.
std::optional<std::string> MemoryEnvironment::ResolvedPath(const std::string& given) {
    const std::string path = Slashed(given);
    if (names_.count(path) || FolderExists(path)) return path;
    return std::nullopt;
}

// Two names are the same file when they share one inode; a missing name on either side gives
// false.
bool MemoryEnvironment::SameFile(const std::string& a, const std::string& b) {
    const auto first = names_.find(Slashed(a)), second = names_.find(Slashed(b));
    return first != names_.end() && second != names_.end() && first->second == second->second;
}

// Without a capacity the free space is 2^40 bytes. With one, it is the capacity minus the current
// data of every inode, floored at 0.
std::optional<std::uint64_t> MemoryEnvironment::FreeSpaceIn(const std::string&) {
    if (!capacity) return std::uint64_t{1} << 40;
    return *capacity > Used() ? *capacity - Used() : 0;
}

// This run's own pid is matched against run.started, and any other pid against liveProcesses; a
// start of 0 asks about the pid alone. After StartAfterCrash only the new run's own pid is found.
bool MemoryEnvironment::ProcessRuns(std::int64_t pid, std::int64_t started) {
    if (pid == run.pid) return started == 0 || started == run.started;
    const auto found = liveProcesses.find(pid);
    return found != liveProcesses.end() && (started == 0 || started == found->second);
}

}  // namespace vantaro::test

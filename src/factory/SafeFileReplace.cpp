#include "factory/SafeFileReplace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

#include "factory/PrivateFiles.h"
#include "factory/StoreProgress.h"
#include "routines/SystemFiles.h"

namespace vantaro {
namespace {

constexpr std::size_t kWriteChunk = 4 * 1024 * 1024;

SaveStepHook& Hook() {
    static SaveStepHook hook;
    return hook;
}

std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

std::string DescribeWriteFailure(const std::string& what, int error, const std::string& folder, std::uint64_t needed) {
    const std::optional<std::uint64_t> free = sys::FreeSpaceIn(folder);
    if (sys::IsDiskFull(error) || (free && *free < needed)) {
        std::string text = what + ": the disk is full";
        if (free) text += " (" + std::to_string(*free) + " bytes free, " + std::to_string(needed) + " needed)";
        return text;
    }
    return what + ": " + std::strerror(error);
}

namespace {

// Runs one step: the hook first, then the work; any failure becomes ESaveStepFailed.
template <class Work>
void RunStep(SaveStep step, Work work) {
    try {
        if (Hook()) Hook()(step);
        work();
    } catch (const ESaveStepFailed&) {
        throw;
    } catch (const EInOutError& error) {
        throw ESaveStepFailed(step, error.what(), error.SystemError());
    } catch (const std::exception& error) {
        throw ESaveStepFailed(step, error.what());
    }
}

[[noreturn]] void FailWithErrno(SaveStep step, const std::string& what) {
    const int error = errno;
    throw ESaveStepFailed(step, ErrnoText(what), error);
}

std::string FolderText(const std::string& path) { return sys::PathText(sys::FolderOf(path)); }

// The permissions the new file takes: the old target's, or the usual ones for a new file.
unsigned ModeFor(const std::string& path) {
    const sys::FileFacts facts = sys::FactsOf(path);
    return facts.exists ? facts.mode : sys::NewFileMode();
}

// The private file beside the target; removed on destruction unless released.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) { fd_ = CreatePrivateFileBeside(target, path_); }
    ~TemporaryFile() {
        if (fd_ >= 0) sys::CloseFile(fd_);
        if (!path_.empty()) sys::RemoveFile(path_);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& Path() const { return path_; }

    void Write(std::string_view content) {
        const lha::ProgressCallback progress = StoreProgress();
        std::size_t done = 0;
        while (done < content.size()) {
            const std::size_t chunk = std::min(kWriteChunk, content.size() - done);
            if (!sys::WriteAll(fd_, content.substr(done, chunk))) {
                const int error = errno;
                throw ESaveStepFailed(SaveStep::WriteTemporary,
                                      DescribeWriteFailure("cannot write " + path_, error, FolderText(path_),
                                                           content.size() - done),
                                      error);
            }
            done += chunk;
            progress(done, content.size());
        }
    }

    // A disk that fills up may say so only here, when the written blocks are allocated.
    void SyncAndClose(unsigned mode, std::uint64_t size) {
        if (!sys::SetFileMode(fd_, mode)) FailWithErrno(SaveStep::SyncTemporary, "cannot set the permissions of " + path_);
        const auto fail = [&](const std::string& what) {
            const int error = errno;
            throw ESaveStepFailed(SaveStep::SyncTemporary, DescribeWriteFailure(what, error, FolderText(path_), size),
                                  error);
        };
        if (!sys::SyncFile(fd_)) fail("cannot flush " + path_);
        const int fd = fd_;
        fd_ = -1;
        if (!sys::CloseFile(fd)) fail("cannot close " + path_);
    }

    // The file now has another name; nothing is left to remove.
    void Release() { path_.clear(); }

private:
    int fd_ = -1;
    std::string path_;
};

// Copies the file's bytes into the open file; false, with errno set, when they could not be.
bool CopyFileInto(const std::string& path, int fd) {
    const int source = sys::OpenFile(path, sys::OpenFor::Reading);
    if (source < 0) return false;
    char buffer[1 << 16];
    long long got = 0;
    bool written = true;
    while (written && (got = sys::ReadSome(source, buffer, sizeof buffer)) > 0)
        written = sys::WriteAll(fd, std::string_view(buffer, static_cast<std::size_t>(got)));
    const int error = errno;
    sys::CloseFile(source);
    errno = error;
    return written && got == 0;
}

// The copy is made under a unique name, synced and renamed over the backup, so an older backup
// stays whole until the new one is, and a read-only older backup is replaced all the same.
void CopyToBackup(const std::string& path, const std::string& backupPath) {
    if (backupPath.empty() || !sys::FactsOf(path).exists) return;
    std::string copy;
    const int fd = CreatePrivateFileBeside(backupPath, copy);
    bool copied = CopyFileInto(path, fd) && sys::SetFileMode(fd, sys::FactsOf(path).mode) && sys::SyncFile(fd);
    int failure = errno;
    if (!sys::CloseFile(fd) && copied) copied = false, failure = errno;
    if (copied && !sys::RenameOver(copy, backupPath)) copied = false, failure = errno;
    if (!copied) {
        sys::RemoveFile(copy);
        throw EInOutError(DescribeWriteFailure("cannot copy " + path + " to " + backupPath, failure,
                                               FolderText(backupPath), sys::FactsOf(path).size),
                          failure);
    }
}

// The file a save replaces: the file a link names, followed to its end. A link to nothing is
// refused: replacing it would put a file where the link was and leave the store it meant behind.
std::string ResolveTarget(const std::string& givenPath) {
    if (!sys::LinkFactsOf(givenPath).link) return givenPath;
    const std::optional<std::string> resolved = sys::ResolvedPath(givenPath);
    if (!resolved) throw EInOutError(givenPath + " is a link to a file that does not exist");
    return *resolved;
}

// Refuses a target that is there but may not be replaced.
void CheckTarget(const std::string& path) {
    const sys::FileFacts facts = sys::FactsOf(path);
    if (!facts.exists) return;  // a new file
    if (facts.directory) throw EInOutError(path + " is a folder");
    if (!facts.regular) throw EInOutError(path + " is not an ordinary file");
    // Checked by its permission bits, not by access(): the superuser may write anything.
    if (facts.readOnly) throw EInOutError(path + " is read-only");
}

}  // namespace

void ReplaceFileSafely(const std::string& givenPath, std::string_view content, const std::string& backupExtension,
                       const std::function<void(const std::string& written)>& readBack) {
    // A link keeps pointing at the data store: the file it names is the one replaced.
    std::string path;
    RunStep(SaveStep::CheckTarget, [&] {
        path = ResolveTarget(givenPath);
        CheckTarget(path);
    });
    const std::string backupPath =
        backupExtension.empty() ? std::string() : sys::PathText(sys::NativePath(path).replace_extension(backupExtension));
    RemoveStalePrivateFiles(path);
    if (!backupPath.empty()) RemoveStalePrivateFiles(backupPath);
    std::unique_ptr<TemporaryFile> file;
    RunStep(SaveStep::CreateTemporary, [&] { file = std::make_unique<TemporaryFile>(path); });
    RunStep(SaveStep::WriteTemporary, [&] { file->Write(content); });
    RunStep(SaveStep::SyncTemporary, [&] { file->SyncAndClose(ModeFor(path), content.size()); });
    RunStep(SaveStep::ReadBack, [&] { readBack(file->Path()); });
    RunStep(SaveStep::KeepBackup, [&] { CopyToBackup(path, backupPath); });
    RunStep(SaveStep::ReplaceTarget, [&] {
        if (!sys::RenameOver(file->Path(), path)) {
            FailWithErrno(SaveStep::ReplaceTarget, "cannot rename " + file->Path() + " to " + path);
        }
        file->Release();
    });
    // Makes the rename itself durable; a folder that cannot be synced is no reason to fail.
    sys::SyncFolderOf(path);
}

ScopedSaveStepHook::ScopedSaveStepHook(SaveStepHook hook) : previous_(std::move(Hook())) {
    Hook() = std::move(hook);
}

ScopedSaveStepHook::~ScopedSaveStepHook() { Hook() = std::move(previous_); }

}  // namespace vantaro

/*
 * Keeps one run's journal of unsaved changes on disk, and finds, reads and sets aside journals
 * left by other runs. CChangeJournal queues entry texts in waiting_, and WriteWaiting writes them
 * all at wholeEnd_, the end of the last whole entry, then syncs. needsCut_ and CutBack trim any
 * bytes that a failed write left past that end. Adopt replaces the file whole, Discard removes it,
 * and the free functions only read or rename files.
 */
#include "factory/CChangeJournal.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "factory/DataStoreReader.h"
#include "factory/PrivateFiles.h"
#include "routines/Errors.h"
#include "routines/SystemFiles.h"

namespace vantaro {
namespace {

constexpr std::string_view kJournalExtension = ".journal";
constexpr std::string_view kAsideMark = " (unsaved changes set aside ";
// A header line is short; this much of a file holds it whole.
constexpr std::size_t kHeaderReadLimit = 64 * 1024;

[[noreturn]] void Fail(const std::string& what) {
    // errno is read before the message is built, because building the message may change errno.
    const int error = errno;
    throw EInOutError(what + ": " + std::strerror(error), error);
}

}  // namespace

CChangeJournal::CChangeJournal(std::string path, CJournalHeader header)
    : path_(std::move(path)), header_(std::move(header)) {}

CChangeJournal::~CChangeJournal() {
    if (fd_ >= 0) sys::CloseFile(fd_);
}

void CChangeJournal::Append(const CJournalEntry& entry) {
    waiting_.push_back(JournalEntryText(entry));
    WriteWaiting();
}

void CChangeJournal::Flush() {
    // This also runs with nothing waiting while the folder is not yet synced, so that the sync is
    // tried again; writing the empty text leaves the file as it was.
    if (!waiting_.empty() || !folderSynced_) WriteWaiting();
}

void CChangeJournal::WriteWaiting() {
    if (fd_ < 0) {
        fd_ = sys::OpenFile(path_, sys::OpenFor::Creating);
        if (fd_ < 0) Fail("cannot create the journal " + path_);
        wholeEnd_ = 0;
        // The header goes in with the first entries and stays waiting if that write fails. Since
        // fd_ is open by then, the header is never queued twice.
        waiting_.insert(waiting_.begin(), JournalHeaderText(header_));
    }
    // Bytes that a failed write left past wholeEnd_ are cut before anything new is written after
    // them.
    if (needsCut_) CutBack();
    std::string text;
    for (const std::string& entry : waiting_) text += entry;
    if (!sys::SeekFile(fd_, wholeEnd_)) Fail("cannot write the journal " + path_);
    if (!sys::WriteAll(fd_, text) || !sys::SyncFile(fd_)) {
        // errno is saved because CutBack may change it. If the cut fails too, needsCut_ stays true
        // so the next write cuts first, and waiting_ keeps every entry for that retry.
        const int error = errno;
        needsCut_ = true;
        try {
            CutBack();
        } catch (const EInOutError&) {
        }
        errno = error;
        Fail("cannot write the journal " + path_);
    }
    wholeEnd_ += text.size();
    waiting_.clear();
    // A new file is found again after a power cut only once its folder is on the disk too.
    if (!folderSynced_) {
        if (!sys::SyncFolderOf(path_)) Fail("cannot flush the folder of the journal " + path_);
        folderSynced_ = true;
    }
}

void CChangeJournal::CutBack() {
    if (!sys::TruncateFile(fd_, wholeEnd_) || !sys::SyncFile(fd_)) Fail("cannot cut the journal " + path_ + " back");
    needsCut_ = false;
}

void CChangeJournal::Adopt(const std::vector<CJournalEntry>& entries) {
    std::string text = JournalHeaderText(header_);
    for (const CJournalEntry& entry : entries) text += JournalEntryText(entry);
    std::string fresh;
    // The new text goes to a separate file, so the old journal stays whole until the rename
    // succeeds.
    const int fd = CreatePrivateFileBeside(path_, fresh);
    if (!sys::WriteAll(fd, text) || !sys::SyncFile(fd)) {
        const int error = errno;
        sys::CloseFile(fd);
        sys::RemoveFile(fresh);
        errno = error;
        Fail("cannot write the journal " + fresh);
    }
    if (!sys::RenameOver(fresh, path_)) {
        const int error = errno;
        sys::CloseFile(fd);
        sys::RemoveFile(fresh);
        errno = error;
        Fail("cannot replace the journal " + path_);
    }
    if (fd_ >= 0) sys::CloseFile(fd_);
    fd_ = fd;
    wholeEnd_ = text.size();
    needsCut_ = false;
    waiting_.clear();
    // A failed folder sync does not raise here; folderSynced_ stays false, so the next Flush tries
    // it again.
    folderSynced_ = sys::SyncFolderOf(path_);
}

void CChangeJournal::Discard() {
    if (fd_ >= 0) {
        sys::CloseFile(fd_);
        sys::RemoveFile(path_);
    }
    fd_ = -1;
    waiting_.clear();
}

std::string CChangeJournal::PathBeside(const std::string& store) {
    return sys::HiddenFileBeside(store, std::string(kJournalExtension));
}

std::string CChangeJournal::PathInFolder(const std::string& folder) {
    const sys::RunIdentity& run = sys::ThisRun();
    return sys::PathText(sys::NativePath(folder) / sys::NativePath("unsaved-" + run.host + "-" + std::to_string(run.pid) +
                                                                    "-" + run.run + std::string(kJournalExtension)));
}

std::optional<CJournalFound> ReadJournalFile(const std::string& path) {
    // A path that is not a regular file counts as no journal. A regular file that cannot be read
    // is still found, with no content.
    if (!sys::LinkFactsOf(path).regular) return std::nullopt;
    std::optional<std::string> text;
    try {
        text = ReadWholeFile(path);
    } catch (const EVantaro&) {
    }
    CJournalFound found{path, std::nullopt};
    if (text) found.content = ParseJournal(*text);
    return found;
}

std::optional<CJournalHeader> ReadJournalHeader(const std::string& path) {
    // At most kHeaderReadLimit bytes are read, and there is no header when the start cannot be
    // read.
    const std::optional<std::string> start = sys::ReadStart(path, kHeaderReadLimit);
    return start ? ParseJournalHeader(*start) : std::nullopt;
}

bool IsJournalName(const std::string& name) {
    // Set-aside journals also end in .journal, so the aside mark is what tells them apart.
    return name.ends_with(kJournalExtension) && name.find(kAsideMark) == std::string::npos;
}

std::string SetJournalAside(const std::string& path) {
    const std::time_t now = static_cast<std::time_t>(sys::WallClock() / 1'000'000'000);
    char stamp[32];
    const std::tm local = sys::LocalTime(now);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    std::string name = sys::FileNameOf(path);
    // The leading dot and the extension are dropped, so the set-aside name is built from the bare
    // name.
    if (name.starts_with(".")) name.erase(0, 1);
    if (name.ends_with(kJournalExtension)) name.erase(name.size() - kJournalExtension.size());
    // A journal set aside before keeps its first name, not a second mark.
    if (const std::size_t mark = name.find(kAsideMark); mark != std::string::npos) name.erase(mark);
    const std::string folder = sys::PathText(sys::FolderOf(path));
    for (int attempt = 1;; ++attempt) {
        const std::string suffix = attempt == 1 ? std::string() : " " + std::to_string(attempt);
        const std::string aside = sys::PathText(sys::NativePath(folder) /
                                                sys::NativePath(name + std::string(kAsideMark) + stamp + suffix + ")" +
                                                                std::string(kJournalExtension)));
        // RenameNoReplace fails rather than overwrite, so a name already taken in the same second
        // moves on to the suffixes " 2", " 3" and so on. Any other error, or a hundredth taken
        // name, fails.
        if (sys::RenameNoReplace(path, aside)) {
            sys::SyncFolderOf(aside);
            return aside;
        }
        if (errno != EEXIST || attempt == 100) Fail("cannot set the journal " + path + " aside");
    }
}

}  // namespace vantaro

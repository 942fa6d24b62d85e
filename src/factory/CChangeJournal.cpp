#include "factory/CChangeJournal.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "factory/DataStoreReader.h"
#include "factory/PrivateFiles.h"
#include "routines/Errors.h"
#include "routines/SystemFiles.h"

namespace vantaro {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJournalExtension = ".journal";

[[noreturn]] void Fail(const std::string& what) { throw EInOutError(what + ": " + std::strerror(errno)); }

void WriteFully(int fd, std::string_view text, const std::string& path) {
    if (!sys::WriteAll(fd, text)) Fail("cannot write the journal " + path);
}

}  // namespace

CChangeJournal::CChangeJournal(std::string path, CJournalHeader header)
    : path_(std::move(path)), header_(std::move(header)) {}

CChangeJournal::~CChangeJournal() {
    if (fd_ >= 0) sys::CloseFile(fd_);
}

void CChangeJournal::Append(const CJournalEntry& entry) {
    std::string text;
    const bool first = fd_ < 0;
    if (first) {
        fd_ = sys::OpenFile(path_, sys::OpenFor::Rewriting);
        if (fd_ < 0) Fail("cannot create the journal " + path_);
        text = JournalHeaderText(header_);
    }
    text += JournalEntryText(entry);
    WriteAll(text);
    if (first) sys::SyncFolderOf(path_);
}

void CChangeJournal::WriteAll(std::string_view text) {
    WriteFully(fd_, text, path_);
    if (!sys::SyncFile(fd_)) Fail("cannot flush the journal " + path_);
}

void CChangeJournal::Adopt(const CJournalContent& content) {
    std::string text = JournalHeaderText(header_);
    for (const CJournalEntry& entry : content.entries) text += JournalEntryText(entry);
    const std::string fresh = path_ + ".new";
    const int fd = sys::OpenFile(fresh, sys::OpenFor::Rewriting);
    if (fd < 0) Fail("cannot create the journal " + fresh);
    try {
        WriteFully(fd, text, fresh);
        if (!sys::SyncFile(fd)) Fail("cannot flush the journal " + fresh);
    } catch (...) {
        sys::CloseFile(fd);
        sys::RemoveFile(fresh);
        throw;
    }
    if (fd_ >= 0) sys::CloseFile(fd_);
    fd_ = fd;
    if (!sys::RenameOver(fresh, path_)) {
        sys::CloseFile(fd_);
        fd_ = -1;
        sys::RemoveFile(fresh);
        Fail("cannot replace the journal " + path_);
    }
    sys::SyncFolderOf(path_);
}

void CChangeJournal::Discard() {
    if (fd_ >= 0) sys::CloseFile(fd_);
    fd_ = -1;
    sys::RemoveFile(path_);
}

std::string CChangeJournal::PathBeside(const std::string& store) {
    return sys::HiddenFileBeside(store, kJournalExtension);
}

std::string CChangeJournal::PathInFolder(const std::string& folder) {
    return sys::PathText(sys::NativePath(folder) / sys::NativePath("unsaved-" + ThisHostName() + "-" +
                                                                    std::to_string(sys::ProcessId()) + kJournalExtension));
}

std::optional<CJournalFound> ReadJournalFile(const std::string& path) {
    std::optional<std::string> text;
    try {
        text = ReadWholeFile(path);
    } catch (const EVantaro&) {
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    std::optional<CJournalContent> content = ParseJournal(*text);
    if (!content) return std::nullopt;
    return CJournalFound{path, std::move(*content)};
}

bool JournalOwnerRuns(const CJournalHeader& header) {
    return header.host == ThisHostName() && header.pid != sys::ProcessId() && ProcessRunsHere(header.pid);
}

std::string SetJournalAside(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    const std::tm local = sys::LocalTime(now);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    fs::path aside = sys::NativePath(path);
    std::string name = sys::PathText(aside.filename());
    if (name.starts_with(".")) name.erase(0, 1);
    if (name.ends_with(kJournalExtension)) name.erase(name.size() - std::strlen(kJournalExtension));
    aside.replace_filename(sys::NativePath(name + " (unsaved changes set aside " + stamp + ")" + kJournalExtension));
    if (!sys::RenameOver(path, sys::PathText(aside))) Fail("cannot set the journal " + path + " aside");
    return sys::PathText(aside);
}

}  // namespace vantaro

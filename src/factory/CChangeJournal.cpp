#include "factory/CChangeJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "factory/DataStoreReader.h"
#include "factory/PrivateFiles.h"
#include "routines/Errors.h"

namespace vantaro {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJournalExtension = ".journal";

fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

[[noreturn]] void Fail(const std::string& what) { throw EInOutError(what + ": " + std::strerror(errno)); }

void SyncFolder(const fs::path& file) {
    const int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void WriteFully(int fd, std::string_view text, const std::string& path) {
    while (!text.empty()) {
        const ssize_t wrote = ::write(fd, text.data(), text.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) Fail("cannot write the journal " + path);
        text.remove_prefix(static_cast<std::size_t>(wrote));
    }
}

}  // namespace

CChangeJournal::CChangeJournal(std::string path, CJournalHeader header)
    : path_(std::move(path)), header_(std::move(header)) {}

CChangeJournal::~CChangeJournal() {
    if (fd_ >= 0) ::close(fd_);
}

void CChangeJournal::Append(const CJournalEntry& entry) {
    std::string text;
    const bool first = fd_ < 0;
    if (first) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) Fail("cannot create the journal " + path_);
        text = JournalHeaderText(header_);
    }
    text += JournalEntryText(entry);
    WriteAll(text);
    if (first) SyncFolder(path_);
}

void CChangeJournal::WriteAll(std::string_view text) {
    WriteFully(fd_, text, path_);
    if (::fdatasync(fd_) != 0) Fail("cannot flush the journal " + path_);
}

void CChangeJournal::Adopt(const CJournalContent& content) {
    std::string text = JournalHeaderText(header_);
    for (const CJournalEntry& entry : content.entries) text += JournalEntryText(entry);
    const std::string fresh = path_ + ".new";
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) Fail("cannot create the journal " + fresh);
    try {
        WriteFully(fd, text, fresh);
        if (::fdatasync(fd) != 0) Fail("cannot flush the journal " + fresh);
    } catch (...) {
        ::close(fd);
        ::unlink(fresh.c_str());
        throw;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    if (::rename(fresh.c_str(), path_.c_str()) != 0) {
        ::close(fd_);
        fd_ = -1;
        ::unlink(fresh.c_str());
        Fail("cannot replace the journal " + path_);
    }
    SyncFolder(path_);
}

void CChangeJournal::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(path_.c_str());
}

std::string CChangeJournal::PathBeside(const std::string& store) {
    const fs::path path(store);
    return (FolderOf(path) / ("." + path.filename().string() + kJournalExtension)).string();
}

std::string CChangeJournal::PathInFolder(const std::string& folder) {
    return (fs::path(folder) / ("unsaved-" + ThisHostName() + "-" + std::to_string(::getpid()) + kJournalExtension))
        .string();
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
    return header.host == ThisHostName() && header.pid != ::getpid() && ProcessRunsHere(header.pid);
}

std::string SetJournalAside(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", std::localtime(&now));
    fs::path aside(path);
    std::string name = aside.filename().string();
    if (name.starts_with(".")) name.erase(0, 1);
    if (name.ends_with(kJournalExtension)) name.erase(name.size() - std::strlen(kJournalExtension));
    aside.replace_filename(name + " (unsaved changes set aside " + stamp + ")" + kJournalExtension);
    if (::rename(path.c_str(), aside.c_str()) != 0) Fail("cannot set the journal " + path + " aside");
    return aside.string();
}

}  // namespace vantaro

/*
 * Appends a line of text to a debug log file in a given folder. OpenLog starts the file afresh
 * once it has gone unmodified too long and otherwise positions at its end. DebugLog writes the
 * text and a line break, then closes the file, turning any failure into an EInOutError that
 * carries the saved errno.
 */
#include "routines/DebugLog.h"

#include <cerrno>
#include <cstring>

#include "routines/Errors.h"
#include "routines/SystemFiles.h"

namespace vantaro {
namespace {

constexpr const char* kLogFileName = "DebugLog.txt";
// Three days in nanoseconds, the unit of both WallClock and the facts' modified time.
constexpr std::int64_t kLogLifetime = 3LL * 24 * 3600 * 1'000'000'000;

std::string LogPathIn(const std::string& folder) {
    return sys::PathText(sys::NativePath(folder) / kLogFileName);
}

// The log to append to: a new one when there is none or the one there is older than its lifetime.
int OpenLog(const std::string& path) {
    const sys::FileFacts facts = sys::LinkFactsOf(path);
    if (!facts.exists || sys::WallClock() - facts.modified > kLogLifetime)
        return sys::OpenFile(path, sys::OpenFor::Rewriting);
    const int fd = sys::OpenFile(path, sys::OpenFor::Updating);
    // Seeking to the current size makes the next write start after the existing lines rather than
    // over them; a failed seek closes the file and gives -1.
    if (fd >= 0 && !sys::SeekFile(fd, sys::FactsOfOpen(fd).size)) {
        sys::CloseFile(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::string DebugLogPath(const std::string& folder) {
    const std::string path = LogPathIn(folder);
    if (sys::NativePath(path).is_absolute()) return path;
    return sys::PathText(sys::NativePath(sys::CurrentFolder()) / sys::NativePath(path));
}

void DebugLog(const std::string& folder, std::string_view text) {
    const std::string path = LogPathIn(folder);
    const int fd = OpenLog(path);
    bool written = fd >= 0 && sys::WriteAll(fd, text) && sys::WriteAll(fd, "\r\n");
    // Saved before CloseFile can overwrite errno, so the message names the write's own reason.
    const int error = errno;
    if (fd >= 0 && !sys::CloseFile(fd)) written = false;
    if (!written) throw EInOutError("Cannot write " + path + ": " + std::strerror(error), error);
}

}  // namespace vantaro

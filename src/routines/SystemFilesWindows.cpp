/*
 * Implements the same system routines on Windows through wide-character Win32 calls. UTF-8 strings
 * are turned to wide ones with Wide, and back with Utf8, at each call. Win32 handles are wrapped
 * in CRT descriptors so callers keep passing ints. Win32 errors are turned into errno values by
 * SetErrnoFromLastError, so callers can test ENOENT, EEXIST and ENOSPC as on POSIX. Unique names
 * come from filling six characters with random letters and retrying on a clash. Permission modes
 * have no counterpart: setting a mode does nothing, and FileFacts derive a mode from the read-only
 * attribute.
 */
#include "routines/SystemFiles.h"

#ifdef _WIN32

#include <windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <random>

namespace vantaro::sys {
namespace {

// The first call counts wide characters, and the second fills a string of that size. The explicit
// length means no terminator is converted. Empty input skips both calls.
std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string Utf8(const wchar_t* text) {
    // With -1 as the length, the count includes the terminator. So 1 means an empty string and 0 a
    // failure; the terminator written last is popped.
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    narrow.pop_back();
    return narrow;
}

// Win32 errors as the errno values the callers tell apart.
void SetErrnoFromLastError() {
    // Any error not listed becomes EACCES.
    switch (::GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: errno = ENOENT; break;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: errno = EEXIST; break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
        default: errno = EACCES; break;
    }
}

// 100-nanosecond ticks since 1601 as nanoseconds since 1970.
std::int64_t UnixNanoseconds(const FILETIME& time) {
    constexpr std::int64_t kTicksFrom1601To1970 = 116444736000000000LL;
    // The two 32-bit halves form one 64-bit tick count. A FILETIME equal to kTicksFrom1601To1970
    // gives 0.
    const std::int64_t ticks = (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return (ticks - kTicksFrom1601To1970) * 100;
}

// Regular means neither a folder nor a device. The mode is only 0444 or 0666, from the read-only
// attribute.
FileFacts FactsFrom(DWORD attributes, const FILETIME& written, DWORD sizeHigh, DWORD sizeLow) {
    FileFacts facts;
    facts.exists = true;
    facts.directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts.regular = !facts.directory && (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
    facts.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    facts.mode = facts.readOnly ? 0444 : 0666;
    facts.size = (static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow;
    facts.modified = UnixNanoseconds(written);
    return facts;
}

char RandomLetter() {
    // One generator per thread, seeded once.
    static thread_local std::mt19937 generator{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // sizeof counts the terminating null, so sizeof - 2 is 61, the index of the last of the 62
    // letters.
    return kLetters[std::uniform_int_distribution<int>(0, sizeof kLetters - 2)(generator)];
}

// Fills the six X's before the suffix with random letters; false when the name has none.
bool Randomise(std::string& name, std::size_t suffixLength) {
    // Only the length is checked; the six characters before the suffix are replaced whatever they
    // hold. "logXXXXXX.tmp" with suffix 4 starts at 13 - 4 - 6 = 3.
    if (name.size() < suffixLength + 6) return false;
    const std::size_t at = name.size() - suffixLength - 6;
    for (std::size_t i = at; i < at + 6; ++i) name[i] = RandomLetter();
    return true;
}

}  // namespace

std::filesystem::path NativePath(const std::string& path) { return std::filesystem::path(Wide(path)); }
std::string PathText(const std::filesystem::path& path) { return Utf8(path.c_str()); }

// Opened sharing reading, writing and deleting, so that an open file may be renamed over or
// removed as on POSIX systems (the journal and the private files of a save are).
int OpenFile(const std::string& path, OpenFor how) {
    // Creating uses CREATE_NEW, which fails when the name exists. Rewriting uses CREATE_ALWAYS,
    // which truncates or creates.
    const DWORD access = how == OpenFor::Reading ? GENERIC_READ : GENERIC_WRITE;
    const DWORD disposition = how == OpenFor::Reading   ? OPEN_EXISTING
                              : how == OpenFor::Creating ? CREATE_NEW
                                                         : CREATE_ALWAYS;
    const HANDLE handle =
        ::CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFromLastError();
        // When the path names a folder, errno becomes EISDIR, so callers can tell it apart from
        // other failures mapped to EACCES.
        const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) errno = EISDIR;
        return -1;
    }
    // On success the descriptor owns the handle, and closing the fd closes it. On failure the
    // handle is closed here instead.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), how == OpenFor::Reading ? _O_RDONLY : 0);
    if (fd < 0) ::CloseHandle(handle);
    return fd;
}

// Each attempt randomises a fresh copy of the pattern. `name` changes only on success. Only EEXIST
// clashes are retried, at most 100 times; after that errno stays EEXIST.
int CreateUniqueFile(std::string& name, std::size_t suffixLength) {
    const std::string pattern = name;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = pattern;
        if (!Randomise(candidate, suffixLength)) {
            errno = EINVAL;
            return -1;
        }
        const int fd = OpenFile(candidate, OpenFor::Creating);
        if (fd >= 0) {
            name = candidate;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// The same scheme with no suffix, so the last six characters are randomised. Any other failure
// gives an empty string.
std::string CreateUniqueFolder(std::string name) {
    const std::string pattern = name;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = pattern;
        if (!Randomise(name, 0)) return {};
        if (::CreateDirectoryW(Wide(name).c_str(), nullptr)) return name;
        if (::GetLastError() != ERROR_ALREADY_EXISTS) return {};
    }
    return {};
}

long long WriteSome(int fd, const char* data, std::size_t size) {
    // _write and _read take an unsigned count and return an int, so a request is capped at INT_MAX
    // bytes.
    return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

long long ReadSome(int fd, char* data, std::size_t size) {
    return ::_read(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

bool CloseFile(int fd) { return ::_close(fd) == 0; }
std::FILE* StreamOf(int fd, const char* mode) { return ::_fdopen(fd, mode); }
// The mode is widened byte by byte, which holds for ASCII mode strings such as "rb".
std::FILE* OpenStream(const std::string& path, const char* mode) {
    const std::string modeText(mode);
    return ::_wfopen(Wide(path).c_str(), std::wstring(modeText.begin(), modeText.end()).c_str());
}

bool SyncFile(int fd) {
    // An invalid descriptor gives INVALID_HANDLE_VALUE.
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE || !::FlushFileBuffers(handle)) {
        SetErrnoFromLastError();
        return false;
    }
    return true;
}

// A rename with MOVEFILE_WRITE_THROUGH is on the disk when it returns.
void SyncFolderOf(const std::string&) {}

// Reports success, so callers go on as if the mode were set.
bool SetFileMode(int, unsigned) { return true; }
// No mask applies, so new files get the full 0666.
unsigned NewFileMode() { return 0666; }

bool RenameOver(const std::string& from, const std::string& to) {
    // MOVEFILE_REPLACE_EXISTING lets the rename replace an existing target, as rename does on
    // POSIX.
    if (::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    SetErrnoFromLastError();
    return false;
}

bool RemoveFile(const std::string& path) {
    if (::DeleteFileW(Wide(path).c_str())) return true;
    SetErrnoFromLastError();
    return false;
}

FileFacts FactsOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // On failure a default FileFacts is returned.
    if (!::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return {};
    return FactsFrom(data.dwFileAttributes, data.ftLastWriteTime, data.nFileSizeHigh, data.nFileSizeLow);
}

FileFacts FactsOfOpen(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    BY_HANDLE_FILE_INFORMATION data{};
    if (handle == INVALID_HANDLE_VALUE) return {};
    // Pipes and consoles have no attributes or size, so only exists is set.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        FileFacts facts;
        facts.exists = true;  // a pipe or a device
        return facts;
    }
    if (!::GetFileInformationByHandle(handle, &data)) return {};
    return FactsFrom(data.dwFileAttributes, data.ftLastWriteTime, data.nFileSizeHigh, data.nFileSizeLow);
}

std::optional<std::uint64_t> FreeSpaceIn(const std::string& folder) {
    ULARGE_INTEGER available{};
    // The space available to the calling user, which quotas may reduce.
    if (!::GetDiskFreeSpaceExW(Wide(folder).c_str(), &available, nullptr, nullptr)) return std::nullopt;
    return available.QuadPart;
}

// SetErrnoFromLastError makes no quota errno, so ENOSPC is the only full-disk value.
bool IsDiskFull(int error) { return error == ENOSPC; }

std::int64_t ProcessId() { return static_cast<std::int64_t>(::GetCurrentProcessId()); }

std::string HostName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    // On input, size is the capacity in characters including the null. On success it becomes the
    // name's length.
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!::GetComputerNameW(name, &size) || size == 0) return "host";
    return Utf8(name);
}

std::string UserName() {
    wchar_t name[257] = {};
    DWORD size = 257;
    if (!::GetUserNameW(name, &size) || name[0] == L'\0') return "someone";
    return Utf8(name);
}

bool ProcessRuns(std::int64_t pid) {
    // Windows process ids are 32-bit, so larger values name no process.
    if (pid <= 0 || pid > 0xFFFFFFFFLL) return false;
    if (pid == ProcessId()) return true;
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;  // there, but another user's
    DWORD code = 0;
    // STILL_ACTIVE is the exit code reported while the process runs. The handle is closed either
    // way.
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
}

// argc and argv are ignored. The arguments are parsed again from the wide command line, so
// characters outside the ANSI code page come through as UTF-8. Element 0 is the program.
std::vector<std::string> CommandLineArguments(int, char**) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide && i < count; ++i) arguments.push_back(Utf8(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

// Binary mode stops the CRT from translating CR LF on the standard streams.
void UseBinaryStandardStreams() {
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

std::tm LocalTime(std::time_t time) {
    std::tm local{};
    ::localtime_s(&local, &time);
    return local;
}

}  // namespace vantaro::sys

#endif

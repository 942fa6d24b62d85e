/*
 * Maps the program's file and process calls onto the Win32 wide-character API and the C runtime,
 * in Windows builds only. Names arrive and leave as UTF-8 and are turned into UTF-16 at each
 * system call by Wide and Utf8. Win32 errors are mapped onto errno, so callers test one set of
 * reasons. WindowsEnvironment opens files as Win32 handles and hands them to the C runtime as
 * descriptors, and later calls get the handle back through HandleOf. SystemEnvironment keeps one
 * instance for the whole process, and ThisRun reads the run's identity once, on its first call.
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
#include <chrono>
#include <optional>
#include <random>
#include <tuple>

namespace vantaro::sys {
namespace {

// A first call with no buffer measures the UTF-16 length, and a second converts into a string of
// that size. The byte count is passed explicitly, so no terminator is counted. Empty text returns
// early because a zero count makes the conversion fail.
std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string Utf8(const wchar_t* text) {
    // Passing -1 makes the count include the terminating null, so a result of 0 (failure) or 1
    // (only the terminator) both give empty text.
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    // Drops the null that the count included.
    narrow.pop_back();
    return narrow;
}

// Win32 errors as the errno values the callers tell apart.
void SetErrnoFromLastError() {
    switch (::GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: errno = ENOENT; break;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: errno = EEXIST; break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
        case ERROR_NOT_SAME_DEVICE: errno = EXDEV; break;
        // A name that cannot be resolved through its link reads as ELOOP, the same reason OpenFile
        // gives when it refuses a link.
        case ERROR_CANT_RESOLVE_FILENAME:
        case ERROR_CANT_ACCESS_FILE: errno = ELOOP; break;
        // Any code not listed becomes EACCES, so an unexpected failure counts as a refusal of
        // permission in IsPermissionRefused.
        default: errno = EACCES; break;
    }
}

// 100-nanosecond ticks since 1601 as nanoseconds since 1970.
std::int64_t UnixNanoseconds(const FILETIME& time) {
    constexpr std::int64_t kTicksFrom1601To1970 = 116444736000000000LL;
    // Joins the two 32-bit halves. A time exactly at the constant gives 0 ns, and one tick later
    // gives 100 ns.
    const std::int64_t ticks = (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return (ticks - kTicksFrom1601To1970) * 100;
}

// Windows keeps only the read-only bit, so mode is only ever 0444 or 0666. Regular means neither a
// directory nor a device, so a reparse point that names a file still counts as regular here.
FileFacts FactsFrom(DWORD attributes, const FILETIME& written, DWORD sizeHigh, DWORD sizeLow) {
    FileFacts facts;
    facts.exists = true;
    facts.directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts.link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    facts.regular = !facts.directory && (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
    facts.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    facts.mode = facts.readOnly ? 0444 : 0666;
    facts.size = (static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow;
    facts.modified = UnixNanoseconds(written);
    return facts;
}

char RandomLetter() {
    // One generator per thread, seeded once from random_device, so threads never share its state.
    static thread_local std::mt19937 generator{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // sizeof counts the trailing null, so the top index is sizeof - 2, which gives 62 choices (0
    // to 61).
    return kLetters[std::uniform_int_distribution<int>(0, sizeof kLetters - 2)(generator)];
}

// Fills the six X's before the suffix with random letters; false when the name has none.
bool Randomise(std::string& name, std::size_t suffixLength) {
    // Replaces the six characters just before the suffix, whatever they are. For "save.XXXXXX.tmp"
    // with suffix 4, at = 15 - 4 - 6 = 5, so positions 5 to 10 are filled.
    if (name.size() < suffixLength + 6) return false;
    const std::size_t at = name.size() - suffixLength - 6;
    for (std::size_t i = at; i < at + 6; ++i) name[i] = RandomLetter();
    return true;
}


FILETIME FileTimeOf(std::int64_t nanoseconds) {
    constexpr std::int64_t kTicksFrom1601To1970 = 116444736000000000LL;
    // Reverses UnixNanoseconds. Division truncates to whole 100 ns ticks, so digits below a tick
    // are lost.
    const std::int64_t ticks = nanoseconds / 100 + kTicksFrom1601To1970;
    FILETIME time{};
    time.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFF);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
}

// The descriptor keeps ownership of the handle, so it is closed through CloseFile and not
// CloseHandle.
HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// A handle to what the name reaches (links followed), for its facts; INVALID_HANDLE_VALUE when none.
HANDLE OpenForFacts(const std::string& path) {
    // Asks only to read attributes and shares everything, so it succeeds while others hold the
    // file open. FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a directory.
    return ::CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

FileFacts FactsOfHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) return {};
    // A pipe, console or device reports as existing but neither regular nor a directory, which is
    // why ReadStart refuses it.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        FileFacts facts;
        facts.exists = true;  // a pipe or a device
        return facts;
    }
    BY_HANDLE_FILE_INFORMATION data{};
    if (!::GetFileInformationByHandle(handle, &data)) return {};
    FileFacts facts = FactsFrom(data.dwFileAttributes, data.ftLastWriteTime, data.nFileSizeHigh, data.nFileSizeLow);
    facts.link = false;  // the handle reached the file the name leads to
    return facts;
}

std::string RegistryText(HKEY root, const wchar_t* key, const wchar_t* value) {
    // The size is in bytes, as RegGetValueW wants. Any failure gives empty text, including a value
    // too long for 256 characters.
    wchar_t text[256] = {};
    DWORD size = sizeof text;
    if (::RegGetValueW(root, key, value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) return {};
    return Utf8(text);
}

std::string RegistryNumber(HKEY root, const wchar_t* key, const wchar_t* value) {
    DWORD number = 0;
    DWORD size = sizeof number;
    // RRF_RT_REG_DWORD makes a value of any other type fail, so the result is empty unless a DWORD
    // was read.
    if (::RegGetValueW(root, key, value, RRF_RT_REG_DWORD, nullptr, &number, &size) != ERROR_SUCCESS) return {};
    return std::to_string(number);
}

std::int64_t Ticks(const FILETIME& time) {
    return (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

std::int64_t ProcessStart(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    // The creation time stays in raw 100 ns ticks and is not converted to Unix time. It is 0 when
    // the times cannot be read.
    return ::GetProcessTimes(process, &created, &exited, &kernel, &user) ? Ticks(created) : 0;
}

std::int64_t WallNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The system's count of its starts where it keeps one, else the minute it started.
std::string BootID() {
    std::string boot = RegistryNumber(HKEY_LOCAL_MACHINE,
                                      L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\"
                                      L"PrefetchParameters",
                                      L"BootId");
    if (!boot.empty()) return "count-" + boot;
    const std::int64_t upMilliseconds = static_cast<std::int64_t>(::GetTickCount64());
    // Wall time minus uptime, in whole minutes since 1970, gives the start moment. Rounding keeps
    // reads taken moments apart equal. For example, a wall time of 3,600,000 ms and an uptime of
    // 120,000 ms give 3,480,000 / 60,000 = 58, so "minute-58".
    return "minute-" + std::to_string((WallNanoseconds() / 1'000'000 - upMilliseconds) / 60'000);
}

std::string RandomRunID() {
    std::random_device device;
    std::string id;
    static constexpr char kDigits[] = "0123456789abcdef";
    // Sixteen hex digits, each taken from a fresh random_device draw modulo 16.
    for (int i = 0; i < 16; ++i) id += kDigits[device() % 16];
    return id;
}

RunIdentity ReadIdentity() {
    RunIdentity identity;
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    // The size is counted in characters including the terminator, as GetComputerNameW requires.
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    // Falls back to "host", and user falls back to "someone" below. machine is empty when the
    // registry value cannot be read, and started is 0 when the process times cannot be read.
    identity.host = ::GetComputerNameW(name, &size) && size > 0 ? Utf8(name) : "host";
    identity.machine = RegistryText(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", L"MachineGuid");
    identity.boot = BootID();
    identity.run = RandomRunID();
    identity.pid = static_cast<std::int64_t>(::GetCurrentProcessId());
    identity.started = ProcessStart(::GetCurrentProcess());
    wchar_t user[257] = {};
    DWORD userSize = 257;
    identity.user = ::GetUserNameW(user, &userSize) && user[0] != L'\0' ? Utf8(user) : "someone";
    return identity;
}

// The name of the file a handle reaches, without the "\\?\" the system puts before it.
std::optional<std::string> PathOfHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    // A result of 32767 or more is the size the path needs, meaning it did not fit, and is treated
    // as failure.
    std::wstring resolved(32768, L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(handle, resolved.data(), 32767, FILE_NAME_NORMALIZED);
    if (length == 0 || length >= 32767) return std::nullopt;
    resolved.resize(length);
    // "\\?\UNC\server\share" becomes "\\server\share". The UNC form is tested first because it
    // also begins with "\\?\".
    if (resolved.rfind(L"\\\\?\\UNC\\", 0) == 0)
        resolved = L"\\\\" + resolved.substr(8);
    else if (resolved.rfind(L"\\\\?\\", 0) == 0)
        resolved = resolved.substr(4);
    return Utf8(resolved.c_str());
}

// The Environment that SystemEnvironment returns. It has no fields, so its calls share state only
// through the system and ThisRun's static.
class WindowsEnvironment final : public Environment {
public:
    // Opened sharing reading, writing and deleting, so that an open file may be renamed over or
    // removed as on POSIX systems (the journal and the private files of a save are). A file
    // written is never reached through a link (a reparse point): the point itself is opened and
    // refused.
    int OpenFile(const std::string& path, OpenFor how) override {
        // Only Reading asks for read access; every other mode opens write-only.
        const DWORD access = how == OpenFor::Reading ? GENERIC_READ : GENERIC_WRITE;
        // Updating needs an existing file. Creating fails with EEXIST when the name exists, which
        // CreateUniqueFile retries on. Any other mode, such as Rewriting, opens the file or makes
        // it.
        const DWORD disposition = how == OpenFor::Reading || how == OpenFor::Updating ? OPEN_EXISTING
                                  : how == OpenFor::Creating                          ? CREATE_NEW
                                                                                      : OPEN_ALWAYS;
        const DWORD flags = FILE_ATTRIBUTE_NORMAL | (how == OpenFor::Reading ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
        const HANDLE handle = ::CreateFileW(Wide(path).c_str(), access,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            disposition, flags, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            SetErrnoFromLastError();
            // When the name is a directory, errno becomes EISDIR whatever the system's code, so
            // callers can tell a folder from a missing or locked file.
            const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) errno = EISDIR;
            return -1;
        }
        if (how != OpenFor::Reading) {
            BY_HANDLE_FILE_INFORMATION data{};
            // The check is made on the opened handle, so it describes exactly what was opened. A
            // failure to read the information is refused as well.
            if (!::GetFileInformationByHandle(handle, &data) ||
                (data.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
                ::CloseHandle(handle);
                errno = ELOOP;
                return -1;
            }
            // Emptied only now that it is known to be no link: CREATE_ALWAYS would empty what a link names.
            if (how == OpenFor::Rewriting && !::SetEndOfFile(handle)) {
                SetErrnoFromLastError();
                ::CloseHandle(handle);
                return -1;
            }
        }
        // If the runtime refuses the handle, it is closed here so it is not left open. Otherwise
        // the descriptor now owns it.
        const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), how == OpenFor::Reading ? _O_RDONLY : 0);
        if (fd < 0) ::CloseHandle(handle);
        return fd;
    }

    int CreateUniqueFile(std::string& name, std::size_t suffixLength) override {
        const std::string pattern = name;
        // Each try starts again from the untouched pattern. name changes only when a file is made.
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
            // Any reason other than a name already in use ends the search at once, with OpenFile's
            // errno.
            if (errno != EEXIST) return -1;
        }
        // After 100 names all in use, errno is left as EEXIST.
        return -1;
    }

    std::string CreateUniqueFolder(std::string name) override {
        const std::string pattern = name;
        for (int attempt = 0; attempt < 100; ++attempt) {
            name = pattern;
            // With no suffix, the last six characters are the ones replaced. Empty text means no
            // folder was made, for whatever reason.
            if (!Randomise(name, 0)) return {};
            if (::CreateDirectoryW(Wide(name).c_str(), nullptr)) return name;
            if (::GetLastError() != ERROR_ALREADY_EXISTS) return {};
        }
        return {};
    }

    bool CreateFolders(const std::string& path) override {
        std::error_code error;
        std::filesystem::create_directories(NativePath(path), error);
        // An error still counts as success when the path ends up a directory, for example one made
        // meanwhile by another process.
        return !error || std::filesystem::is_directory(NativePath(path), error);
    }

    long long WriteSome(int fd, const char* data, std::size_t size) override {
        // The runtime takes an unsigned count and returns an int, so one call moves at most
        // INT_MAX bytes. WriteAll and ReadStart loop for the rest.
        return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
    }

    long long ReadSome(int fd, char* data, std::size_t size) override {
        return ::_read(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
    }

    bool SeekFile(int fd, std::uint64_t offset) override {
        // Offsets above LLONG_MAX are refused before the signed cast, which would turn them
        // negative. TruncateFile does the same.
        return offset <= static_cast<std::uint64_t>(LLONG_MAX) &&
               ::_lseeki64(fd, static_cast<long long>(offset), SEEK_SET) >= 0;
    }

    bool TruncateFile(int fd, std::uint64_t size) override {
        return size <= static_cast<std::uint64_t>(LLONG_MAX) && ::_chsize_s(fd, static_cast<long long>(size)) == 0;
    }

    bool SyncFile(int fd) override {
        const HANDLE handle = HandleOf(fd);
        // FlushFileBuffers pushes the handle's written data to the disk before returning.
        if (handle == INVALID_HANDLE_VALUE || !::FlushFileBuffers(handle)) {
            SetErrnoFromLastError();
            return false;
        }
        return true;
    }

    bool CloseFile(int fd) override { return ::_close(fd) == 0; }
    // Windows keeps only whether a file may be written: its read-only attribute.
    bool SetFileMode(int fd, unsigned mode) override {
        // The attribute can only be set by name, so the open file's current name is found from its
        // handle first.
        const std::optional<std::string> path = PathOfHandle(HandleOf(fd));
        if (!path) return false;
        const std::wstring name = Wide(*path);
        const DWORD attributes = ::GetFileAttributesW(name.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return false;
        // Any write bit (0222) clears read-only, and no write bit sets it. So 0444 sets read-only
        // and 0644 clears it.
        const DWORD wanted = (mode & 0222) == 0 ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~FILE_ATTRIBUTE_READONLY;
        // The system call is skipped when the attribute already matches.
        return wanted == attributes || ::SetFileAttributesW(name.c_str(), wanted);
    }
    // The only writable mode FactsFrom ever reports.
    unsigned NewFileMode() override { return 0666; }

    // A rename with MOVEFILE_WRITE_THROUGH is on the disk when it returns.
    bool SyncFolder(const std::string&) override { return true; }

    bool Rename(const std::string& from, const std::string& to, bool replace) override {
        // With replace false, MoveFileExW fails on an existing target, which maps to EEXIST. A
        // move to another volume maps to EXDEV.
        const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
        if (::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), flags)) return true;
        SetErrnoFromLastError();
        return false;
    }

    bool RemoveFile(const std::string& path) override {
        if (::DeleteFileW(Wide(path).c_str())) return true;
        SetErrnoFromLastError();
        return false;
    }

    FileFacts FactsOf(const std::string& path) override {
        // Follows links, because OpenForFacts opens what the name leads to.
        const HANDLE handle = OpenForFacts(path);
        const FileFacts facts = FactsOfHandle(handle);
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
        return facts;
    }

    FileFacts LinkFactsOf(const std::string& path) override {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        // Reads the name's own attributes, so for a reparse point link is true and the times are
        // those of the point itself.
        if (!::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return {};
        return FactsFrom(data.dwFileAttributes, data.ftLastWriteTime, data.nFileSizeHigh, data.nFileSizeLow);
    }

    // The handle belongs to the descriptor and is not closed here.
    FileFacts FactsOfOpen(int fd) override { return FactsOfHandle(HandleOf(fd)); }

    bool SetModified(const std::string& path, std::int64_t nanoseconds) override {
        // Opened without backup semantics, so a directory cannot be opened and setting its time
        // fails.
        const HANDLE handle = ::CreateFileW(Wide(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return false;
        const FILETIME written = FileTimeOf(nanoseconds);
        // The nullptr arguments leave the creation and access times unchanged.
        const bool set = ::SetFileTime(handle, nullptr, nullptr, &written);
        ::CloseHandle(handle);
        return set;
    }

    std::vector<std::string> FolderEntries(const std::string& folder) override {
        std::vector<std::string> names;
        WIN32_FIND_DATAW found{};
        // A missing or unreadable folder gives an empty list, the same as an empty folder. Names
        // come in the order the system lists them.
        const HANDLE search = ::FindFirstFileW(Wide(folder + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            const std::string name = Utf8(found.cFileName);
            if (name != "." && name != "..") names.push_back(name);
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
        return names;
    }

    std::optional<std::string> ResolvedPath(const std::string& path) override {
        const HANDLE handle = OpenForFacts(path);
        // Links are followed, so the answer is the name of the final target.
        if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
        const std::optional<std::string> resolved = PathOfHandle(handle);
        ::CloseHandle(handle);
        return resolved;
    }

    bool SameFile(const std::string& a, const std::string& b) override {
        // Two names match when the volume serial number and the 64-bit file index agree.
        const auto id = [](const std::string& path) -> std::optional<std::tuple<DWORD, DWORD, DWORD>> {
            const HANDLE handle = OpenForFacts(path);
            if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
            BY_HANDLE_FILE_INFORMATION data{};
            const bool read = ::GetFileInformationByHandle(handle, &data);
            ::CloseHandle(handle);
            if (!read) return std::nullopt;
            return std::make_tuple(data.dwVolumeSerialNumber, data.nFileIndexHigh, data.nFileIndexLow);
        };
        const auto first = id(a);
        // The comparison is between optionals, so an unreadable second name also gives false.
        return first && first == id(b);
    }

    std::optional<std::uint64_t> FreeSpaceIn(const std::string& folder) override {
        ULARGE_INTEGER available{};
        // The first output is the bytes this user may still use, which quotas can make less than
        // the volume's free bytes.
        if (!::GetDiskFreeSpaceExW(Wide(folder).c_str(), &available, nullptr, nullptr)) return std::nullopt;
        return available.QuadPart;
    }

    std::string CurrentFolder() override {
        wchar_t folder[32768] = {};
        const DWORD length = ::GetCurrentDirectoryW(32767, folder);
        // Falls back to "." when the folder cannot be read or does not fit in the buffer.
        return length == 0 || length >= 32767 ? std::string(".") : Utf8(folder);
    }

    std::int64_t WallClock() override { return WallNanoseconds(); }

    std::int64_t SteadyClock() override {
        // Counted from an unspecified start, so only differences between two readings mean
        // anything.
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    const RunIdentity& ThisRun() override {
        // The language initialises this static once, even if the first calls come from several
        // threads at the same moment.
        static const RunIdentity identity = ReadIdentity();
        return identity;
    }

    bool ProcessRuns(std::int64_t pid, std::int64_t started) override {
        // A pid outside a DWORD's range cannot name a Windows process.
        if (pid <= 0 || pid > 0xFFFFFFFFLL) return false;
        if (pid == static_cast<std::int64_t>(::GetCurrentProcessId())) return true;
        const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
        if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;  // there, but another user's
        DWORD code = 0;
        bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
        // A started of 0 skips the comparison. Otherwise a different creation time, in the raw
        // ticks ProcessStart gives, means the pid now belongs to another process.
        if (running && started != 0) running = ProcessStart(process) == started;
        ::CloseHandle(process);
        return running;
    }
};

}  // namespace

Environment& SystemEnvironment() {
    // Made on the first call and kept for the rest of the program.
    static WindowsEnvironment environment;
    return environment;
}

// Built from UTF-16, so the standard library never reads the bytes in the local code page.
std::filesystem::path NativePath(const std::string& path) { return std::filesystem::path(Wide(path)); }
std::string PathText(const std::filesystem::path& path) { return Utf8(path.c_str()); }

bool IsDiskFull(int error) { return error == ENOSPC; }
bool IsPermissionRefused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Ignores argc and argv and splits the process's wide command line instead. If the split fails,
// the list is empty.
std::vector<std::string> CommandLineArguments(int, char**) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide && i < count; ++i) arguments.push_back(Utf8(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void UseBinaryStandardStreams() {
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

// Windows has no signal for a file-size limit: a write past a quota fails as any other.
void KeepRunningPastFileSizeLimit() {}

std::tm LocalTime(std::time_t time) {
    std::tm local{};
    ::localtime_s(&local, &time);
    return local;
}

}  // namespace vantaro::sys

#endif

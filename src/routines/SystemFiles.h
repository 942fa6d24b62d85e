#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The operating system's files and processes behind one set of calls: POSIX on Linux, the
// wide-character Win32 API and C runtime on Windows. Paths are UTF-8 on Windows (the bytes the
// system uses elsewhere). Files are C runtime descriptors; a failed call answers -1 or false
// and leaves the reason in errno.
namespace vantaro::sys {

// A name as std::filesystem takes it, and back: on Windows the standard library would read the
// name's bytes as letters of their own, so a name beyond ASCII ("Zoë's files") is carried as
// UTF-8; elsewhere the bytes stay as they are. Every name that reaches the disk through
// std::filesystem or a file stream goes through these.
std::filesystem::path NativePath(const std::string& path);
std::string PathText(const std::filesystem::path& path);
// The folder a file is in ("." for a bare name), and the hidden file beside it that the
// program keeps for it: "." + its name + suffix (".Year 7.ods.lock").
std::filesystem::path FolderOf(const std::string& file);
// The file's name without its folder ("Year 7.ods").
std::string FileNameOf(const std::string& file);
// Whether the two names reach one file (the same name, or a link or another spelling of it).
bool SameFile(const std::string& a, const std::string& b);
std::string HiddenFileBeside(const std::string& file, const std::string& suffix);

enum class OpenFor {
    Reading,    // an existing file; a pipe or device opens without waiting and is refused by the caller
    Rewriting,  // created or emptied, for the owner only, never through a link
    Creating,   // created only when not there yet, never through a link
};
int OpenFile(const std::string& path, OpenFor how);
// A new file of a unique name: the six X's before the last suffixLength characters of the name
// are replaced. The name is updated; -1 when none could be made.
int CreateUniqueFile(std::string& name, std::size_t suffixLength = 0);
// A new folder of a unique name, the same way; empty when none could be made.
std::string CreateUniqueFolder(std::string name);
long long WriteSome(int fd, const char* data, std::size_t size);
long long ReadSome(int fd, char* data, std::size_t size);
// Writes all the bytes, however many calls it takes; false with errno set (ENOSPC when the
// system wrote nothing and gave no reason) when they could not be written.
bool WriteAll(int fd, std::string_view data);
bool CloseFile(int fd);
// A C stream of the named file, as std::fopen opens it.
std::FILE* OpenStream(const std::string& path, const char* mode);
// A C stream over the open file, which it then owns; null when none could be made.
std::FILE* StreamOf(int fd, const char* mode);
// The file's data and its size on the disk, not just handed to the system.
bool SyncFile(int fd);
// The folder's entries on the disk (a rename in it made durable), where the system can.
void SyncFolderOf(const std::string& file);
// Permission bits where the system has them; ignored elsewhere.
bool SetFileMode(int fd, unsigned mode);
unsigned NewFileMode();
// Renames, replacing any file of the new name in one step.
bool RenameOver(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);

struct FileFacts {
    bool exists = false;
    bool directory = false;
    bool regular = false;
    bool readOnly = false;
    unsigned mode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since 1970
};
FileFacts FactsOf(const std::string& path);
FileFacts FactsOfOpen(int fd);
// The bytes a user may still write in the folder's file system, or none when it cannot be told.
std::optional<std::uint64_t> FreeSpaceIn(const std::string& folder);
bool IsDiskFull(int error);

std::int64_t ProcessId();
std::string HostName();
std::string UserName();
// Whether the process of this machine runs and has not ended.
bool ProcessRuns(std::int64_t pid);
std::tm LocalTime(std::time_t time);
// The program's arguments, names in them as UTF-8 on Windows (whatever the local code page).
std::vector<std::string> CommandLineArguments(int argc, char** argv);
// Standard input and output carry bytes as they are, never line ends turned into CR LF.
void UseBinaryStandardStreams();

}  // namespace vantaro::sys

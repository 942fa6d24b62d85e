#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "routines/Environment.h"

// The operating system's files and processes behind one set of calls, each passed to the
// environment in use (Environment.h): the system's (POSIX on Linux, the wide-character Win32 API
// and C runtime on Windows) or a test's. Paths are UTF-8 on Windows (the bytes the system uses
// elsewhere). A failed call answers -1 or false and leaves the reason in errno.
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

// The calls below go to the environment in use (Environment.h).
int OpenFile(const std::string& path, OpenFor how);
int CreateUniqueFile(std::string& name, std::size_t suffixLength = 0);
std::string CreateUniqueFolder(std::string name);
bool CreateFolders(const std::string& path);
long long WriteSome(int fd, const char* data, std::size_t size);
long long ReadSome(int fd, char* data, std::size_t size);
// Writes all the bytes, however many calls it takes; false with errno set (ENOSPC when the
// system wrote nothing and gave no reason) when they could not be written.
bool WriteAll(int fd, std::string_view data);
// Reads up to limit bytes from the start of the file, however many calls it takes; none with
// errno set when it cannot be read.
std::optional<std::string> ReadStart(const std::string& path, std::size_t limit);
bool SeekFile(int fd, std::uint64_t offset);
bool TruncateFile(int fd, std::uint64_t size);
bool SyncFile(int fd);
bool CloseFile(int fd);
// The folder a file is in, on the disk (a rename or a new file in it made durable), where the
// system can.
bool SyncFolderOf(const std::string& file);
bool SetFileMode(int fd, unsigned mode);
unsigned NewFileMode();
// Renames, replacing any file of the new name in one step.
bool RenameOver(const std::string& from, const std::string& to);
// Renames only when no file has the new name (EEXIST otherwise).
bool RenameNoReplace(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);
FileFacts FactsOf(const std::string& path);
FileFacts LinkFactsOf(const std::string& path);
FileFacts FactsOfOpen(int fd);
bool SetModified(const std::string& path, std::int64_t nanoseconds);
std::vector<std::string> FolderEntries(const std::string& folder);
std::optional<std::string> ResolvedPath(const std::string& path);
std::optional<std::uint64_t> FreeSpaceIn(const std::string& folder);
std::string CurrentFolder();
std::int64_t WallClock();
std::int64_t SteadyClock();
const RunIdentity& ThisRun();
bool IsDiskFull(int error);
// A refusal for want of permission (of the file, the folder or a read-only file system).
bool IsPermissionRefused(int error);

std::int64_t ProcessId();
std::string HostName();
std::string UserName();
std::tm LocalTime(std::time_t time);
// The program's arguments, names in them as UTF-8 on Windows (whatever the local code page).
std::vector<std::string> CommandLineArguments(int argc, char** argv);
// Standard input and output carry bytes as they are, never line ends turned into CR LF.
void UseBinaryStandardStreams();
// A write past the user's file-size limit fails with an error the program reports, instead of
// ending the process.
void KeepRunningPastFileSizeLimit();

}  // namespace vantaro::sys

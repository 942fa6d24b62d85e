/*
 * Runs shell command lines for tests through std::system, with standard output and standard error
 * redirected to two files in the temporary folder that are read back and then removed. ShellQuote
 * and ChangeFolder build parts of such lines for the platform's shell, and IsCommandMissing
 * interprets the result.
 */
#include "support/RunCommand.h"

#include "support/TempDir.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "routines/SystemFiles.h"

namespace vantaro::test {
namespace {

// A command that never created the file gives an empty text instead of the exception that
// ReadFileBytes throws.
std::string ReadAll(const std::filesystem::path& path) {
    return std::filesystem::exists(path) ? ReadFileBytes(path) : std::string{};
}

}  // namespace

std::string ShellQuote(const std::string& text) {
#ifdef _WIN32
    // The command interpreter's quotes; a file name cannot hold a double quote there.
    return "\"" + text + "\"";
#else
    std::string quoted = "'";
    // Each single quote closes the quoting, adds an escaped quote and reopens it, so it's becomes
    // 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
#endif
}

bool IsCommandMissing(const CommandResult& result) { return result.exitCode == 127 || result.exitCode == 9009; }

std::string ChangeFolder(const std::string& folder) {
#ifdef _WIN32
    return "cd /d " + ShellQuote(folder);
#else
    return "cd " + ShellQuote(folder);
#endif
}

CommandResult RunCommand(const std::string& commandLine) {
    namespace fs = std::filesystem;
    // The process ID and a random number keep the files of concurrent runs apart.
    const fs::path base = fs::temp_directory_path() /
                          ("vantaro-cmd-" + std::to_string(sys::ProcessId()) + "-" +
                           std::to_string(std::rand()));
    const fs::path outPath = base.string() + ".out";
    const fs::path errPath = base.string() + ".err";
    const std::string full = commandLine + " >" + ShellQuote(outPath.string()) + " 2>" +
                             ShellQuote(errPath.string());
#ifdef _WIN32
    // The command interpreter takes off the first and the last quote of a line: one more pair
    // keeps the command's own.
    const int status = std::system(("\"" + full + "\"").c_str());
#else
    const int status = std::system(full.c_str());
#endif
    CommandResult result;
#ifdef _WIN32
    result.exitCode = status;
#else
    // Only a normal exit yields its code; a command ended by a signal counts as -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    fs::remove(outPath);
    fs::remove(errPath);
    return result;
}

}  // namespace vantaro::test

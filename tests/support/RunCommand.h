#pragma once

#include <string>

namespace vantaro::test {

struct CommandResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a shell command line and collects its exit code, standard output and standard error.
CommandResult RunCommand(const std::string& commandLine);

// Quotes a text for the shell.
std::string ShellQuote(const std::string& text);

// Whether the command line's program was not found (the shell's 127, the command interpreter's
// 9009).
bool IsCommandMissing(const CommandResult& result);

// The command that makes the folder the current one, any drive's, to be followed by " && ...".
std::string ChangeFolder(const std::string& folder);

}  // namespace vantaro::test

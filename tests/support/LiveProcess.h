#pragma once

#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#include <tlhelp32.h>
#else
#include <unistd.h>

#include "routines/SystemFiles.h"
#endif

namespace vantaro::test {

// The ID of another process of this machine that runs while the test does: the test's parent,
// or on Windows (which tells no parent simply) the system's first process there, which lives as
// long as the system does.
inline std::int64_t AnotherLiveProcess() {
#ifdef _WIN32
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    std::int64_t found = 0;
    for (bool more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry)) {
        const std::int64_t id = entry.th32ProcessID;
        if (id != 0 && id != ::GetCurrentProcessId() && (found == 0 || id < found)) found = id;
    }
    ::CloseHandle(snapshot);
    return found;
#else
    return ::getppid();
#endif
}

}  // namespace vantaro::test

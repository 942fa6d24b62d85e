#include "routines/DebugLog.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "routines/Errors.h"
#include "routines/SystemFiles.h"

namespace vantaro {
namespace {

constexpr const char* kLogFileName = "DebugLog.txt";
constexpr auto kLogLifetime = std::chrono::days{3};

bool StartAfresh(const std::filesystem::path& path) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error) return true;
    return std::filesystem::file_time_type::clock::now() - written > kLogLifetime;
}

}  // namespace

std::string DebugLogPath(const std::string& folder) {
    const std::filesystem::path relative = sys::NativePath(folder) / kLogFileName;
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(relative, error);
    return sys::PathText(error ? relative : path);
}

void DebugLog(const std::string& folder, std::string_view text) {
    const std::filesystem::path path = sys::NativePath(folder) / kLogFileName;
    const auto mode = std::ios::binary | (StartAfresh(path) ? std::ios::trunc : std::ios::app);
    std::ofstream file(path, std::ios::out | mode);
    if (file) {
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file << "\r\n";
        file.flush();
    }
    if (!file) throw EInOutError("Cannot write " + sys::PathText(path));
}

}  // namespace vantaro

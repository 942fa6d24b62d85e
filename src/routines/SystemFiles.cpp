#include "routines/SystemFiles.h"

#include <cerrno>

namespace vantaro::sys {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const long long wrote = WriteSome(fd, data.data(), data.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = ENOSPC;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

std::filesystem::path FolderOf(const std::string& file) {
    const std::filesystem::path path = NativePath(file);
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

std::string FileNameOf(const std::string& file) { return PathText(NativePath(file).filename()); }

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || std::filesystem::equivalent(NativePath(a), NativePath(b), error);
}

std::string HiddenFileBeside(const std::string& file, const std::string& suffix) {
    return PathText(FolderOf(file) / NativePath("." + FileNameOf(file) + suffix));
}

}  // namespace vantaro::sys

#include "routines/SystemFiles.h"

namespace vantaro::sys {

std::filesystem::path FolderOf(const std::string& file) {
    const std::filesystem::path path = NativePath(file);
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

std::string HiddenFileBeside(const std::string& file, const std::string& suffix) {
    return PathText(FolderOf(file) / NativePath("." + PathText(NativePath(file).filename()) + suffix));
}

}  // namespace vantaro::sys

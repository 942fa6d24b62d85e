/*
 * Makes a uniquely named folder under the system's temporary folder for a test and removes it,
 * with everything in it, when the object is destroyed. Also reads and writes whole files as raw
 * bytes.
 */
#include "routines/SystemFiles.h"
#include "support/TempDir.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vantaro::test {

TempDir::TempDir() {
    const std::string made =
        sys::CreateUniqueFolder((std::filesystem::temp_directory_path() / "vantaro-test-XXXXXX").string());
    // An empty result from CreateUniqueFolder is treated as failure.
    if (made.empty()) throw std::runtime_error("cannot create a temporary folder");
    path_ = made;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Owner permissions are added first so that a folder a test made read-only cannot stop
    // remove_all. Both calls take an error code, so the destructor does not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // The single stream check covers both the open and the write.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace vantaro::test

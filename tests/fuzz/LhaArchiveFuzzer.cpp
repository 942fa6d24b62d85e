// Fuzzes the archive reader: every member of the input is unpacked in memory, however much it
// claims (a bomb's first kUnpackCap bytes are decoded, then the run moves on), and archives whose
// members are small also go through TCompLHA::ExpandFiles and IsArchive on a real file. Only the
// archive component's own errors may come out; anything else (a crash, a sanitizer report, another
// exception) is a finding.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "lha/ArchiveInput.h"
#include "lha/LhaArchiveReader.h"
#include "lha/LhaErrors.h"
#include "lha/TCompLHA.h"

namespace {

namespace fs = std::filesystem;
using namespace vantaro;

// Members written to disk stay small; in memory every member is decoded up to kUnpackCap.
constexpr std::uint32_t kLargestUnpacked = 1 << 20;
constexpr std::uint64_t kUnpackCap = 16 << 20;

// Counts what a decoder writes and stops it once the cap is reached.
class CappedSink final : public lha::ByteSink {
public:
    struct Full {};
    void Write(const std::uint8_t*, std::size_t size) override {
        count_ += size;
        if (count_ >= kUnpackCap) throw Full{};
    }

private:
    std::uint64_t count_ = 0;
};

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "fuzz-lha-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        fs::create_directory(fs::path(pattern) / "out");
        return fs::path(pattern);
    }();
    return folder;
}

bool AllMembersSmall(lha::ArchiveInput& input) {
    bool small = true;
    lha::ForEachMember(input, [&](const lha::MemberHeader& header) {
        small = small && header.unpackedSize <= kLargestUnpacked;
        return small;
    });
    return small;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    lha::MemoryArchiveInput input(bytes);
    bool small = false;
    try {
        small = AllMembersSmall(input);
        lha::ForEachMember(input, [&](const lha::MemberHeader& header) {
            if (lha::IsDirectoryEntry(header)) return true;
            try {
                CappedSink sink;
                lha::UnpackMember(input, header, sink, {});
            } catch (const CappedSink::Full&) {
            }
            return true;
        });
    } catch (const ECompLHA&) {
    }
    if (!small) return 0;

    const fs::path archive = Folder() / "a.lzh";
    std::ofstream(archive, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
    TCompLHA archiver;
    archiver.SetTargetPath((Folder() / "out").string());
    std::vector<std::string> names = {"*", "*\\*", "*/*"};
    try {
        TCompLHA::IsArchive(archive.string());
        archiver.ExpandFiles(archive.string(), names);
    } catch (const EInOutError&) {
        // ECompLHA and the failure to write an output under a name the file system refuses
    }
    for (const auto& entry : fs::directory_iterator(Folder() / "out")) {
        std::error_code ignored;
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove(entry.path(), ignored);
    }
    return 0;
}

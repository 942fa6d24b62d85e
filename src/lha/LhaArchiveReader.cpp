/*
 * Walks the archive's members by chaining header reads, finds a member by name, and unpacks member
 * data through its method's decoder with a CRC check. UnpackMemberToFile writes into a new
 * uniquely named file next to the target, closes it, renames it over the target, and removes it on
 * any failure. Only after the rename does it apply the member's time stamp and read-only
 * attribute.
 */
#include "lha/LhaArchiveReader.h"

#include <string>
#include <vector>

#include "lha/DosTime.h"
#include "lha/LhaErrors.h"
#include "lha/LhaMethods.h"
#include "lha/MemberNames.h"
#include "routines/SystemFiles.h"

namespace vantaro::lha {
namespace {

constexpr std::string_view kDirectoryMethod = "-lhd-";
constexpr std::string_view kPartialSuffix = ".$$$";

// A file system without time stamps or permissions keeps its own.
void ApplyStamp(const std::string& path, const MemberHeader& header) {
    // Level 2 headers carry Unix seconds; all other headers carry a DOS date and time.
    const auto time = header.unixTime ? std::chrono::system_clock::from_time_t(header.timeStamp)
                                      : FromDosTime(header.timeStamp);
    sys::SetModified(path, std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count());
    // The read-only attribute clears every write permission bit (0222). A file that cannot be
    // opened keeps its mode.
    if (!(header.attributes & kReadOnlyAttribute)) return;
    const int fd = sys::OpenFile(path, sys::OpenFor::Reading);
    if (fd < 0) return;
    sys::SetFileMode(fd, sys::FactsOfOpen(fd).mode & ~0222u);
    sys::CloseFile(fd);
}

}  // namespace

void ForEachMember(ArchiveInput& input, const std::function<bool(const MemberHeader&)>& visit) {
    std::uint64_t offset = 0;
    // Stops at the end marker or end of input, where ReadMemberHeader gives nothing, or when visit
    // returns false. Each next header starts at the previous member's End().
    while (const std::optional<MemberHeader> header = ReadMemberHeader(input, offset)) {
        if (!visit(*header)) return;
        offset = header->End();
    }
}

bool IsDirectoryEntry(const MemberHeader& header) { return header.method == kDirectoryMethod; }

std::optional<MemberHeader> FindMember(ArchiveInput& input, std::string_view name) {
    // Directory entries are skipped. The first member that MemberSelected accepts with this one
    // name as the list is returned.
    const std::vector<std::string> entries{std::string(name)};
    std::optional<MemberHeader> found;
    ForEachMember(input, [&](const MemberHeader& header) {
        if (IsDirectoryEntry(header) || !MemberSelected(header.name, entries)) return true;
        found = header;
        return false;
    });
    return found;
}

void UnpackMember(ArchiveInput& input, const MemberHeader& header, ByteSink& sink,
                  const ProgressCallback& progress) {
    // An unknown method is reported before encryption, and reading is limited to this member's
    // packed bytes.
    const std::optional<TCompLHAMethod> method = MethodFromIdentifier(header.method);
    if (!method) throw ECompLHABadMethod(header.method);
    if (header.encrypted) throw ECompLHAEncrypted();
    ArchiveRangeSource data(input, header.dataOffset, header.packedSize);
    const std::uint16_t crc = UnpackStream(data, header.packedSize, header.unpackedSize, sink, *method, progress);
    if (crc != header.crc) throw ECompLHABadCRC();
}

void UnpackMemberToFile(ArchiveInput& input, const MemberHeader& header,
                        const std::filesystem::path& output, const ProgressCallback& progress) {
    // partial is set only after the unique file exists, so the handler never removes a file
    // created elsewhere.
    std::string partial;  // set once the file is ours to remove
    const std::string target = sys::PathText(output);
    try {
        {
            std::filesystem::path name = output;
            name += kPartialSuffix;
            BinaryFile file(name, BinaryFile::Mode::CreateUnique);
            partial = sys::PathText(file.Path());
            ArchiveOutputSink sink(file);
            UnpackMember(input, header, sink, progress);
            file.Close();
        }
        if (!sys::RenameOver(partial, target)) throw EInOutError("Cannot write file " + target);
        // Syncs the folder after the rename so the new name reaches the disk as well.
        sys::SyncFolderOf(target);
    } catch (...) {
        if (!partial.empty()) sys::RemoveFile(partial);
        throw;
    }
    ApplyStamp(target, header);
}

}  // namespace vantaro::lha

/*
 * Writes archive members and the archive end. WriteMember first writes a header with zero sizes
 * and CRC, packs the data after it, and falls back to the stored method if compression refuses. It
 * then rewrites the header in place with the real values. CopyMember copies an existing member's
 * header and data verbatim, and WriteArchiveEnd writes the single zero byte at which
 * ReadMemberHeader stops.
 */
#include "lha/LhaArchiveWriter.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "lha/DosTime.h"
#include "lha/LhaErrors.h"
#include "routines/SystemFiles.h"

namespace vantaro::lha {
namespace {

// Member sizes are stored in 32-bit header fields.
constexpr std::uint64_t kLargestMember = std::numeric_limits<std::uint32_t>::max();

}  // namespace

// The size is read once, when the file is opened.
FileMemberData::FileMemberData(const std::filesystem::path& path)
    : file_(path, BinaryFile::Mode::Read), source_(file_), size_(file_.Size()) {}

// Rewinding lets a second packing pass (the stored fallback) read the data from the start.
ByteSource& FileMemberData::Restart() {
    file_.Seek(0);
    return source_;
}

namespace {

std::chrono::system_clock::time_point TimeOf(std::int64_t nanoseconds) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(nanoseconds)));
}

}  // namespace

// A file that does not exist is stamped with the current time. A clear owner write bit (0200)
// marks the member read-only.
FileStamp StampOf(const std::filesystem::path& path) {
    const sys::FileFacts facts = sys::FactsOf(sys::PathText(path));
    if (!facts.exists) return StampOfNow();
    FileStamp stamp{ToDosTime(TimeOf(facts.modified))};
    if ((facts.mode & 0200) == 0) stamp.attributes |= kReadOnlyAttribute;
    return stamp;
}

FileStamp StampOfNow() {
    FileStamp stamp;
    stamp.dosTime = ToDosTime(TimeOf(sys::WallClock()));
    return stamp;
}

std::uint64_t WriteMember(ArchiveOutput& out, std::uint64_t offset, MemberHeader header, MemberData& data,
                          TCompLHAMethod method, const ProgressCallback& progress) {
    if (data.Size() > kLargestMember) throw ECompLHAFileTooLarge(header.name);
    header.method = MethodIdentifier(method);
    // Sizes and CRC are fixed-width fields, so their zero placeholders give the reserved header
    // the same length as the rewritten one.
    header.packedSize = header.unpackedSize = header.crc = 0;
    const std::string reserved = EncodeMemberHeader(header);
    out.Seek(offset);
    out.Write(reserved.data(), reserved.size());
    const std::uint64_t dataOffset = offset + reserved.size();

    ArchiveOutputSink sink(out);
    PackResult packed;
    try {
        packed = PackStream(data.Restart(), data.Size(), sink, method, progress);
    } catch (const ECompLHACannotCompress&) {
        // The output is rewound to the start of the data so the stored copy overwrites the
        // abandoned attempt.
        out.Seek(dataOffset);
        method = TCompLHAMethod::Lh0;
        packed = PackStream(data.Restart(), data.Size(), sink, method, progress);
    }
    // Checked again after packing, because the source may give more bytes than Size() reported.
    if (packed.unpackedSize > kLargestMember) throw ECompLHAFileTooLarge(header.name);

    header.method = MethodIdentifier(method);
    header.packedSize = packed.packedSize;
    header.unpackedSize = static_cast<std::uint32_t>(packed.unpackedSize);
    header.crc = packed.crc;
    const std::string rewritten = EncodeMemberHeader(header);
    out.Seek(offset);
    out.Write(rewritten.data(), rewritten.size());
    return dataOffset + packed.packedSize;
}

std::uint64_t CopyMember(ArchiveInput& from, const MemberHeader& header, ArchiveOutput& out,
                         std::uint64_t offset) {
    // Copies from headerOffset to End() in buffer-sized reads; a read giving nothing fails. A
    // member at 100..1100 copied to offset 40 returns 1040.
    std::vector<std::uint8_t> buffer(kCopyBufferSize);
    out.Seek(offset);
    for (std::uint64_t at = header.headerOffset; at < header.End();) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), header.End() - at));
        const std::size_t got = from.ReadAt(at, buffer.data(), wanted);
        if (got == 0) throw ECompLHACopyFailed();
        out.Write(buffer.data(), got);
        at += got;
    }
    return offset + (header.End() - header.headerOffset);
}

void WriteArchiveEnd(ArchiveOutput& out, std::uint64_t offset) {
    // A zero header-size byte marks the end of the archive.
    const std::uint8_t end = 0;
    out.Seek(offset);
    out.Write(&end, 1);
}

}  // namespace vantaro::lha

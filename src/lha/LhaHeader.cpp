/*
 * Parses and encodes member headers, with all multi-byte fields little-endian. ReadMemberHeader
 * reads a fixed start, fills the shared fields and branches on the level. Levels 0 and 1 are
 * checked by a byte checksum; level 1 extended headers follow the base header and are taken out of
 * the packed size. Level 2 has a 16-bit total size with its extensions inside and an optional
 * CRC-16 check. EncodeMemberHeader writes the level 0/1 layout, and ClaimedFirstMemberExtent
 * reports what the first header claims without reading further.
 */
#include "lha/LhaHeader.h"

#include <algorithm>
#include <vector>

#include "lha/Crc16.h"
#include "lha/LhaErrors.h"

namespace vantaro::lha {
namespace {

// Offsets shared by every level.
constexpr std::size_t kSizeOffset = 0;
// Checksum byte for levels 0 and 1.
constexpr std::size_t kChecksumOffset = 1;
constexpr std::size_t kMethodOffset = 2;
constexpr std::size_t kMethodLength = 5;
constexpr std::size_t kPackedSizeOffset = 7;
constexpr std::size_t kUnpackedSizeOffset = 11;
constexpr std::size_t kTimeOffset = 15;
constexpr std::size_t kAttributeOffset = 19;
constexpr std::size_t kLevelOffset = 20;
constexpr std::size_t kNameLengthOffset = 21;
constexpr std::size_t kNameOffset = 22;
constexpr std::size_t kChecksumStart = 2;  // levels 0 and 1: checksum and size count from here
// Level 2.
constexpr std::size_t kLevel2CrcOffset = 21;
constexpr std::size_t kLevel2OsOffset = 23;
constexpr std::size_t kLevel2FirstExtensionOffset = 24;
// The level 2 base header ends with the 2-byte size of its first extension, at 24-25.
constexpr std::size_t kLevel2BaseSize = 26;

// Low 7 bits of the level byte are the level; the top bit marks encryption.
constexpr std::uint8_t kLevelMask = 0x7F;
constexpr std::uint8_t kEncryptedFlag = 0x80;
constexpr std::uint8_t kMsDosOs = 'M';
constexpr std::uint8_t kReservedLevel1 = 0x20;
constexpr std::size_t kMaxHeaderSize = 0xFF;  // the one-byte size field of levels 0 and 1
// The size byte is this plus the name length; for example, a level 0 header with an 8-character
// name has size 30.
constexpr std::size_t kLevel0Fixed = kNameOffset + 2 - kChecksumStart;      // 22 with the CRC
constexpr std::size_t kLevel1Fixed = kNameOffset + 2 + 1 + 2 - kChecksumStart;  // 25: + OS, ext size

constexpr std::uint8_t kCommonExtension = 0x00;
constexpr std::uint8_t kNameExtension = 0x01;
constexpr std::uint8_t kDirectoryExtension = 0x02;
constexpr std::uint8_t kAttributeExtension = 0x40;
// An extension is a type byte, data, then the 2-byte size of the next one, and its size counts all
// three. An attribute extension of size 5 holds 2 data bytes.
constexpr std::size_t kExtensionOverhead = 3;  // type and next size
constexpr std::uint8_t kDirectorySeparator = 0xFF;

std::uint32_t Get16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8); }
std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}
void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::vector<std::uint8_t> ReadExactly(ArchiveInput& input, std::uint64_t offset, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    if (input.ReadAt(offset, bytes.data(), size) != size) throw ECompLHABadExtendedHeader();
    return bytes;
}

// Sum of the bytes modulo 256.
unsigned Checksum(const std::uint8_t* bytes, std::size_t size) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i) sum += bytes[i];
    return sum & 0xFF;
}

// What the extended headers say about a member.
struct Extensions {
    std::optional<std::string> name;
    std::string directory;
    std::optional<std::uint8_t> attributes;
    std::optional<std::size_t> commonCrcOffset;  // level 2: offset of the header CRC in the header
};

// Callers make sure size is at least kExtensionOverhead. Directory parts have 0xFF turned into
// kMemberSeparator and get a trailing separator when non-empty. Only the first data byte of an
// attribute extension is kept. Unknown types are ignored, and a later extension of the same type
// overwrites an earlier one.
void ApplyExtension(const std::uint8_t* extension, std::size_t size, Extensions& found) {
    const std::uint8_t type = extension[0];
    const std::uint8_t* const data = extension + 1;
    const std::size_t length = size - kExtensionOverhead;
    if (type == kNameExtension) {
        found.name.emplace(reinterpret_cast<const char*>(data), length);
    } else if (type == kDirectoryExtension) {
        std::string directory(reinterpret_cast<const char*>(data), length);
        std::replace(directory.begin(), directory.end(), static_cast<char>(kDirectorySeparator),
                     kMemberSeparator);
        if (!directory.empty() && directory.back() != kMemberSeparator) directory += kMemberSeparator;
        found.directory = directory;
    } else if (type == kAttributeExtension && length >= 1) {
        found.attributes = data[0];
    }
}

// Level 1: extended headers follow the base header in the archive and count in the packed size.
std::uint64_t ReadLevel1Extensions(ArchiveInput& input, std::uint64_t offset, std::uint32_t firstSize,
                                   std::uint64_t packedSize, Extensions& found) {
    // Extensions are bounded by the packed size left, since they count in it. Each extension's
    // last two bytes give the size of the next, and the total is returned for the caller to
    // subtract.
    std::uint64_t total = 0;
    for (std::uint32_t size = firstSize; size != 0;) {
        if (size < kExtensionOverhead || size > packedSize - total) throw ECompLHABadExtendedHeader();
        const std::vector<std::uint8_t> extension = ReadExactly(input, offset + total, size);
        ApplyExtension(extension.data(), size, found);
        total += size;
        size = Get16(extension.data() + size - 2);
    }
    return total;
}

// Level 2: extended headers lie inside the header's own total size.
void ReadLevel2Extensions(const std::vector<std::uint8_t>& header, Extensions& found) {
    // Level 2 extensions must lie inside the header already read. A common extension with at least
    // 2 data bytes records where its CRC lies, just after the type byte.
    std::size_t position = kLevel2BaseSize;
    for (std::size_t size = Get16(header.data() + kLevel2FirstExtensionOffset); size != 0;) {
        if (size < kExtensionOverhead || size > header.size() - position) throw ECompLHABadExtendedHeader();
        if (header[position] == kCommonExtension && size >= kExtensionOverhead + 2)
            found.commonCrcOffset = position + 1;
        ApplyExtension(header.data() + position, size, found);
        position += size;
        size = Get16(header.data() + position - 2);
    }
}

// The level byte also carries the encryption flag.
void FillBaseFields(const std::uint8_t* base, MemberHeader& header) {
    header.method.assign(reinterpret_cast<const char*>(base + kMethodOffset), kMethodLength);
    header.packedSize = Get32(base + kPackedSizeOffset);
    header.unpackedSize = Get32(base + kUnpackedSizeOffset);
    header.timeStamp = Get32(base + kTimeOffset);
    header.level = base[kLevelOffset] & kLevelMask;
    header.encrypted = (base[kLevelOffset] & kEncryptedFlag) != 0;
}

void ReadLevel01(ArchiveInput& input, std::uint64_t offset, const std::uint8_t* start, MemberHeader& header) {
    // The size byte counts from kChecksumStart, so 2 + size bytes are read. The checksum is tested
    // before the level, so a damaged header is reported as such even at an unknown level.
    const std::size_t size = start[kSizeOffset];
    const std::vector<std::uint8_t> bytes = ReadExactly(input, offset, kChecksumStart + size);
    const unsigned checksum = Checksum(bytes.data() + kChecksumStart, size);
    if (checksum != bytes[kChecksumOffset]) throw ECompLHABadChecksum(header.level, checksum);
    if (header.level > 1) throw ECompLHABadHeaderLevel(header.level);

    // The name plus the fixed fields must fit the size, so the CRC (and at level 1, the OS byte
    // and extension size) lie inside the bytes read. Level 1 with size 30 allows a 5-character
    // name.
    const std::size_t nameLength = start[kNameLengthOffset];
    const std::size_t fixed = header.level == 0 ? kLevel0Fixed : kLevel1Fixed;
    if (nameLength + fixed > size) throw ECompLHABadExtendedHeader();  // fields past the header's end
    header.name.assign(reinterpret_cast<const char*>(bytes.data() + kNameOffset), nameLength);
    header.crc = static_cast<std::uint16_t>(Get16(bytes.data() + kNameOffset + nameLength));
    header.dataOffset = offset + bytes.size();
    if (header.level == 0) {
        header.attributes = bytes[kAttributeOffset];
        header.os = kMsDosOs;
        return;
    }
    // At level 1, the OS byte follows the CRC, and the first extension size is the header's last
    // two bytes.
    header.os = bytes[kNameOffset + nameLength + 2];
    Extensions found;
    const std::uint64_t extensions =
        ReadLevel1Extensions(input, header.dataOffset, Get16(bytes.data() + size), header.packedSize, found);
    // The extensions sit at the start of the packed data, so the packed size and the data start
    // move past them.
    header.packedSize -= extensions;
    header.dataOffset += extensions;
    header.name = found.directory + found.name.value_or(header.name);
    header.attributes = found.attributes.value_or(kArchiveAttribute);
}

void ReadLevel2(ArchiveInput& input, std::uint64_t offset, const std::uint8_t* start, MemberHeader& header) {
    // Level 2 sizes the whole header with a 16-bit field, which must cover at least the base
    // header.
    const std::size_t size = Get16(start + kSizeOffset);
    if (size < kLevel2BaseSize) throw ECompLHABadExtendedHeader();
    std::vector<std::uint8_t> bytes = ReadExactly(input, offset, size);
    Extensions found;
    ReadLevel2Extensions(bytes, found);
    if (found.commonCrcOffset) {
        const std::size_t at = *found.commonCrcOffset;
        const std::uint32_t stored = Get16(bytes.data() + at);
        // The CRC is computed with its own two bytes zeroed. Without a common extension, no check
        // is made.
        bytes[at] = bytes[at + 1] = 0;
        const std::uint16_t computed = Crc16::Of(bytes.data(), bytes.size());
        if (computed != stored) throw ECompLHABadChecksum(header.level, computed);
    }
    header.crc = static_cast<std::uint16_t>(Get16(bytes.data() + kLevel2CrcOffset));
    header.os = bytes[kLevel2OsOffset];
    header.unixTime = true;
    // A level 2 member without a name extension has an empty name, plus any directory.
    header.name = found.directory + found.name.value_or(std::string());
    header.attributes = found.attributes.value_or(kArchiveAttribute);
    header.dataOffset = offset + size;
}

}  // namespace

std::optional<MemberHeader> ReadMemberHeader(ArchiveInput& input, std::uint64_t offset) {
    const std::uint64_t archiveSize = input.Size();
    std::uint8_t start[kMinimumHeaderBytes];
    const std::size_t got = input.ReadAt(offset, start, sizeof start);
    // A zero size byte or no bytes at all is the end of the archive; a partly present start is
    // damage.
    if (got == 0 || start[kSizeOffset] == 0) return std::nullopt;
    if (got < sizeof start) throw ECompLHABadExtendedHeader();

    MemberHeader header;
    header.headerOffset = offset;
    FillBaseFields(start, header);
    if (header.level == 2)
        ReadLevel2(input, offset, start, header);
    else
        ReadLevel01(input, offset, start, header);
    // The first test keeps the subtraction from going below zero. A member whose data overruns the
    // archive raises ECompLHABadCRC, which StartsWithMemberHeader reads as cut short.
    if (header.dataOffset > archiveSize || header.packedSize > archiveSize - header.dataOffset)
        throw ECompLHABadCRC();
    return header;
}

// In this file, ECompLHABadCRC comes only from the range check in ReadMemberHeader, and its
// handler is listed first. An input that is empty or starts with the end marker gives false.
bool StartsWithMemberHeader(ArchiveInput& input) {
    try {
        return ReadMemberHeader(input, 0).has_value();
    } catch (const ECompLHABadCRC&) {
        return true;  // the header is whole and right; the data after it is cut short
    } catch (const ECompLHA&) {
        return false;
    }
}

// Levels 0 and 1 are checksummed only when all their header bytes are present. A size byte of 30
// with packed size 1000 gives a header ending at 32 and a member ending at 1032. At level 1 the
// packed size already includes the extensions.
std::optional<ClaimedMemberExtent> ClaimedFirstMemberExtent(std::string_view archiveStart) {
    if (archiveStart.size() < kMinimumHeaderBytes) return std::nullopt;
    const auto* base = reinterpret_cast<const std::uint8_t*>(archiveStart.data());
    const std::uint64_t packed = Get32(base + kPackedSizeOffset);
    // Level 2 gives the whole header's size; levels 0 and 1 count it from kChecksumStart.
    if ((base[kLevelOffset] & kLevelMask) == 2) {
        const std::uint64_t headerEnd = Get16(base + kSizeOffset);
        return ClaimedMemberExtent{headerEnd, headerEnd + packed, false};
    }
    const std::size_t size = base[kSizeOffset];
    const std::uint64_t headerEnd = kChecksumStart + size;
    const bool checks = archiveStart.size() >= headerEnd && Checksum(base + kChecksumStart, size) == base[kChecksumOffset];
    return ClaimedMemberExtent{headerEnd, headerEnd + packed, checks};
}

std::string EncodeMemberHeader(const MemberHeader& header) {
    // Level 1 splits the name at the last separator: the base name goes in the header and the
    // directory in an extension. Level 0 keeps the whole name. The size byte limits the name to
    // 233 characters at level 0 and 230 at level 1.
    const std::size_t split = header.name.rfind(kMemberSeparator);
    const bool level1 = header.level == 1;
    const std::string baseName = level1 && split != std::string::npos ? header.name.substr(split + 1) : header.name;
    const std::string directory = level1 && split != std::string::npos ? header.name.substr(0, split + 1) : "";
    const std::size_t fixed = level1 ? kLevel1Fixed : kLevel0Fixed;
    if (baseName.size() + fixed > kMaxHeaderSize) throw ECompLHANameTooLong(header.name);

    // Level 1 extended headers: the directory (when kept), then the attributes.
    std::string extensions;
    std::size_t directorySize = 0;
    // The directory extension's next-size field is written afterwards: 5 when an attribute
    // extension follows, otherwise the closing 0.
    if (level1 && !directory.empty()) {
        std::string parts = directory;
        std::replace(parts.begin(), parts.end(), kMemberSeparator, static_cast<char>(kDirectorySeparator));
        directorySize = kExtensionOverhead + parts.size();
        if (directorySize > 0xFFFF) throw ECompLHANameTooLong(header.name);
        extensions += static_cast<char>(kDirectoryExtension);
        extensions += parts;
    }
    // Attributes are written as a 16-bit value with the archive bit added, in an extension of size
    // 5.
    const bool hasAttributes = (header.attributes & kDosAttributeMask) != 0;
    if (level1 && hasAttributes) {
        if (!extensions.empty()) Put16(extensions, kExtensionOverhead + 2);
        extensions += static_cast<char>(kAttributeExtension);
        Put16(extensions, header.attributes | kArchiveAttribute);
    }
    if (!extensions.empty()) Put16(extensions, 0);
    // The first size is the directory extension's when there is one, otherwise 5 for an attribute
    // extension alone, otherwise 0.
    const std::uint32_t firstExtensionSize = static_cast<std::uint32_t>(
        directorySize != 0 ? directorySize : extensions.empty() ? 0 : kExtensionOverhead + 2);

    std::string bytes;
    bytes += static_cast<char>(fixed + baseName.size());
    bytes += '\0';  // checksum, filled in below
    bytes += header.method;
    // Extension bytes count in the packed size, which ReadLevel01 subtracts again.
    Put32(bytes, static_cast<std::uint32_t>(header.packedSize + extensions.size()));
    Put32(bytes, header.unpackedSize);
    Put32(bytes, header.timeStamp);
    // Level 1 puts 0x20 in the attribute byte and carries the attributes in an extension; level 0
    // stores them here.
    bytes += static_cast<char>(level1 ? kReservedLevel1 : header.attributes);
    bytes += static_cast<char>(header.level);
    bytes += static_cast<char>(baseName.size());
    bytes += baseName;
    Put16(bytes, header.crc);
    if (level1) {
        bytes += static_cast<char>(header.os);
        Put16(bytes, firstExtensionSize);
    }
    // Computed last, over the bytes from kChecksumStart. The extensions are appended afterwards
    // and are not covered.
    bytes[kChecksumOffset] = static_cast<char>(
        Checksum(reinterpret_cast<const std::uint8_t*>(bytes.data()) + kChecksumStart, bytes.size() - kChecksumStart));
    return bytes + extensions;
}

}  // namespace vantaro::lha

/*
 * Builds damaged LHA archives for tests. The bomb writes its blocks through a bit writer into a
 * string, then puts an encoded member header in front and a zero byte after. The other copies an
 * archive with one header byte flipped.
 */
#include "support/DamagedArchives.h"

#include "lha/BitWriter.h"
#include "lha/ByteStream.h"
#include "lha/Lh5Format.h"
#include "lha/LhaHeader.h"

namespace vantaro::test {
namespace {

using namespace lha::lh5;

// A tree of one symbol: its count field 0, then the symbol.
void OnlySymbol(lha::BitWriter& bits, int countBits, int symbol) {
    bits.Put(countBits, 0);
    bits.Put(countBits, static_cast<std::uint32_t>(symbol));
}

}  // namespace

std::string LhaBombArchive(std::uint32_t claimedSize, int blocks) {
    // This is the largest count the block-size field can hold, so each block repeats its one code
    // as often as a single field allows.
    constexpr std::uint32_t kCodesPerBlock = (1u << kBlockSizeBits) - 1;
    std::string data;
    lha::StringSink sink(data);
    lha::BitWriter bits(sink, UINT64_MAX);
    for (int i = 0; i < blocks; ++i) {
        bits.Put(kBlockSizeBits, kCodesPerBlock);
        OnlySymbol(bits, kCodeLengthCountBits, 0);
        OnlySymbol(bits, kLiteralCountBits, kMaxMatch + kLengthOffset);
        OnlySymbol(bits, kPositionCountBits, 0);  // distance 1: the byte before, a space at first
    }
    // Finish must come before packedSize is taken, so that partly filled bits reach data.
    bits.Finish();
    lha::MemberHeader header;
    header.method = "-lh5-";
    header.name = "Vantaro.xml";
    header.unpackedSize = claimedSize;
    // packedSize counts only the bit data, not the trailing zero byte.
    header.packedSize = data.size();
    return lha::EncodeMemberHeader(header) + data + '\0';
}

std::string WithBrokenHeaderChecksum(std::string archive) {
    // XOR with a nonzero mask always changes the byte, whatever it held. The archive must be at
    // least two bytes long.
    archive[1] = static_cast<char>(archive[1] ^ 0x5A);
    return archive;
}

}  // namespace vantaro::test

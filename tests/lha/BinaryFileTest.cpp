#include <gtest/gtest.h>

#include <filesystem>

#include "lha/BinaryFile.h"
#include "support/TempDir.h"

namespace vantaro::lha {
namespace {

// Offsets past 4 GB reach their bytes on every system, 32-bit Windows included (a sparse file:
// nothing of the gap is written).
TEST(BinaryFile, OffsetsPastFourGigabytesReachTheirBytes) {
    constexpr std::uint64_t kFar = (std::uint64_t{5} << 30) + 17;
    test::TempDir dir;
    const std::filesystem::path path = dir / "far.bin";
    {
        BinaryFile out(path, BinaryFile::Mode::Create);
        out.Seek(kFar);
        out.Write("x", 1);
        out.Close();
    }
    BinaryFile in(path, BinaryFile::Mode::Read);
    EXPECT_EQ(in.Size(), kFar + 1);
    in.Seek(kFar);
    char byte = 0;
    EXPECT_EQ(in.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, 'x');
}

}  // namespace
}  // namespace vantaro::lha

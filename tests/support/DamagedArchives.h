#pragma once

#include <cstdint>
#include <string>

namespace vantaro::test {

// A decompression bomb: a one-member -lh5- archive ("Vantaro.xml") whose header claims
// claimedSize bytes and whose data is blocks of 65,535 matches of 256 spaces each, every tree a
// single symbol of no bits, so each block of seven bytes unpacks to 16 MiB. The CRC is of
// nothing in particular: a reader must give up long before it could check it.
std::string LhaBombArchive(std::uint32_t claimedSize, int blocks);

// The archive with its first header's checksum broken: shaped as an archive, read as none.
std::string WithBrokenHeaderChecksum(std::string archive);

}  // namespace vantaro::test

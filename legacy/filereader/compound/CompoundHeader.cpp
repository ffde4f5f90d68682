/*
 * Decodes the header fields the checks need from their little-endian form and refuses a header
 * with another byte order, sector shift or mini sector shift. Counts and sector numbers are handed
 * on as stored, so whoever follows them must compare them with the file.
 */
#include "CompoundHeader.h"

#include "byteorder/LittleEndian.h"

namespace tscompound {

using byteorder::loadLE16;
using byteorder::loadLE32;

std::optional<CompoundHeader> parseCompoundHeader(const uint8_t (&bytes)[layout::kHeaderSize]) {
    if (loadLE16(bytes + layout::kByteOrderAt) != layout::kLittleEndian) return std::nullopt;
    CompoundHeader header;
    header.sectorShift = loadLE16(bytes + layout::kSectorShiftAt);
    // sectorSize() shifts 1 by this value, so it has to be one of the two known shifts; a shift of
    // 32 or more would be undefined there.
    if (header.sectorShift != layout::kSmallSectorShift && header.sectorShift != layout::kLargeSectorShift)
        return std::nullopt;
    if (loadLE16(bytes + layout::kMiniSectorShiftAt) != layout::kMiniSectorShift) return std::nullopt;
    header.fatSectors = loadLE32(bytes + layout::kFatSectorCountAt);
    header.firstDirectorySector = loadLE32(bytes + layout::kFirstDirectorySectorAt);
    header.firstMiniFatSector = loadLE32(bytes + layout::kFirstMiniFatSectorAt);
    header.firstDifatSector = loadLE32(bytes + layout::kFirstDifatSectorAt);
    header.difatSectors = loadLE32(bytes + layout::kDifatSectorCountAt);
    for (uint32_t i = 0; i < layout::kHeaderDifatCount; ++i)
        header.headerDifat[i] = loadLE32(bytes + layout::kHeaderDifatAt + 4 * i);
    return header;
}

}  // namespace tscompound

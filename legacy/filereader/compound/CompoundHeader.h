#pragma once

#include "tscompound/CompoundLayout.h"

#include <cstdint>
#include <optional>

namespace tscompound {

// What the checks take from a compound file's header.
struct CompoundHeader {
    uint16_t sectorShift = 0;
    uint32_t fatSectors = 0;
    uint32_t firstDirectorySector = 0;
    uint32_t firstMiniFatSector = 0;
    uint32_t firstDifatSector = 0;
    uint32_t difatSectors = 0;
    uint32_t headerDifat[layout::kHeaderDifatCount] = {};

    uint32_t sectorSize() const { return uint32_t{1} << sectorShift; }
    // Version 3 files keep stream sizes in 32 bits: the platform ignores the
    // high half of the field, which older writers left as junk.
    bool sizesHave32Bits() const { return sectorShift == layout::kSmallSectorShift; }
};

// The header of the file's first 512 bytes, whose signature was found; nothing
// when it is not one the platform's structured storage reads as it stands.
std::optional<CompoundHeader> parseCompoundHeader(const uint8_t (&bytes)[layout::kHeaderSize]);

}  // namespace tscompound

#pragma once

#include "marvosa/MVFormat.h"

#include <cstdint>

namespace tsmodule {

// The file types the reader announces to the framework, in the order it
// announces them.
struct LegacyFileType {
    uint32_t type;
    uint32_t creator;
    const char* extension;
};
inline constexpr int16_t kLegacyFileTypeCount = 6;
extern const LegacyFileType kLegacyFileTypes[kLegacyFileTypeCount];

// 1 for the header version words of the documents the reader reads.
uint16_t IsReadableVersion(uint16_t version);

}  // namespace tsmodule

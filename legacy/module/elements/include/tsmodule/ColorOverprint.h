#pragma once

#include <cstdint>

namespace tsmodule {

// Whether a stroke or fill overprints: always in a colour the colour list
// keyed when the publication's switch `bit` is set, else as stored.
bool Overprints(uint32_t color, int16_t stored, uint8_t bit);

// The publication's overprint switches of strokes and fills.
inline constexpr uint8_t kOverprintStrokes = 0x08;
inline constexpr uint8_t kOverprintFills = 0x10;

}  // namespace tsmodule

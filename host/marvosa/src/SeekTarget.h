#pragma once

#include <cstdint>
#include <optional>

namespace marvosa {

// The position a seek moves to, or nothing for an unknown origin (noted) or a
// position outside 0 to 0xFFFFFFFF. Positions past the end are allowed: reads
// there answer no bytes.
std::optional<uint32_t> seekTarget(uint32_t current, uint32_t size, int32_t offset, int32_t origin);

}  // namespace marvosa

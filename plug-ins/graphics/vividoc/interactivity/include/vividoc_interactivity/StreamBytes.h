#pragma once

#include "lintel/ITSStream.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace vividoc {

// Takes over a counted stream (or null) and answers its whole content, or
// nothing when it cannot seek, is not shorter than `limit` or reads short.
std::optional<std::vector<std::uint8_t>> ReadWholeStream(
    ITSStream* opened, std::uint32_t limit = std::numeric_limits<std::uint32_t>::max());

}  // namespace vividoc

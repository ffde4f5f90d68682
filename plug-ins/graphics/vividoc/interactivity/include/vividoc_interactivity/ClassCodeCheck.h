#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vividoc {

// Class code read from the user-writable presets folder replaces the
// runtime's for every movie, so it is taken only when it is a whole bytecode
// unit of the version the movie's player runs and of a sane size: a damaged
// one would make every movie fail in the player while the export succeeds.
inline constexpr std::size_t kMaxClassCodeSize = 16u * 1024u * 1024u;

bool IsUsableClassCode(std::span<const std::uint8_t> bytes);

}  // namespace vividoc

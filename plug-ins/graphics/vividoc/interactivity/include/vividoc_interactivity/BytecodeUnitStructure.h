#pragma once

#include <cstdint>
#include <span>

namespace vividoc {

// Whether the bytes are one whole bytecode unit: after the version, the
// constant pools, method signatures, metadata, instances and classes with
// their traits, scripts and method bodies read to exactly the last byte,
// every index names an entry of its pool and every length fits in the bytes
// left. The code inside a method body is taken as the bytes it claims; its
// instructions are the player's to verify.
bool IsWholeBytecodeUnit(std::span<const std::uint8_t> bytes);

}  // namespace vividoc

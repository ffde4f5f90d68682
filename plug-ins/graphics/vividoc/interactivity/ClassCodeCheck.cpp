/*
 * Accepts class code only when its size, its four header bytes and its structure all pass.
 */
#include "vividoc_interactivity/ClassCodeCheck.h"

#include "vividoc_interactivity/BytecodeUnitStructure.h"

#include <algorithm>

namespace vividoc {

bool IsUsableClassCode(std::span<const std::uint8_t> bytes) {
    // minor 16, major 46, little-endian
    constexpr std::uint8_t kHeader[] = {0x10, 0x00, 0x2E, 0x00};
    // Tested first because std::equal reads four bytes from the input; exactly four bytes are
    // refused, and so is a size equal to kMaxClassCodeSize.
    if (bytes.size() <= sizeof kHeader || bytes.size() >= kMaxClassCodeSize) return false;
    return std::equal(std::begin(kHeader), std::end(kHeader), bytes.begin()) && IsWholeBytecodeUnit(bytes);
}

}  // namespace vividoc

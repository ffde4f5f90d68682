/*
 * Answers lookups in both directions: find() scans the blocks for a code point, and cidTable gives
 * the code point of a CID at its distance from kFirstCid. Storing and looking up fold and limit a
 * CID alike, so both reach the same slot.
 */
#include "RadixaData.h"

#include <algorithm>

namespace vintrel_private {

RadixaData::RadixaData() {
    // -1 is no code point, so a CID that no entry named answers "not found".
    std::fill(std::begin(cidTable), std::end(cidTable), -1);
}

void RadixaData::storeCid(std::uint16_t cid, std::int32_t codePoint) {
    std::int32_t value = cid == kFoldedCid ? kFirstCid : cid;
    if (value < kFirstCid || value > kLastCid) return;
    cidTable[value - kFirstCid] = codePoint;
}

std::int32_t RadixaData::codePointForCid(std::uint32_t cid) const {
    if (cid == kFoldedCid) cid = kFirstCid;
    if (cid < static_cast<std::uint32_t>(kFirstCid) || cid > static_cast<std::uint32_t>(kLastCid)) return -1;
    return cidTable[cid - kFirstCid];
}

CodePointPlace RadixaData::find(std::int32_t codePoint) const {
    for (const auto& block : blocks) {
        if (block.first <= codePoint && codePoint <= block.last) {
            // Subtracting in 64 bits avoids overflow when `first` is far below zero. The index may
            // lie beyond a block's lists, so callers check it.
            const auto index = static_cast<std::int64_t>(codePoint) - block.first;
            return {&block, static_cast<std::size_t>(index)};
        }
    }
    return {};
}

std::int32_t codePointOf(std::int32_t first, std::size_t index) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(index));
}

}  // namespace vintrel_private

#pragma once

#include "RadixaRecords.h"
#include "RefCountObj.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vintrel_private {

// Where a code point sits: its block and its index inside the block's lists.
struct CodePointPlace {
    const CodePointBlock* block = nullptr;
    std::size_t index = 0;
};

// The database that handles share: blocks of code points, the radical-stroke
// source preference, and the reverse table from CID to code point.
class RadixaData : public RefCountObj {
public:
    static constexpr int kPreferenceCount = 6;
    static constexpr std::int32_t kFirstCid = 1124;
    static constexpr std::int32_t kLastCid = 23057;
    static constexpr std::int32_t kFoldedCid = 656;  // stands for the same character as kFirstCid
    static constexpr std::int32_t kCidCount = kLastCid - kFirstCid + 1;

    RadixaData();

    // Fills the reverse table for one Tolvo-Japan1-6 entry; CIDs outside the
    // collection's range are not kept.
    void storeCid(std::uint16_t cid, std::int32_t codePoint);
    std::int32_t codePointForCid(std::uint32_t cid) const;

    // The first block whose range holds the code point; no block gives an empty place.
    CodePointPlace find(std::int32_t codePoint) const;

    std::vector<CodePointBlock> blocks;
    std::int32_t sourcePreference[kPreferenceCount] = {5, 4, 3, 2, 1, 0};
    std::int32_t cidTable[kCidCount];
    std::uint16_t major = 1;
    std::uint16_t minor = 3;
    bool valid = false;
};

// The code point of element `index` of a block, wrapping like the 32-bit field
// it is stored in instead of overflowing on a corrupt `first`.
std::int32_t codePointOf(std::int32_t first, std::size_t index);

}  // namespace vintrel_private

#pragma once

#include <cstddef>
#include <cstdint>

namespace brkfs {

#pragma pack(push, 1)

// One run of file space and the versions that own it (0: free).
struct ExtentEntry {
    uint16_t owners = 0;
    uint32_t offset = 0;
    uint32_t length = 0;

    uint32_t end() const { return offset + length; }
};

#pragma pack(pop)

static_assert(sizeof(ExtentEntry) == 10);
static_assert(offsetof(ExtentEntry, offset) == 2);
static_assert(offsetof(ExtentEntry, length) == 6);

}  // namespace brkfs

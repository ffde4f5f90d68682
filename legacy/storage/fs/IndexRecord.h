#pragma once

#include <cstddef>
#include <cstdint>

namespace brkfs {

#pragma pack(push, 1)

// The reference to one chunk: a run of records of one class stored together.
// The flag byte and the cache index only mean something while the file is open;
// on disk they read 0 and 0xFFFF.
struct IndexRecord {
    uint8_t flags = 0;  // bit 0 in the chunk cache, bits 2-7 pin count
    uint8_t recordClass = 0;
    uint16_t count = 0;
    uint32_t offset = 0;  // 0: no stored records
    uint16_t cacheIndex = 0xFFFF;
};

#pragma pack(pop)

static_assert(sizeof(IndexRecord) == 10);
static_assert(offsetof(IndexRecord, recordClass) == 1);
static_assert(offsetof(IndexRecord, count) == 2);
static_assert(offsetof(IndexRecord, offset) == 4);
static_assert(offsetof(IndexRecord, cacheIndex) == 8);

}  // namespace brkfs

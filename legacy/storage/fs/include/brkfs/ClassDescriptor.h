#pragma once

#include <cstddef>
#include <cstdint>

namespace brkfs {

#pragma pack(push, 1)

// How the records of one table class are sized and chunked. Files keep one per
// class; applications pass theirs in the TSAppID block starting at class 4.
struct ClassDescriptor {
    enum Flags : uint16_t {
        EndsWithRID = 0x0001,
        SwapOnConvert = 0x0008,
        FixedClass = 0x0010,
        IndexRecords = 0x0020,
    };

    uint16_t flags = 0;
    uint8_t memoryShift = 0;
    uint8_t chunkShift = 0;
    uint16_t recordSize = 0;  // 1 for a byte-stream class
    uint16_t maxRecords = 0;  // largest number of records in one chunk
    uint16_t fillThreshold = 0;
    uint32_t nextRID = 0;

    // Everything but the RID counter, which is per file.
    bool sameShape(const ClassDescriptor& other) const {
        return flags == other.flags && memoryShift == other.memoryShift && chunkShift == other.chunkShift &&
               recordSize == other.recordSize && maxRecords == other.maxRecords &&
               fillThreshold == other.fillThreshold;
    }
    void takeShape(const ClassDescriptor& other) {
        const uint32_t counter = nextRID;
        *this = other;
        nextRID = counter;
    }
};

#pragma pack(pop)

static_assert(sizeof(ClassDescriptor) == 14);
static_assert(offsetof(ClassDescriptor, memoryShift) == 2);
static_assert(offsetof(ClassDescriptor, chunkShift) == 3);
static_assert(offsetof(ClassDescriptor, recordSize) == 4);
static_assert(offsetof(ClassDescriptor, maxRecords) == 6);
static_assert(offsetof(ClassDescriptor, fillThreshold) == 8);
static_assert(offsetof(ClassDescriptor, nextRID) == 10);

// Only these leading bytes describe the class; the RID counter is per file.
inline constexpr size_t kDescriptorShapeBytes = offsetof(ClassDescriptor, nextRID);

// Classes 0 to 3 exist in every file before the application's own.
inline constexpr unsigned kFixedClassCount = 4;

}  // namespace brkfs

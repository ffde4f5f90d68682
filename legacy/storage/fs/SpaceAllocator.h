#pragma once

#include "ExtentList.h"
#include "Result.h"

#include <cstdint>

namespace brkfs {

class SpaceFile;
struct TSFileHeader;

// Hands out and takes back file space for the versions a storage file holds.
// Changed data never goes over space another version still owns, so a crash
// mid-session leaves the saved and committed versions whole.
class SpaceAllocator {
public:
    static constexpr uint32_t kUnit = 64;
    static constexpr uint32_t kGrowthUnit = 4096;

    SpaceAllocator(TSFileHeader& header, ExtentList& extents, SpaceFile& file)
        : header_(header), extents_(extents), file_(file) {}

    uint16_t currentSet() const;

    Result allocate(uint32_t size, uint16_t owners, uint32_t& offset);
    Result release(uint32_t offset, uint32_t size, uint16_t owners);
    // Moves the file from one set of versions to the next and writes the list.
    Result changeVersions(uint16_t clear, uint16_t test, uint16_t set, bool trim);

    static uint32_t roundUp(uint32_t size, uint32_t unit) { return (size + unit - 1) / unit * unit; }

private:
    Result takeFrom(size_t index, uint32_t size, uint16_t owners, uint32_t& offset);
    Result growAsFree(uint32_t size);
    Result grow(uint32_t bytes);
    Result setEnd(uint32_t end);
    void trimTail();
    void writeList();

    TSFileHeader& header_;
    ExtentList& extents_;
    SpaceFile& file_;
};

}  // namespace brkfs

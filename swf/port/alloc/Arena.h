#pragma once

#include "Chunk.h"
#include "RecursiveSpinLock.h"

#include <cstddef>
#include <cstdint>

namespace vantry_alloc {

struct TreeChunk;

// One locked boundary-tag heap. Its header lies at the start of its first region; further
// regions come from the system as it grows and go back when they are wholly free. Every block it
// hands out carries, in the word after it, the arena's address XORed with the process guard word.
class Arena {
public:
    static constexpr size_t kSmallBins = 32;
    static constexpr size_t kTreeBins = 32;
    static constexpr size_t kMaxRegions = 256;
    // Requests this close to the size of the address space are refused before any arithmetic.
    static constexpr size_t kMaxRequest = ~size_t{0} - 64;

    // A new arena whose first region holds a request of `capacity` bytes; null when the system
    // has no memory for it.
    static Arena* Create(size_t capacity);
    // Gives back the regions of an arena that was never used.
    void Destroy();
    // The arena that made `memory`, checked against the guard word.
    static Arena* OwnerOf(void* memory);

    RecursiveSpinLock& Lock() { return lock_; }

    // Both under the arena's lock. Allocate gives null when no memory can be obtained.
    void* Allocate(size_t request);
    void Free(void* memory);

    // What tests and the cache look at.
    const Chunk* Top() const { return top_; }
    size_t TopSize() const { return topSize_; }
    size_t Footprint() const { return footprint_; }
    size_t RegionCount() const { return regionCount_; }
    bool HoldsInRegions(const void* address) const;

private:
    struct Region {
        char* base;
        size_t size;
    };

    Arena() = default;
    void checkGuard() const;
    size_t footer() const { return reinterpret_cast<uintptr_t>(this) ^ guard_; }
    void checkLink(const Chunk* link) const;

    // Bins (ArenaBins.cpp).
    void insertChunk(Chunk* chunk, size_t size);
    void unlinkChunk(Chunk* chunk, size_t size);
    void insertSmall(Chunk* chunk, size_t size);
    void unlinkFromList(Chunk* chunk);
    void insertTree(TreeChunk* chunk, size_t size);
    void unlinkTree(TreeChunk* chunk);
    Chunk* takeSmall(size_t index);
    Chunk* bestTreeChunk(size_t size);
    Chunk* smallestTreeChunk();
    Chunk* smallBin(size_t index) { return &smallBins_[index]; }

    // Cutting blocks.
    void* finishInUse(Chunk* chunk, size_t size);
    void* splitOff(Chunk* chunk, size_t chunkSize, size_t size, bool remainderBecomesDesignated);
    void setFree(Chunk* chunk, size_t size);
    void replaceDesignated(Chunk* chunk, size_t size);
    void* fromDesignated(size_t size);
    void* fromTop(size_t size);
    void setTop(Chunk* chunk, size_t size);

    // Regions (ArenaRegions.cpp).
    void* fromSystem(size_t size);
    void* allocateDirect(size_t size);
    void freeDirect(Chunk* chunk);
    bool addRegion(char* base, size_t size, size_t request, void*& block);
    Region* regionHolding(const void* address);
    void removeRegion(Region* region);
    void noteObtained(char* base, size_t size);
    void trim();
    bool releaseTopTail();
    bool releaseFreeRegions();

    size_t flags_ = 0;
    RecursiveSpinLock lock_;
    uintptr_t guard_ = 0;
    Chunk* top_ = nullptr;
    size_t topSize_ = 0;
    Chunk* designated_ = nullptr;
    size_t designatedSize_ = 0;
    Chunk smallBins_[kSmallBins] = {};
    TreeChunk* treeBins_[kTreeBins] = {};
    uint32_t smallMap_ = 0;
    uint32_t treeMap_ = 0;
    char* leastAddress_ = nullptr;
    Region regions_[kMaxRegions] = {};
    size_t regionCount_ = 0;
    size_t footprint_ = 0;
    size_t peakFootprint_ = 0;
    size_t trimThreshold_ = 0;
    unsigned releaseCountdown_ = 0;
};

}  // namespace vantry_alloc

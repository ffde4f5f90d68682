// How an arena grows by regions from the system and gives them back: only whole system
// allocations are ever released, checked through VirtualQuery first.
#include "Arena.h"
#include "ArenaLayout.h"
#include "ProcessParameters.h"
#include "SystemMemory.h"

#include <algorithm>

namespace vantry_alloc {
namespace {

// Room a grown region keeps beyond its block: the fence and a top chunk of the minimum size.
constexpr size_t kGrowthSlack = 48;
constexpr size_t kDirectSlack = 31;
// The top keeps this much after a trim.
constexpr size_t kTrimKeep = kGranularity - 40;

}  // namespace

void* Arena::fromSystem(size_t size) {
    if ((flags_ & kDirectMappingAllowed) != 0 && size >= kDirectThreshold) {
        if (void* block = allocateDirect(size)) return block;
    }
    if (size > ~size_t{0} - kGranularity - kGrowthSlack) return nullptr;
    const size_t regionSize = RoundUp(size + kGrowthSlack, kGranularity);
    // Asking for the space right after the top's region first lets the top simply grow, and a
    // top that grew can later shrink again.
    const Region* topRegion = regionHolding(top_);
    char* base = ObtainSystemMemoryAt(topRegion->base + topRegion->size, regionSize);
    if (base == nullptr) base = ObtainSystemMemory(regionSize);
    if (base == nullptr) return nullptr;
    void* block = nullptr;
    if (!addRegion(base, regionSize, size, block)) {
        ReleaseSystemMemory(base, regionSize);
        return nullptr;
    }
    trimThreshold_ = kTrimThreshold;
    return block != nullptr ? block : fromTop(size);
}

bool Arena::addRegion(char* base, size_t size, size_t request, void*& block) {
    Region* topRegion = regionHolding(top_);
    if (topRegion->base + topRegion->size == base) {
        topRegion->size += size;
        noteObtained(base, size);
        setTop(top_, topSize_ + size);
        Chunk::At(base + size - kFenceBytes)->head = Chunk::kInUse;
        return true;
    }
    for (size_t i = 0; i < regionCount_; ++i) {
        Region& region = regions_[i];
        // The first region starts with this header, not with a chunk, so nothing joins before it.
        if (region.base == reinterpret_cast<char*>(this) || base + size != region.base) continue;
        region.base = base;
        region.size += size;
        noteObtained(base, size);
        Chunk* chunk = Chunk::At(base);
        chunk->previousFoot = 0;
        chunk->head = request | Chunk::kPreviousInUse | Chunk::kInUse;
        // The rest is made an in-use chunk and freed, which merges it with what followed.
        Chunk* rest = chunk->At(static_cast<ptrdiff_t>(request));
        rest->previousFoot = footer();
        rest->head = (size - request) | Chunk::kPreviousInUse | Chunk::kInUse;
        rest->Next()->previousFoot = footer();
        Free(rest->Memory());
        block = chunk->Memory();
        return true;
    }
    if (regionCount_ == kMaxRegions) return false;
    regions_[regionCount_++] = {base, size};
    noteObtained(base, size);
    // The old top stays behind as an ordinary free chunk, closed by its region's fence.
    Chunk* oldTop = top_;
    const size_t oldTopSize = topSize_;
    setTop(Chunk::At(base), size - kFenceBytes);
    Chunk::At(base + size - kFenceBytes)->head = Chunk::kInUse;
    setFree(oldTop, oldTopSize);
    insertChunk(oldTop, oldTopSize);
    return true;
}

void Arena::noteObtained(char* base, size_t size) {
    footprint_ += size;
    peakFootprint_ = std::max(peakFootprint_, footprint_);
    leastAddress_ = std::min(leastAddress_, base);
}

Arena::Region* Arena::regionHolding(const void* address) {
    const char* at = static_cast<const char*>(address);
    for (size_t i = 0; i < regionCount_; ++i) {
        if (at >= regions_[i].base && at < regions_[i].base + regions_[i].size) return &regions_[i];
    }
    return nullptr;
}

void Arena::removeRegion(Region* region) {
    std::copy(region + 1, regions_ + regionCount_, region);
    --regionCount_;
}

void* Arena::allocateDirect(size_t size) {
    if (size > ~size_t{0} - kGranularity - kDirectSlack) return nullptr;
    const size_t regionSize = RoundUp(size + kDirectSlack, kGranularity);
    char* base = ObtainSystemMemory(regionSize, true);
    if (base == nullptr) return nullptr;
    footprint_ += regionSize;
    peakFootprint_ = std::max(peakFootprint_, footprint_);
    Chunk* chunk = Chunk::At(base);
    chunk->previousFoot = Chunk::kDirect;
    chunk->head = (regionSize - kFenceBytes) | Chunk::kPreviousInUse | Chunk::kInUse;
    Chunk* fence = chunk->Next();
    fence->previousFoot = footer();
    fence->head = Chunk::kPreviousInUse | Chunk::kInUse;
    return chunk->Memory();
}

void Arena::freeDirect(Chunk* chunk) {
    const size_t regionSize = chunk->Size() + kFenceBytes;
    // A region that fails the release test cannot be handed out again either: it is left alone.
    if (ReleaseSystemMemory(chunk->Address(), regionSize)) footprint_ -= regionSize;
}

void Arena::trim() {
    const bool released = releaseTopTail() | releaseFreeRegions();
    // Trimming again after every free would only repeat the failed queries.
    if (!released && topSize_ > trimThreshold_) trimThreshold_ = ~size_t{0};
}

bool Arena::releaseTopTail() {
    Region* region = regionHolding(top_);
    char* end = region->base + region->size;
    char* start = AllocationStartFrom(region->base, end, top_->Address() + kTrimKeep);
    if (start >= end || !ReleaseSystemMemory(start, static_cast<size_t>(end - start))) return false;
    footprint_ -= static_cast<size_t>(end - start);
    region->size = static_cast<size_t>(start - region->base);
    setTop(top_, static_cast<size_t>(start - kFenceBytes - top_->Address()));
    Chunk::At(start - kFenceBytes)->head = Chunk::kInUse;
    return true;
}

bool Arena::releaseFreeRegions() {
    bool released = false;
    for (size_t i = 0; i < regionCount_;) {
        Region& region = regions_[i];
        Chunk* first = Chunk::At(region.base);
        const size_t chunkSize = region.size - kFenceBytes;
        const bool holdsArena = region.base == reinterpret_cast<char*>(this);
        const bool holdsTop = top_->Address() >= region.base && top_->Address() < region.base + region.size;
        if (holdsArena || holdsTop || first->InUse() || first->Size() != chunkSize) {
            ++i;
            continue;
        }
        const bool designated = first == designated_;
        if (designated) {
            designated_ = nullptr;
            designatedSize_ = 0;
        } else {
            unlinkChunk(first, chunkSize);
        }
        if (!ReleaseSystemMemory(region.base, region.size)) {
            if (designated)
                replaceDesignated(first, chunkSize);
            else
                insertChunk(first, chunkSize);
            ++i;
            continue;
        }
        footprint_ -= region.size;
        removeRegion(&region);
        released = true;
    }
    return released;
}

}  // namespace vantry_alloc

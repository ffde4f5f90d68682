// Allocation and free inside one arena, in the manner of a boundary-tag heap: exact small bins
// first, then a designated remainder that keeps runs of small requests close together, then the
// best-fitting large chunk, then the top chunk, then the system.
#include "Arena.h"

#include "ArenaLayout.h"
#include "ProcessParameters.h"
#include "SystemMemory.h"

#include <algorithm>
#include <new>

namespace vantry_alloc {
namespace {

// Small bins are 8 bytes apart, so a chunk's bin is its size divided by 8. The largest, 248, gives
// 31, the last bit of the 32-bit map.
constexpr size_t kLargestSmallChunk = 248;
constexpr size_t kLargeChunk = 256;

}  // namespace

// Lays out the first region as the arena's own header, then one top chunk, then the fence. Answers
// null when the capacity is too large or the system has no memory.
Arena* Arena::Create(size_t capacity) {
    const ProcessParameters& parameters = Parameters();
    const size_t overhead = kArenaHeaderBytes + kFenceBytes + 48;
    // Tested by subtraction before anything is added, so that the sum and its rounding below
    // cannot wrap around to a small size.
    if (capacity > ~size_t{0} - (overhead + parameters.pageSize + kGranularity)) return nullptr;
    const size_t size = RoundUp(capacity + overhead, kGranularity);
    char* base = ObtainSystemMemory(size);
    if (base == nullptr) return nullptr;
    Arena* arena = new (base) Arena();
    arena->flags_ = kDirectMappingAllowed | kLockingOn | kNonContiguous;
    arena->guard_ = parameters.guard;
    // An empty bin is a ring of one whose links point back at the bin.
    for (Chunk& bin : arena->smallBins_) bin.forward = bin.back = &bin;
    arena->leastAddress_ = base;
    arena->regions_[0] = {base, size};
    arena->regionCount_ = 1;
    arena->footprint_ = arena->peakFootprint_ = size;
    arena->trimThreshold_ = kTrimThreshold;
    arena->releaseCountdown_ = kReleaseCheckInterval;
    arena->setTop(Chunk::At(base + kArenaHeaderBytes), size - kArenaHeaderBytes - kFenceBytes);
    // The fence reads as a chunk in use, so merging to the right stops at the end of the region.
    Chunk::At(base + size - kFenceBytes)->head = Chunk::kInUse;
    return arena;
}

void Arena::Destroy() {
    // The header lives in the first region, so the list is copied out before anything goes.
    Region regions[kMaxRegions];
    const size_t count = regionCount_;
    std::copy(regions_, regions_ + count, regions);
    // Goes from last to first, so the region that holds this object is released at the end. The
    // arena must not be used afterwards.
    for (size_t i = count; i-- > 0;) ReleaseSystemMemory(regions[i].base, regions[i].size);
}

// The chunk after a block in use holds the arena's address combined with the guard by exclusive
// or; applying the guard again restores the address. It must be a multiple of 8 and lead to the
// same guard word before it is accepted.
Arena* Arena::OwnerOf(void* memory) {
    Chunk* chunk = Chunk::OfMemory(memory);
    if (!chunk->InUse())
        AbortOnCorruption("Attempt to free block %p, which is not in use - aborting!", memory);
    const uintptr_t guard = Parameters().guard;
    auto* arena = reinterpret_cast<Arena*>(chunk->Next()->previousFoot ^ guard);
    if ((reinterpret_cast<uintptr_t>(arena) & 7) != 0 || arena->guard_ != guard)
        AbortOnCorruption("The footer of block %p does not name an arena - aborting!", memory);
    return arena;
}

void Arena::checkGuard() const {
    if (guard_ != Parameters().guard)
        AbortOnCorruption("The guard word of arena %p was overwritten - aborting!", this);
}

bool Arena::HoldsInRegions(const void* address) const {
    return const_cast<Arena*>(this)->regionHolding(address) != nullptr;
}

void* Arena::Allocate(size_t request) {
    checkGuard();
    if (request >= kMaxRequest) return nullptr;
    const size_t size = PaddedSize(request);
    if (size <= kLargestSmallChunk) {
        const size_t index = size >> 3;
        const uint32_t bits = smallMap_ >> index;
        // The exact bin, or the next one up, whose extra 8 bytes stay with the block.
        if ((bits & 3) != 0) {
            // The second term is 1 when the exact bin is empty. For a size of 40 the index is 5;
            // if only bin 6 has chunks, `taken` becomes 6 and the block gets 48 bytes.
            const size_t taken = index + (~bits & 1);
            return finishInUse(takeSmall(taken), taken << 3);
        }
        // Larger chunks are broken up only when the designated remainder is too small; otherwise
        // the request falls through to fromDesignated() below.
        if (size > designatedSize_) {
            if (bits != 0) {
                // The lowest set bit is the smallest bin that fits, and the test above keeps zero
                // away from the bit count. With index 5 and only bin 9 filled, bit 4 is set, and a
                // 72-byte chunk is split into 40 and 32.
                const size_t taken = index + __builtin_ctz(bits);
                return splitOff(takeSmall(taken), taken << 3, size, true);
            }
            if (Chunk* chunk = treeMap_ != 0 ? smallestTreeChunk() : nullptr) {
                const size_t chunkSize = chunk->Size();
                unlinkChunk(chunk, chunkSize);
                return splitOff(chunk, chunkSize, size, true);
            }
        }
    } else if (Chunk* chunk = treeMap_ != 0 ? bestTreeChunk(size) : nullptr) {
        const size_t chunkSize = chunk->Size();
        // The designated remainder wins when it fits at least as well.
        if (designatedSize_ < size || chunkSize - size < designatedSize_ - size) {
            unlinkChunk(chunk, chunkSize);
            return splitOff(chunk, chunkSize, size, false);
        }
    }
    if (size <= designatedSize_) return fromDesignated(size);
    // The top must keep at least a minimum chunk after the split, so that it stays a valid chunk.
    if (size + Chunk::kMinimum <= topSize_) return fromTop(size);
    return fromSystem(size);
}

// Hands out the whole chunk and writes the footer by which OwnerOf() finds the arena. The previous
// chunk can be marked in use without a look, because Free() merges neighbours and leaves no two
// free chunks side by side.
void* Arena::finishInUse(Chunk* chunk, size_t size) {
    chunk->head = size | Chunk::kPreviousInUse | Chunk::kInUse;
    Chunk* next = chunk->At(static_cast<ptrdiff_t>(size));
    next->head |= Chunk::kPreviousInUse;
    next->previousFoot = footer();
    return chunk->Memory();
}

// The size is stored in the next chunk, where Free() reads it to step back to this one. Clearing
// that chunk's bit marks the field as a size and no longer an arena footer.
void Arena::setFree(Chunk* chunk, size_t size) {
    chunk->head = size | Chunk::kPreviousInUse;
    Chunk* next = chunk->At(static_cast<ptrdiff_t>(size));
    next->previousFoot = size;
    next->head &= ~Chunk::kPreviousInUse;
}

// The chunk must already be out of its bin. A rest below the minimum cannot stand alone and goes
// out with the block.
void* Arena::splitOff(Chunk* chunk, size_t chunkSize, size_t size, bool remainderBecomesDesignated) {
    const size_t rest = chunkSize - size;
    if (rest < Chunk::kMinimum) return finishInUse(chunk, chunkSize);
    chunk->head = size | Chunk::kPreviousInUse | Chunk::kInUse;
    Chunk* remainder = chunk->At(static_cast<ptrdiff_t>(size));
    remainder->previousFoot = footer();
    setFree(remainder, rest);
    if (remainderBecomesDesignated)
        replaceDesignated(remainder, rest);
    else
        insertChunk(remainder, rest);
    return chunk->Memory();
}

void Arena::replaceDesignated(Chunk* chunk, size_t size) {
    // The old remainder is in no bin, so it has to be filed before its pointer is overwritten, or
    // its memory could not be found again.
    if (designatedSize_ != 0) insertChunk(designated_, designatedSize_);
    designated_ = chunk;
    designatedSize_ = size;
}

void* Arena::fromDesignated(size_t size) {
    Chunk* chunk = designated_;
    const size_t rest = designatedSize_ - size;
    if (rest < Chunk::kMinimum) {
        designated_ = nullptr;
        designatedSize_ = 0;
        return finishInUse(chunk, size + rest);
    }
    chunk->head = size | Chunk::kPreviousInUse | Chunk::kInUse;
    designated_ = chunk->At(static_cast<ptrdiff_t>(size));
    designatedSize_ = rest;
    designated_->previousFoot = footer();
    setFree(designated_, rest);
    return chunk->Memory();
}

void* Arena::fromTop(size_t size) {
    Chunk* chunk = top_;
    const size_t rest = topSize_ - size;
    chunk->head = size | Chunk::kPreviousInUse | Chunk::kInUse;
    setTop(chunk->At(static_cast<ptrdiff_t>(size)), rest);
    top_->previousFoot = footer();
    return chunk->Memory();
}

void Arena::setTop(Chunk* chunk, size_t size) {
    top_ = chunk;
    topSize_ = size;
    chunk->head = size | Chunk::kPreviousInUse;
}

// Joins the block with free neighbours on either side and then leaves the result in the top, in
// the designated remainder or in a bin. Directly mapped blocks go their own way first.
void Arena::Free(void* memory) {
    checkGuard();
    Chunk* chunk = Chunk::OfMemory(memory);
    if (!chunk->InUse())
        AbortOnCorruption("Attempt to free block %p, which is not in use - aborting!", memory);
    if (chunk->IsDirect()) {
        freeDirect(chunk);
        return;
    }
    size_t size = chunk->Size();
    // The next chunk's bit must agree with this block's own head. A clear bit there means the
    // block was already given back.
    Chunk* next = chunk->At(static_cast<ptrdiff_t>(size));
    if (!next->PreviousInUse())
        AbortOnCorruption("Attempt to free already freed memory block %p - aborting!", memory);
    if (!chunk->PreviousInUse()) {
        const size_t previousSize = chunk->previousFoot;
        Chunk* previous = chunk->At(-static_cast<ptrdiff_t>(previousSize));
        checkLink(previous);
        size += previousSize;
        chunk = previous;
        // The designated remainder is in no bin, so there is nothing to unlink. If the right
        // neighbour is in use it simply grows; otherwise the merge goes on below.
        if (chunk != designated_) {
            unlinkChunk(chunk, previousSize);
        } else if (next->InUse()) {
            designatedSize_ = size;
            setFree(chunk, size);
            return;
        }
    }
    if (!next->InUse()) {
        if (next == top_) {
            setTop(chunk, topSize_ + size);
            // After a merge to the left the chunk may be the designated remainder itself. It is
            // now part of the top, so leaving the fields set would offer the same memory twice.
            if (chunk == designated_) {
                designated_ = nullptr;
                designatedSize_ = 0;
            }
            if (topSize_ > trimThreshold_) trim();
            return;
        }
        if (next == designated_) {
            designatedSize_ += size;
            designated_ = chunk;
            setFree(chunk, designatedSize_);
            return;
        }
        const size_t nextSize = next->Size();
        unlinkChunk(next, nextSize);
        size += nextSize;
        setFree(chunk, size);
        // The designated remainder has grown on both sides and must not be put into a bin as well.
        if (chunk == designated_) {
            designatedSize_ = size;
            return;
        }
    } else {
        setFree(chunk, size);
    }
    insertChunk(chunk, size);
    // Only chunks of at least 256 bytes that end up in a bin count down, so the regions are looked
    // through once in every kReleaseCheckInterval such frees.
    if (size >= kLargeChunk && --releaseCountdown_ == 0) {
        releaseCountdown_ = kReleaseCheckInterval;
        releaseFreeRegions();
    }
}

}  // namespace vantry_alloc

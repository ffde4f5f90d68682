// The free lists of an arena: small bins of one chunk size each (16 to 248 bytes), and tree bins
// of size ranges, each kept in ascending size so the first chunk large enough is the best fit.
#include "Arena.h"
#include "ProcessParameters.h"

namespace vantry_alloc {
namespace {

constexpr size_t kLargeChunk = 256;

// Two bins for every power of two from 256 bytes, the second for the upper half of the range.
size_t treeIndex(size_t size) {
    if (size < kLargeChunk) return 0;
    if (size >= (size_t{1} << 24)) return Arena::kTreeBins - 1;
    const unsigned k = 31 - __builtin_clz(static_cast<unsigned>(size >> 8));
    return 2 * k + ((size >> (k + 7)) & 1);
}

void linkBefore(Chunk* chunk, Chunk* next) {
    chunk->forward = next;
    chunk->back = next->back;
    next->back->forward = chunk;
    next->back = chunk;
}

}  // namespace

void Arena::checkLink(const Chunk* link) const {
    if (reinterpret_cast<const char*>(link) < leastAddress_)
        AbortOnCorruption("Free list link %p lies outside its arena - aborting!", link);
}

void Arena::insertChunk(Chunk* chunk, size_t size) {
    if (size < kLargeChunk) {
        insertSmall(chunk, size);
        return;
    }
    insertTree(chunk, size);
}

void Arena::insertSmall(Chunk* chunk, size_t size) {
    const size_t index = size >> 3;
    linkBefore(chunk, smallBin(index)->forward);
    smallMap_ |= 1u << index;
}

void Arena::insertTree(Chunk* chunk, size_t size) {
    const size_t index = treeIndex(size);
    Chunk* bin = treeBin(index);
    Chunk* next = bin->forward;
    while (next != bin && next->Size() < size) next = next->forward;
    linkBefore(chunk, next);
    treeMap_ |= 1u << index;
}

void Arena::unlinkFromList(Chunk* chunk) {
    Chunk* forward = chunk->forward;
    Chunk* back = chunk->back;
    checkLink(forward);
    checkLink(back);
    if (forward->back != chunk || back->forward != chunk)
        AbortOnCorruption("Free list of the chunk at %p is broken - aborting!", chunk);
    forward->back = back;
    back->forward = forward;
}

void Arena::unlinkChunk(Chunk* chunk, size_t size) {
    unlinkFromList(chunk);
    if (size < kLargeChunk) {
        const size_t index = size >> 3;
        if (smallBin(index)->forward == smallBin(index)) smallMap_ &= ~(1u << index);
        return;
    }
    const size_t index = treeIndex(size);
    if (treeBin(index)->forward == treeBin(index)) treeMap_ &= ~(1u << index);
}

Chunk* Arena::takeSmall(size_t index) {
    Chunk* chunk = smallBin(index)->forward;
    unlinkChunk(chunk, index << 3);
    return chunk;
}

Chunk* Arena::bestTreeChunk(size_t size) {
    const size_t first = treeIndex(size);
    uint32_t candidates = treeMap_ & ~((1u << first) - 1);
    while (candidates != 0) {
        const size_t index = __builtin_ctz(candidates);
        Chunk* bin = treeBin(index);
        for (Chunk* chunk = bin->forward; chunk != bin; chunk = chunk->forward) {
            checkLink(chunk);
            if (chunk->Size() >= size) return chunk;
        }
        candidates &= candidates - 1;
    }
    return nullptr;
}

}  // namespace vantry_alloc

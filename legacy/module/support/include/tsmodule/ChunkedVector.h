#pragma once

#include "tsmodule/ModuleContainers.h"

#include <cstdint>
#include <utility>

namespace tsmodule {

// A sequence that grows a chunk at a time and never moves what it holds. A
// vector doubling to megabytes copies every element again at each step and
// takes each larger block as fresh pages from the system, each a page fault
// on its first touch; a chunk is written once. The first chunk grows as it
// fills, so a short sequence stays small.
template <typename T, uint32_t kChunkBits = 11>
class ChunkedVector {
public:
    static constexpr uint32_t kChunkLength = 1u << kChunkBits;

    uint32_t size() const { return size_; }
    T& operator[](uint32_t at) { return chunks_[at >> kChunkBits][at & (kChunkLength - 1)]; }
    const T& operator[](uint32_t at) const { return chunks_[at >> kChunkBits][at & (kChunkLength - 1)]; }

    // Raises FailedAllocation, changing nothing, when there is no room.
    void push_back(const T& value) {
        if (chunks_.empty() || chunks_.back().size() == kChunkLength) {
            ModuleVector<T> chunk;
            if (!chunks_.empty()) chunk.reserve(kChunkLength);
            chunks_.push_back(std::move(chunk));
        }
        chunks_.back().push_back(value);
        ++size_;
    }

    // Gives the memory back: assigning an empty list would keep the blocks.
    void clear() {
        ModuleVector<ModuleVector<T>>().swap(chunks_);
        size_ = 0;
    }

private:
    ModuleVector<ModuleVector<T>> chunks_;
    uint32_t size_ = 0;
};

}  // namespace tsmodule

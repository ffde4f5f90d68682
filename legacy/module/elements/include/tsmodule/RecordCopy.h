#pragma once

#include "tsmodule/ModuleMemory.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace tsmodule {

struct BlockRelease {
    void operator()(uint8_t* block) const noexcept { freeBlock(block); }
};
// A block of module memory until an element takes it.
using OwnedBytes = std::unique_ptr<uint8_t, BlockRelease>;

// A copy of `size` bytes in module memory; raises FailedAllocation with
// `message` when there is none.
inline OwnedBytes CopyBytes(const uint8_t* bytes, uint32_t size, const char* message) {
    OwnedBytes copy(static_cast<uint8_t*>(allocateOrThrow(size, message)));
    std::memcpy(copy.get(), bytes, size);
    return copy;
}

}  // namespace tsmodule

#pragma once

#include "tsmodule/ModuleMemory.h"

#include <cstddef>
#include <limits>

namespace tsmodule {

// The standard containers' allocator over the framework's memory service. A
// failed allocation raises FailedAllocation; the containers' own guarantees
// then leave a failed append without effect.
template <typename T>
class ModuleAllocator {
public:
    using value_type = T;

    ModuleAllocator() noexcept = default;
    template <typename U>
    ModuleAllocator(const ModuleAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            allocateOrThrow(0xFFFFFFFFu, kFailed);
        return static_cast<T*>(allocateOrThrow(count * sizeof(T), kFailed));
    }
    void deallocate(T* block, std::size_t) noexcept { freeBlock(block); }

    template <typename U>
    bool operator==(const ModuleAllocator<U>&) const noexcept {
        return true;
    }

private:
    static constexpr const char* kFailed = "Allocation failed in a module container!";
};

}  // namespace tsmodule

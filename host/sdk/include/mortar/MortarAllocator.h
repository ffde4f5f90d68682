#pragma once

// A standard allocator over Mortar, for containers that one module fills and
// another frees: a vector a plug-in copies into its caller's hands grows with
// the same heap the caller's destructor gives it back to, whatever the
// caller's own operator new is.
#include "mortar/Mortar.h"

#include <cstddef>
#include <new>

template <class T>
class MortarAllocator {
public:
    using value_type = T;
    static_assert(alignof(T) <= 8, "Mortar aligns its blocks to 8");

    MortarAllocator() noexcept = default;
    template <class U>
    MortarAllocator(const MortarAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(0xFFFFFFFFu) / sizeof(T)) throw std::bad_alloc();
        if (void* block = MortarAlloc(static_cast<std::uint32_t>(count * sizeof(T))))
            return static_cast<T*>(block);
        throw std::bad_alloc();
    }
    void deallocate(T* block, std::size_t) noexcept { MortarFree(block); }

    template <class U>
    bool operator==(const MortarAllocator<U>&) const noexcept {
        return true;
    }
    template <class U>
    bool operator!=(const MortarAllocator<U>&) const noexcept {
        return false;
    }
};

// A plug-in's global allocation operators take their memory from the host's
// allocator, so blocks the host and the plug-in hand each other share one heap.
#include "mortar/Mortar.h"

#include <cstdint>
#include <new>

namespace {

void* allocate(std::size_t size) {
    if (void* block = MortarAlloc(static_cast<std::uint32_t>(size))) return block;
    throw std::bad_alloc();
}

// Mortar aligns to 8; a stricter alignment takes a larger block and keeps the
// start of the real block just before the aligned address.
void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    const std::size_t align = static_cast<std::size_t>(alignment);
    auto* raw = static_cast<char*>(allocate(size + align + sizeof(void*)));
    const auto aligned = (reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*) + align - 1) & ~(align - 1);
    reinterpret_cast<void**>(aligned)[-1] = raw;
    return reinterpret_cast<void*>(aligned);
}

void freeAligned(void* block) {
    if (block) MortarFree(static_cast<void**>(block)[-1]);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return MortarAlloc(static_cast<std::uint32_t>(size));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return MortarAlloc(static_cast<std::uint32_t>(size));
}
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void operator delete(void* block) noexcept { MortarFree(block); }
void operator delete[](void* block) noexcept { MortarFree(block); }
void operator delete(void* block, std::size_t) noexcept { MortarFree(block); }
void operator delete[](void* block, std::size_t) noexcept { MortarFree(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { MortarFree(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { MortarFree(block); }
void operator delete(void* block, std::align_val_t) noexcept { freeAligned(block); }
void operator delete[](void* block, std::align_val_t) noexcept { freeAligned(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { freeAligned(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { freeAligned(block); }

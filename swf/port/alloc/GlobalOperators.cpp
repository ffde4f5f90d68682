// The module's global operator new and delete. A module that links this library gets every
// C++ allocation of its own from the pool; other modules keep theirs.
#include "vantryalloc/PoolAllocator.h"

#include <cstdlib>
#include <new>

namespace {

#ifdef VANTRY_ALLOC_CRT
// The diagnosing build: the C runtime's allocator behind the same operators.
void* obtain(std::size_t size) { return std::malloc(size != 0 ? size : 1); }
void give(void* block) { std::free(block); }
#else
void* obtain(std::size_t size) { return vantry_alloc::AllocateOrNull(size); }
void give(void* block) { vantry_alloc::Release(block); }
#endif

// No new-handler is called: the pool has nothing it could free on request.
void* obtainOrThrow(std::size_t size) {
    if (void* block = obtain(size)) return block;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return obtainOrThrow(size); }
void* operator new[](std::size_t size) { return obtainOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return obtain(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return obtain(size); }
void operator delete(void* block) noexcept { give(block); }
void operator delete[](void* block) noexcept { give(block); }
void operator delete(void* block, std::size_t) noexcept { give(block); }
void operator delete[](void* block, std::size_t) noexcept { give(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { give(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { give(block); }

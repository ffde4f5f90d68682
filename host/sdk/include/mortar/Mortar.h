#pragma once

// The host's allocator. Every block handed between the host and a plug-in comes
// from here, so whichever module frees it, the same heap takes it back.
#include <cstdint>

#ifdef MORTAR_BUILD
#define MORTAR_API __declspec(dllexport)
#else
#define MORTAR_API __declspec(dllimport)
#endif

extern "C" {

// A block of at least `size` bytes, 8-byte aligned, or null when the heap is full.
MORTAR_API void* MortarAlloc(std::uint32_t size);
// Takes back a block of MortarAlloc or MortarRealloc; null does nothing.
MORTAR_API void MortarFree(void* block);
// Grows or shrinks a block, keeping its bytes; null allocates, and on failure the
// old block stays valid and null is answered.
MORTAR_API void* MortarRealloc(void* block, std::uint32_t size);
// The usable size of a block, 0 for null.
MORTAR_API std::uint32_t MortarSize(const void* block);
}

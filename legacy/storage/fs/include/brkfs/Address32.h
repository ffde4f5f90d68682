#pragma once

#include <cstdint>

namespace brkfs {

// The library's records keep addresses of procedures, arrays and file records
// in 32 bits, as on the platform.
static_assert(sizeof(void*) == 4, "records keep addresses in 32 bits");

template <typename Pointer>
Pointer pointerAt(uint32_t address) {
    return reinterpret_cast<Pointer>(static_cast<uintptr_t>(address));
}

template <typename Pointer>
uint32_t addressOf(Pointer pointer) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

}  // namespace brkfs

#pragma once

#include <cstddef>

namespace tolvo::qrb {

// The one place where the implementation blocks and string buffers of these
// classes get their memory. Nothing here installs allocation hooks, so it is
// the global operators, where the package library's hooks fall back to.
void* QrbAllocate(std::size_t size);
void QrbFree(void* pointer) noexcept;

// Implementation blocks derive from this to take their storage from the hooks.
struct QrbAllocated {
    static void* operator new(std::size_t size) { return QrbAllocate(size); }
    static void operator delete(void* pointer) noexcept { QrbFree(pointer); }
};

}  // namespace tolvo::qrb

#pragma once

#include <cstddef>

namespace tolvo::qrb {

// Every object of these classes comes from the package library's process-wide
// allocation hooks, so that a host which installs hooks sees all of our memory.
void* QrbAllocate(std::size_t size);
void QrbFree(void* pointer) noexcept;

// Implementation blocks derive from this to take their storage from the hooks.
struct QrbAllocated {
    static void* operator new(std::size_t size) { return QrbAllocate(size); }
    static void operator delete(void* pointer) noexcept { QrbFree(pointer); }
};

}  // namespace tolvo::qrb

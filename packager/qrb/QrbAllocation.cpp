/*
 * Takes memory from global operator new, which throws on failure, and returns it.
 */
#include "qrb/QrbAllocation.h"

#include <new>

namespace tolvo::qrb {

void* QrbAllocate(std::size_t size) { return ::operator new(size); }

void QrbFree(void* pointer) noexcept {
    if (pointer) ::operator delete(pointer);
}

}  // namespace tolvo::qrb

// QRB.dll's one allocation seam: the foundation classes' blocks come from the
// host's allocator, so a string or file object made in one module can be freed in
// another.
#include "mortar/Mortar.h"
#include "qrb/QrbAllocation.h"

#include <new>

namespace tolvo::qrb {

void* QrbAllocate(std::size_t size) {
    void* block = MortarAlloc(static_cast<std::uint32_t>(size));
    if (!block) throw std::bad_alloc();
    return block;
}

void QrbFree(void* pointer) noexcept { MortarFree(pointer); }

}  // namespace tolvo::qrb

#include "marvosa/MVMemory.h"

#include "ContractNotes.h"
#include "LiveBlockSet.h"
#include "SmallBlockPool.h"
#include "marvosa/inspect/MVHost.h"

#include <cstdlib>
#include <cstring>

namespace {

// Every block starts with this header; the caller's part follows, 16-byte aligned.
struct BlockHeader {
    uint32_t check;
    uint32_t size;
    uint32_t reserved[2];
};
static_assert(sizeof(BlockHeader) == 16);
constexpr uint32_t kBlockCheck = 0x4D564D53;  // "MVMS"

struct ServiceState {
    // A pointer is looked up before its header is read, so a foreign pointer is
    // never dereferenced: a small block by the pool's slabs, a larger one in
    // the set of live blocks.
    SmallBlockPool small;
    uint32_t liveSmall = 0;
    LiveBlockSet live;
    uint64_t liveBytes = 0;
    uint32_t allocationsUntilFailure = 0;
};

ServiceState& state() {
    static ServiceState service;
    return service;
}

bool isSmall(std::size_t bytes) { return bytes <= SmallBlockPool::kLargest; }

// A header and the caller's part, from the pool when small enough, with the
// block known to be live.
BlockHeader* takeBlock(uint32_t size) {
    const std::size_t bytes = sizeof(BlockHeader) + size;
    if (isSmall(bytes)) {
        auto* header = static_cast<BlockHeader*>(state().small.take(bytes));
        if (header) ++state().liveSmall;
        return header;
    }
    auto* header = static_cast<BlockHeader*>(_aligned_malloc(bytes, 16));
    if (header && !state().live.insert(header + 1)) {
        _aligned_free(header);
        return nullptr;
    }
    return header;
}

// The header of a live block of the service's, which is then no longer
// counted live; null for any other pointer, which changes nothing.
BlockHeader* retireLiveBlock(void* block) {
    if (reinterpret_cast<uintptr_t>(block) < sizeof(BlockHeader)) return nullptr;
    auto* header = static_cast<BlockHeader*>(block) - 1;
    if (state().small.startsBlock(header)) {
        if (header->check != kBlockCheck) return nullptr;
        --state().liveSmall;
        return header;
    }
    const std::size_t slot = state().live.find(block);
    if (slot == LiveBlockSet::kAbsent || header->check != kBlockCheck) return nullptr;
    state().live.eraseAt(slot);
    return header;
}

bool injectedFailure() {
    auto& countdown = state().allocationsUntilFailure;
    if (countdown == 0) return false;
    return --countdown == 0;
}

}  // namespace

void* MVMemoryService::Allocate(uint32_t size) {
    if (injectedFailure()) return nullptr;
    if (size > UINT32_MAX - sizeof(BlockHeader)) return nullptr;
    BlockHeader* header = takeBlock(size);
    if (!header) return nullptr;
    *header = BlockHeader{kBlockCheck, size, {0, 0}};
    state().liveBytes += size;
    return header + 1;
}

void MVMemoryService::DeAllocate(void* block) {
    if (!block) return;
    BlockHeader* header = retireLiveBlock(block);
    if (!header) {
        marvosa::noteContract("DeAllocate of a pointer the memory service did not hand out");
        return;
    }
    state().liveBytes -= header->size;
    // A freed small block keeps this, so a second release of it is turned away.
    header->check = 0;
    const std::size_t bytes = sizeof(BlockHeader) + header->size;
    if (isSmall(bytes)) {
        state().small.give(header, bytes);
    } else {
        _aligned_free(header);
    }
}

MVMemoryService* MVMemoryHandler::GetMemoryService() {
    static MVMemoryService service;
    return &service;
}

namespace {

void* allocateOrThrow(std::size_t size) {
    void* block = size <= UINT32_MAX
                      ? MVMemoryHandler::GetMemoryService()->Allocate(static_cast<uint32_t>(size))
                      : nullptr;
    if (!block) throw std::bad_alloc();
    return block;
}

void* allocateOrNull(std::size_t size) noexcept {
    return size <= UINT32_MAX ? MVMemoryHandler::GetMemoryService()->Allocate(static_cast<uint32_t>(size))
                              : nullptr;
}

void release(void* block) noexcept { MVMemoryHandler::GetMemoryService()->DeAllocate(block); }

}  // namespace

void* MVServiceAllocated::operator new(std::size_t size) { return allocateOrThrow(size); }
void* MVServiceAllocated::operator new[](std::size_t size) { return allocateOrThrow(size); }
void* MVServiceAllocated::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void* MVServiceAllocated::operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void MVServiceAllocated::operator delete(void* block) noexcept { release(block); }
void MVServiceAllocated::operator delete[](void* block) noexcept { release(block); }
void MVServiceAllocated::operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void MVServiceAllocated::operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }

uint32_t mvhost::MemoryLiveBlocks() { return static_cast<uint32_t>(state().live.size()) + state().liveSmall; }

uint64_t mvhost::MemoryLiveBytes() { return state().liveBytes; }

void mvhost::FailAllocationAt(uint32_t n) { state().allocationsUntilFailure = n; }

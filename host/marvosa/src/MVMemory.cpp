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
    // never dereferenced.
    LiveBlockSet live;
    uint64_t liveBytes = 0;
    uint32_t allocationsUntilFailure = 0;
    SmallBlockPool small;
};

ServiceState& state() {
    static ServiceState service;
    return service;
}

// A header and the caller's part, from the pool when small enough.
void* takeBlock(std::size_t bytes) {
    return bytes <= SmallBlockPool::kLargest ? state().small.take(bytes) : _aligned_malloc(bytes, 16);
}

void giveBlock(BlockHeader* header) {
    const std::size_t bytes = sizeof(BlockHeader) + header->size;
    header->check = 0;
    if (bytes <= SmallBlockPool::kLargest) {
        state().small.give(header, bytes);
    } else {
        _aligned_free(header);
    }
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
    auto* header = static_cast<BlockHeader*>(takeBlock(sizeof(BlockHeader) + size));
    if (!header) return nullptr;
    *header = BlockHeader{kBlockCheck, size, {0, 0}};
    void* block = header + 1;
    if (!state().live.insert(block)) {
        giveBlock(header);
        return nullptr;
    }
    state().liveBytes += size;
    return block;
}

void MVMemoryService::DeAllocate(void* block) {
    if (!block) return;
    auto* header = static_cast<BlockHeader*>(block) - 1;
    const std::size_t slot = state().live.find(block);
    if (slot == LiveBlockSet::kAbsent || header->check != kBlockCheck) {
        marvosa::noteContract("DeAllocate of a pointer the memory service did not hand out");
        return;
    }
    state().live.eraseAt(slot);
    state().liveBytes -= header->size;
    giveBlock(header);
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

uint32_t mvhost::MemoryLiveBlocks() { return static_cast<uint32_t>(state().live.size()); }

uint64_t mvhost::MemoryLiveBytes() { return state().liveBytes; }

void mvhost::FailAllocationAt(uint32_t n) { state().allocationsUntilFailure = n; }

/*
 * Implements the memory interface on a private Windows heap, beside a registry of live and
 * released blocks. Free, realloc and size queries ask the registry before they touch the heap, so
 * a released or foreign pointer is reported instead of reaching Windows. Heap calls and registry
 * updates share one hold of the host lock, which keeps the two in step.
 */
#include "Memory.h"

#include "CoreInterfaces.h"
#include "FailureInjection.h"
#include "HandleRegistry.h"
#include "HostLock.h"
#include "HostLog.h"
#include "BaseLists.h"
#include "ListedRows.h"
#include "Registry.h"
#include "kiv/kiv_base.h"

#include <windows.h>

namespace kivhost {
namespace {

// A private heap, so the host's blocks never mix with a client's.
struct MemoryState {
    HANDLE heap = HeapCreate(0, 0, 0);
    HandleRegistry<void> blocks{"memory block"};
};

MemoryState& memory() {
    static auto* state = new MemoryState;
    return *state;
}

bool refuseUnlessLive(void* block, const char* procedure) {
    return !memory().blocks.checkLive(block, procedure);
}

void* KIV_CALL memAlloc(KIVUInt32 size) {
    if (injectedFailure(KIVHostFailAlloc)) return nullptr;
    HostLock lock(hostMutex());
    // A zero-size request takes one byte, so it still gets a block of its own to register and
    // free.
    void* block = HeapAlloc(memory().heap, 0, size == 0 ? 1 : size);
    // Adding also unparks the address, since the heap may hand out a freed one again.
    if (block) memory().blocks.add(block);
    return block;
}

void KIV_CALL memFree(void* block) {
    if (block == nullptr) return;
    HostLock lock(hostMutex());
    if (refuseUnlessLive(block, "KIVMemFreeProc")) return;
    memory().blocks.park(block);
    HeapFree(memory().heap, 0, block);
}

void* KIV_CALL memRealloc(void* block, KIVUInt32 size) {
    if (block == nullptr) return memAlloc(size);
    HostLock lock(hostMutex());
    if (refuseUnlessLive(block, "KIVMemReallocProc")) return nullptr;
    void* moved = HeapReAlloc(memory().heap, 0, block, size == 0 ? 1 : size);
    if (moved == nullptr) return nullptr;  // the old block stays the caller's
    // Park first, then add: when the block was resized in place both pointers are equal, and the
    // reverse order would leave a live block marked as released.
    memory().blocks.park(block);
    memory().blocks.add(moved);
    return moved;
}

KIVUInt32 KIV_CALL memGetBlockSize(void* block) {
    HostLock lock(hostMutex());
    if (block == nullptr || refuseUnlessLive(block, "KIVMemGetBlockSizeProc")) return 0;
    return static_cast<KIVUInt32>(HeapSize(memory().heap, 0, block));
}

}  // namespace

int liveMemoryBlocks() {
    HostLock lock(hostMutex());
    return static_cast<int>(memory().blocks.live().size());
}

void resetMemory() {
    HostLock lock(hostMutex());
    // Parked blocks went back to the heap in memFree or memRealloc, so only the live ones are
    // freed here.
    memory().blocks.clear([](void* block) { HeapFree(memory().heap, 0, block); }, [](void*) {});
}

void registerMemoryInterface() {
    registerHostInterface<KIVMemoryList>("KIVMemoryInterface",
                                         {
                                             {"Alloc", "KIVMemAllocProc", &memAlloc},
                                             {"Realloc", "KIVMemReallocProc", &memRealloc},
                                             {"Free", "KIVMemFreeProc", &memFree},
                                             {"GetBlockSize", "KIVMemGetBlockSizeProc", &memGetBlockSize},
                                         });
}

}  // namespace kivhost

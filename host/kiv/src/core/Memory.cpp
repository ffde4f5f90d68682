#include "Memory.h"

#include "CoreInterfaces.h"
#include "FailureInjection.h"
#include "HostLock.h"
#include "HostLog.h"
#include "Registry.h"
#include "kiv/kiv_base.h"

#include <windows.h>

#include <unordered_set>

namespace kivhost {
namespace {

// A private heap, so the host's blocks never mix with a client's.
struct MemoryState {
    HANDLE heap = HeapCreate(0, 0, 0);
    std::unordered_set<void*> live;
    std::unordered_set<void*> freed;
};

MemoryState& memory() {
    static auto* state = new MemoryState;
    return *state;
}

enum class BlockState { Live, Freed, Foreign };

BlockState stateOf(void* block) {
    if (memory().live.count(block)) return BlockState::Live;
    return memory().freed.count(block) ? BlockState::Freed : BlockState::Foreign;
}

bool refuseUnlessLive(void* block, const char* procedure) {
    switch (stateOf(block)) {
    case BlockState::Live:
        return false;
    case BlockState::Freed:
        protocolViolation(std::string(procedure) + ": block already freed");
        return true;
    case BlockState::Foreign:
        protocolViolation(std::string(procedure) + ": not a block of this host");
        return true;
    }
    return true;
}

void track(void* block) {
    memory().live.insert(block);
    memory().freed.erase(block);
}

void untrack(void* block) {
    memory().live.erase(block);
    memory().freed.insert(block);
}

void* KIV_CALL memAlloc(KIVUInt32 size) {
    if (injectedFailure(KIVHostFailAlloc)) return nullptr;
    HostLock lock(hostMutex());
    void* block = HeapAlloc(memory().heap, 0, size == 0 ? 1 : size);
    if (block) track(block);
    return block;
}

void KIV_CALL memFree(void* block) {
    if (block == nullptr) return;
    HostLock lock(hostMutex());
    if (refuseUnlessLive(block, "KIVMemFreeProc")) return;
    untrack(block);
    HeapFree(memory().heap, 0, block);
}

void* KIV_CALL memRealloc(void* block, KIVUInt32 size) {
    if (block == nullptr) return memAlloc(size);
    HostLock lock(hostMutex());
    if (refuseUnlessLive(block, "KIVMemReallocProc")) return nullptr;
    void* moved = HeapReAlloc(memory().heap, 0, block, size == 0 ? 1 : size);
    if (moved == nullptr) return nullptr;  // the old block stays the caller's
    untrack(block);
    track(moved);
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
    return static_cast<int>(memory().live.size());
}

void resetMemory() {
    HostLock lock(hostMutex());
    for (void* block : memory().live) HeapFree(memory().heap, 0, block);
    memory().live.clear();
    memory().freed.clear();
}

void registerMemoryInterface() {
    registerHostInterface("KIVMemoryInterface",
                          {
                              {"Alloc", "KIVMemAllocProc", &memAlloc},
                              {"Realloc", "KIVMemReallocProc", &memRealloc},
                              {"Free", "KIVMemFreeProc", &memFree},
                              {"GetBlockSize", "KIVMemGetBlockSizeProc", &memGetBlockSize},
                          });
}

}  // namespace kivhost

// A private heap, so a plug-in's blocks never mix with a module's C runtime heap,
// and a live-block count that tells a session about leaks.
#include "mortar/inspect/MortarInspect.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<std::int32_t> liveBlocks{0};

HANDLE heap() {
    static const HANDLE privateHeap = HeapCreate(0, 0, 0);
    return privateHeap;
}

}  // namespace

extern "C" {

void* MortarAlloc(std::uint32_t size) {
    void* block = HeapAlloc(heap(), 0, size ? size : 1);
    if (block) ++liveBlocks;
    return block;
}

void MortarFree(void* block) {
    if (!block) return;
    if (HeapFree(heap(), 0, block)) --liveBlocks;
}

void* MortarRealloc(void* block, std::uint32_t size) {
    if (!block) return MortarAlloc(size);
    return HeapReAlloc(heap(), 0, block, size ? size : 1);
}

std::uint32_t MortarSize(const void* block) {
    if (!block) return 0;
    const SIZE_T size = HeapSize(heap(), 0, block);
    return size == static_cast<SIZE_T>(-1) ? 0 : static_cast<std::uint32_t>(size);
}

std::int32_t MortarLiveBlocks() { return liveBlocks.load(); }
}

#include "SystemMemory.h"

#include <windows.h>

namespace vantry_alloc {
namespace {

// The size of the allocation that begins at `address`, when it is committed and ends within
// `left` bytes; 0 otherwise.
size_t wholeAllocationAt(const char* address, size_t left) {
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQuery(address, &info, sizeof info) != sizeof info) return 0;
    if (info.BaseAddress != address || info.AllocationBase != address) return 0;
    if (info.State != MEM_COMMIT || info.RegionSize > left) return 0;
    return info.RegionSize;
}

}  // namespace

char* ObtainSystemMemory(size_t size, bool topDown) {
    const DWORD type = MEM_RESERVE | MEM_COMMIT | (topDown ? MEM_TOP_DOWN : 0);
    return static_cast<char*>(VirtualAlloc(nullptr, size, type, PAGE_READWRITE));
}

char* ObtainSystemMemoryAt(char* address, size_t size) {
    return static_cast<char*>(VirtualAlloc(address, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}

bool IsWholeAllocations(const char* base, size_t size) {
    while (size > 0) {
        const size_t piece = wholeAllocationAt(base, size);
        if (piece == 0) return false;
        base += piece;
        size -= piece;
    }
    return true;
}

bool ReleaseSystemMemory(char* base, size_t size) {
    // Checked whole first, so that a range is never half given back.
    if (!IsWholeAllocations(base, size)) return false;
    while (size > 0) {
        const size_t piece = wholeAllocationAt(base, size);
        VirtualFree(base, 0, MEM_RELEASE);
        base += piece;
        size -= piece;
    }
    return true;
}

char* AllocationStartFrom(char* base, char* end, const char* from) {
    while (base < end && base < from) {
        const size_t piece = wholeAllocationAt(base, static_cast<size_t>(end - base));
        if (piece == 0) return end;
        base += piece;
    }
    return base;
}

}  // namespace vantry_alloc

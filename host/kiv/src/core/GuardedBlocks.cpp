/*
 * Hands out zero-filled buffers, either from new[] or, while guarding is on, from whole pages
 * followed by a no-access page. The map of guarded blocks tells freeBlock which way a pointer was
 * made, so the mode may change while blocks are alive.
 */
#include "GuardedBlocks.h"

#include "HostLock.h"

#include <windows.h>

#include <cstring>
#include <new>
#include <unordered_map>

namespace kivhost {
namespace {

bool guarding = false;

// Guarded blocks by their data pointer, with the base of their pages.
std::unordered_map<unsigned char*, void*>& guarded() {
    static auto* blocks = new std::unordered_map<unsigned char*, void*>;
    return *blocks;
}

std::size_t pageSize() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

}  // namespace

unsigned char* allocateBlock(std::size_t size) {
    if (size == 0) size = 1;
    HostLock lock(hostMutex());
    if (!guarding) return new (std::nothrow) unsigned char[size]();
    const std::size_t page = pageSize();
    // Rounds up to whole pages: with 4096-byte pages, 5000 bytes take two, the third page is the
    // guard, and the data starts at base + 3192.
    const std::size_t dataPages = (size + page - 1) / page;
    auto* base = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, (dataPages + 1) * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (base == nullptr) return nullptr;
    DWORD previous = 0;
    if (!VirtualProtect(base + dataPages * page, page, PAGE_NOACCESS, &previous)) {
        VirtualFree(base, 0, MEM_RELEASE);
        return nullptr;
    }
    // Committed pages come zero-filled; the data ends where the guard page begins.
    unsigned char* data = base + dataPages * page - size;
    guarded()[data] = base;
    return data;
}

void freeBlock(unsigned char* block) {
    if (block == nullptr) return;
    HostLock lock(hostMutex());
    const auto found = guarded().find(block);
    if (found == guarded().end()) {
        delete[] block;
        return;
    }
    // The release needs the page base, not the data pointer, and it must come before the erase,
    // which invalidates the iterator.
    VirtualFree(found->second, 0, MEM_RELEASE);
    guarded().erase(found);
}

void guardBlocks(bool on) {
    HostLock lock(hostMutex());
    guarding = on;
}

}  // namespace kivhost

// Memory Manager blocks and Pascal strings.
#include "CallFailures.h"
#include "Export.h"
#include "HandleStore.h"
#include "Movies.h"

#include <cstring>

using namespace quicktime;

QT_EXPORT Handle NewHandle(long size) {
    if (!behaves("NewHandle")) return nullptr;
    const Handle handle = newHandle(size);
    moviesResult(handle ? kNoErr : kMemFullErr);
    return handle;
}

QT_EXPORT void HLock(Handle handle) {
    // Blocks never move here, so a lock only checks the handle.
    if (!behaves("HLock")) return;
    moviesResult(isHandle(handle) ? kNoErr : kNilHandleErr);
}

QT_EXPORT void DisposeHandle(Handle handle) {
    moviesResult(failureOf("DisposeHandle"));
    disposeHandle(handle);
}

QT_EXPORT void BlockMoveData(const void* source, void* destination, long size) {
    if (!behaves("BlockMoveData")) return;
    if (source && destination && size > 0) std::memmove(destination, source, std::size_t(size));
}

QT_EXPORT void c2pstrcpy(unsigned char* destination, const char* source) {
    if (!behaves("c2pstrcpy")) return;
    if (!destination) return;
    // A Pascal string holds 255 characters at most; a longer C string is cut.
    const std::size_t length = source ? strnlen(source, 255) : 0;
    if (length > 0) std::memmove(destination + 1, source, length);
    destination[0] = static_cast<unsigned char>(length);
}

/*
 * Fills new global memory blocks from raw bytes or from another block; each result belongs to the
 * caller.
 */
#include "GlobalBlocks.h"

#include <cstring>

namespace zelui::datatransfer {

HGLOBAL GlobalBlockOf(UINT flags, const void* bytes, std::size_t size) {
    // The system may round the block up; the slack is zeros, not old heap bytes.
    HGLOBAL block = GlobalAlloc(flags | GMEM_ZEROINIT, size);
    if (!block) return nullptr;
    if (size == 0) return block;
    void* target = GlobalLock(block);
    if (!target) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(target, bytes, size);
    GlobalUnlock(block);
    return block;
}

HGLOBAL CopyGlobalBlock(HGLOBAL block, UINT flags) {
    if (!block) return nullptr;
    const SIZE_T size = GlobalSize(block);
    // GlobalSize answers 0 both for an empty block and for a bad handle, so the flags tell them
    // apart; an empty block yields a new empty one.
    if (size == 0) return GlobalFlags(block) == GMEM_INVALID_HANDLE ? nullptr : GlobalAlloc(flags, 0);
    const void* source = GlobalLock(block);
    if (!source) return nullptr;
    HGLOBAL copy = GlobalBlockOf(flags, source, size);
    GlobalUnlock(block);
    return copy;
}

}  // namespace zelui::datatransfer

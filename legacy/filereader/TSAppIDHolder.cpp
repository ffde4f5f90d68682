/*
 * Frees the descriptor array before the block that stores its address, then the holder, once the
 * last counted reference is dropped.
 */
#include "TSAppIDHolder.h"

#include "brkfs/Address32.h"
#include "brkfs/TSAppID.h"
#include "brkvm/BRKVM32CJK.h"

void ReleaseAppID(TSAppIDHolder*& holder) {
    TSAppIDHolder* dropped = holder;
    holder = nullptr;
    if (!dropped || --dropped->count != 0) return;
    if (dropped->block && dropped->block->descriptors) {
        MMGlobalFixFree(brkfs::pointerAt<void*>(dropped->block->descriptors));
    }
    delete dropped->block;
    dropped->block = nullptr;
    dropped->count = 0;
    delete dropped;
}

#pragma once

#include "FSContext.h"
#include "Result.h"
#include "brkfs/TableHandle.h"

#include <cstdint>

namespace brkfs {

// Checking tables out and in, and moving a handle's lock and cursor.
class TableHandles {
public:
    static constexpr uint32_t kLastRecord = 0xFFFFFFFE;

    // The handle behind a caller's pointer, or null when it is none of this library's.
    // Inline: a caller stepping through records asks it once a record.
    static TableHandle* find(void* pointer) {
        auto* handle = static_cast<TableHandle*>(pointer);
        if (!handle || handle->check != TableHandle::kCheckWord) return nullptr;
        const FSContext* context = handle->context;
        if (!FSContext::valid(context)) return nullptr;
        for (const TableHandle* listed : context->handles)
            if (listed == handle) return handle;
        return nullptr;
    }
    // The handle when it is its context's newest, as a reader walking one
    // table holds: find's checks without the search of the list.
    static TableHandle* findNewest(void* pointer) {
        auto* handle = static_cast<TableHandle*>(pointer);
        if (!handle || handle->check != TableHandle::kCheckWord) return nullptr;
        const FSContext* context = handle->context;
        if (!FSContext::valid(context) || context->handles.empty() || context->handles.front() != handle)
            return nullptr;
        return handle;
    }
    // Moves the cursor onto the next record when that lies whole in the
    // locked chunk; false, the handle untouched, otherwise. An unlocked handle
    // holds no chunk (its cursor and end are both null), and a checked-out
    // table's records are never empty, so the one compare covers all.
    static bool stepInChunk(TableHandle& handle) {
        const uintptr_t next = reinterpret_cast<uintptr_t>(handle.cursor) + handle.recordSize;
        if (next + handle.recordSize > reinterpret_cast<uintptr_t>(handle.end)) return false;
        handle.cursor = reinterpret_cast<uint8_t*>(next);
        return true;
    }

    static Result checkOut(FSContext& context, uint16_t tid, uint32_t mode, TableHandle*& handle);
    static void checkIn(TableHandle* handle);
    static Result lockAt(TableHandle& handle, uint32_t rix);
    static Result unlock(TableHandle& handle);
    // One record on or back, crossing into the neighbouring chunk at either end.
    static Result step(TableHandle& handle, int direction);
    static Result neighbourChunk(TableHandle& handle, int direction);
    static uint32_t current(const TableHandle& handle);

    // Gives every handle on the table its new record count and shape.
    static Result refresh(FSContext& context, uint16_t tid);
    // Whether a handle on the table, other than the one given, holds a lock.
    static bool lockedByOthers(FSContext& context, uint16_t tid, const TableHandle* except);
    static bool checkedOut(FSContext& context, uint16_t tid);
};

}  // namespace brkfs

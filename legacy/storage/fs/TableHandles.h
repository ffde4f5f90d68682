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

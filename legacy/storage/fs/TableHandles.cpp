/*
 * Keeps the list of checked-out table handles and moves the chunk lock and cursor of each.
 * Checking out reads the table's shape through a TableTree and copies it into the handle; lockAt
 * then finds a record's chunk, and step and neighbourChunk are built on it. Handles on the same
 * table share one pin on its directory chunk, taken with the first handle and dropped with the
 * last. The copied count and root chunk go stale when the table changes, until refresh renews
 * them.
 */
#include "TableHandles.h"

#include "ChunkCache.h"
#include "FSContext.h"
#include "TableTree.h"
#include "brkfs/TableHandle.h"

#include <algorithm>

namespace brkfs {
namespace {

// Drops only the handle's own note of its lock, so the cache must be told first, while lockedChunk
// still names the chunk. TableChanged is left alone, because it outlives a single lock.
void forget(TableHandle& handle) {
    handle.flags &= ~(TableHandle::Locked | TableHandle::RecordsChanged);
    handle.first = handle.cursor = handle.end = nullptr;
    handle.firstRIX = TableHandle::kNothingLocked;
    handle.lockedChunk = 0xFFFF;
}

}  // namespace

Result TableHandles::checkOut(FSContext& context, uint16_t tid, uint32_t mode, TableHandle*& handle) {
    handle = nullptr;
    // The directory is reached under this TID inside the library only.
    if (tid == TableTree::kDirectory) return FSError::NoSuchTable;
    // The tree keeps the directory entry's chunk locked until this method returns. The handle is
    // made after the last check that can fail, so an error leaves neither a handle nor a pin
    // behind.
    TableTree tree(context, tid);
    if (auto error = tree.open()) return error;
    uint16_t root = 0;
    if (auto error = tree.rootEntry(root)) return error;
    uint32_t records = 0;
    if (auto error = tree.count(records)) return error;
    const uint8_t tableClass = tree.tableClass();
    auto* made = new TableHandle;
    made->context = &context;
    made->tid = tid;
    made->tableClass = tableClass;
    made->mode = mode;
    made->rootChunk = root;
    made->count = records;
    made->recordSize = static_cast<uint16_t>(tree.recordSize());
    if (mode == 1) made->flags |= TableHandle::Writable;
    if (context.classes[tableClass].flags & ClassDescriptor::EndsWithRID)
        made->flags |= TableHandle::EndsWithRID;
    if (!tree.twoLevel()) made->flags |= TableHandle::OneChunk;
    // Must be asked before the new handle joins the list; afterwards the answer would be yes at
    // once and the pin would not be taken.
    if (!checkedOut(context, tid)) {
        // The entry's chunk must stay as it is while anyone holds the table.
        ++context.cache[tree.entryChunk()].pins;
        context.pinnedEntries[tid] = tree.entryChunk();
    }
    // The newest handle goes to the front, which is the one place findNewest looks.
    context.handles.insert(context.handles.begin(), made);
    handle = made;
    return FSError::None;
}

// Ends a handle's life: its lock is given back, it leaves the list, and its memory is freed. An
// error from the unlock is dropped, so a caller who needs to know whether a change was refused
// must unlock first.
void TableHandles::checkIn(TableHandle* handle) {
    FSContext& context = *handle->context;
    static_cast<void>(unlock(*handle));
    context.handles.erase(std::find(context.handles.begin(), context.handles.end(), handle));
    // Asked after the erase, so the handle does not count itself. With two handles on one table,
    // the first check-in leaves the pin and the second removes it.
    if (!checkedOut(context, handle->tid)) {
        const auto pinned = context.pinnedEntries.find(handle->tid);
        if (pinned != context.pinnedEntries.end()) {
            // The count is lowered only while the cache entry is still valid and pinned, so it
            // cannot wrap below zero.
            if (context.cache.valid(pinned->second) && context.cache[pinned->second].pins != 0)
                --context.cache[pinned->second].pins;
            context.pinnedEntries.erase(pinned);
        }
    }
    *handle = TableHandle{};
    handle->check = 0;
    delete handle;
}

// Serves a record in the chunk already held by moving the cursor alone, and otherwise swaps
// chunks. With firstRIX 100 and 50 records held, RIX 120 puts the cursor 20 records past first,
// while RIX 150 unlocks and searches the tree. A RIX out of range is refused before the old lock
// is touched; a failure after the unlock leaves the handle with nothing locked.
Result TableHandles::lockAt(TableHandle& handle, uint32_t rix) {
    if (rix == kLastRecord) {
        // An empty table has no last record, and count - 1 would wrap round to 0xFFFFFFFF.
        if (handle.count == 0) return FSError::RIXOutOfRange;
        rix = handle.count - 1;
    }
    if (rix >= handle.count) return FSError::RIXOutOfRange;
    FSContext& context = *handle.context;
    if (handle.has(TableHandle::Locked)) {
        const uint32_t held = context.cache[handle.lockedChunk].count;
        // The lower bound is tested first because the subtraction is unsigned and would wrap for
        // an earlier record.
        if (rix >= handle.firstRIX && rix - handle.firstRIX < held) {
            handle.cursor = handle.first + (rix - handle.firstRIX) * handle.recordSize;
            return FSError::None;
        }
        // A refused change is already reported; the lock moves on either way.
        static_cast<void>(unlock(handle));
    }
    TableTree tree(context, handle.tid);
    if (auto error = tree.open()) return error;
    ChunkSpot spot;
    if (auto error = tree.locate(rix, spot)) return error;
    const uint32_t held = context.cache[spot.entry].count;
    // The place was worked out from the counts in the index, so the chunk's own count is checked
    // before the cursor is set. The handle has not taken over the lock yet, so it is given back
    // here.
    if (rix - spot.firstRIX >= held) {
        static_cast<void>(context.cache.unlock(spot.entry, false));
        return FSError::IndexTooShort;
    }
    // From here the lock that locate took belongs to the handle. The tree gives back only its
    // directory entry's chunk when it goes out of scope.
    handle.lockedChunk = spot.entry;
    handle.first = context.cache.records(spot.entry);
    handle.cursor = handle.first + (rix - spot.firstRIX) * handle.recordSize;
    handle.end = handle.first + held * handle.recordSize;
    handle.firstRIX = spot.firstRIX;
    handle.flags |= TableHandle::Locked;
    return FSError::None;
}

// Hands the chunk back to the cache and tells it whether the records changed. The handle is
// cleared even when an error is returned, so a second call finds nothing locked and gives no
// error.
Result TableHandles::unlock(TableHandle& handle) {
    if (!handle.has(TableHandle::Locked)) return FSError::None;
    FSContext& context = *handle.context;
    const bool changed = handle.has(TableHandle::RecordsChanged);
    Result error;
    if (changed && !handle.has(TableHandle::Writable)) {
        // A change through a read-only handle is never written.
        error = FSError::NotWritable;
        static_cast<void>(context.cache.unlock(handle.lockedChunk, false));
    } else {
        if (changed) handle.flags |= TableHandle::TableChanged;
        error = context.cache.unlock(handle.lockedChunk, changed);
    }
    forget(handle);
    return error;
}

// Moving on from the last record is refused by lockAt's range check, which leaves the lock and
// cursor where they were. Moving back from record 0 is caught here, before at - 1 can wrap.
Result TableHandles::step(TableHandle& handle, int direction) {
    if (!handle.has(TableHandle::Locked)) return FSError::NothingLocked;
    const uint32_t at = current(handle);
    if (direction < 0 && at == 0) return FSError::RIXOutOfRange;
    return lockAt(handle, direction > 0 ? at + 1 : at - 1);
}

// Aims at the nearest record outside the held chunk, then sets the cursor to the start of the
// chunk that record is in. With records 100 to 149 held, going on aims at 150 and going back aims
// at 99; if that earlier chunk starts at 60, the cursor ends on 60, not 99.
Result TableHandles::neighbourChunk(TableHandle& handle, int direction) {
    if (!handle.has(TableHandle::Locked)) return FSError::NothingLocked;
    const uint32_t held = handle.context->cache[handle.lockedChunk].count;
    if (direction < 0 && handle.firstRIX == 0) return FSError::RIXOutOfRange;
    const uint32_t target = direction > 0 ? handle.firstRIX + held : handle.firstRIX - 1;
    if (auto error = lockAt(handle, target)) return error;
    handle.cursor = handle.first;
    return FSError::None;
}

// Derived from the cursor's distance in bytes: 24 bytes into a chunk of 8-byte records whose
// firstRIX is 100 gives 103. With nothing locked both pointers are null and the result is
// kNothingLocked.
uint32_t TableHandles::current(const TableHandle& handle) {
    if (handle.recordSize == 0) return handle.firstRIX;
    return handle.firstRIX + static_cast<uint32_t>(handle.cursor - handle.first) / handle.recordSize;
}

// Everything is read from the tree before the first handle is touched, so a failure leaves all
// handles as they were.
Result TableHandles::refresh(FSContext& context, uint16_t tid) {
    if (!checkedOut(context, tid)) return FSError::None;
    TableTree tree(context, tid);
    if (auto error = tree.open()) return error;
    uint32_t records = 0;
    if (auto error = tree.count(records)) return error;
    uint16_t root = 0;
    if (auto error = tree.rootEntry(root)) return error;
    for (TableHandle* handle : context.handles) {
        if (handle->tid != tid) continue;
        handle->count = records;
        handle->rootChunk = root;
        handle->flags = static_cast<uint16_t>((handle->flags & ~TableHandle::OneChunk) |
                                              (tree.twoLevel() ? 0 : TableHandle::OneChunk));
        if (handle->has(TableHandle::Locked)) {
            // Only the end moves with the chunk's new count. The first and cursor pointers are
            // kept, so the records must still lie at the same address.
            handle->end = handle->first + context.cache[handle->lockedChunk].count * handle->recordSize;
        }
    }
    return FSError::None;
}

bool TableHandles::lockedByOthers(FSContext& context, uint16_t tid, const TableHandle* except) {
    return std::any_of(context.handles.begin(), context.handles.end(), [&](const TableHandle* handle) {
        return handle != except && handle->tid == tid && handle->has(TableHandle::Locked);
    });
}

bool TableHandles::checkedOut(FSContext& context, uint16_t tid) {
    return std::any_of(context.handles.begin(), context.handles.end(),
                       [&](const TableHandle* handle) { return handle->tid == tid; });
}

}  // namespace brkfs

// Exported entry points for the records of a checked-out table.
#include "FSContext.h"
#include "HandleRecords.h"
#include "RecordCopier.h"
#include "RecordRemover.h"
#include "Result.h"
#include "TableHandles.h"
#include "brkfs/FSApi.h"
#include "brkfs/TableHandle.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

using namespace brkfs;

namespace {

// Stores success as well as failure, so FSError reports on the latest call that came through here
// and not on an older error.
uint16_t finish(TableHandle& handle, Result result) {
    handle.lastError = result.code();
    return result.code();
}

// A move whose records all went succeeds even when the merge of the source's
// chunks after it failed; FSError tells the handle what stopped the merge.
uint16_t finishMove(TableHandle& handle, Result result, Result warning) {
    finish(handle, result);
    // finish has just stored 0 here. A failed move keeps its own error, which the warning must not
    // hide.
    if (!result && warning) handle.lastError = warning.code();
    return result.code();
}

// An address result: the cursor on success, null with the error stored.
void* cursorOr(TableHandle& handle, Result result) {
    finish(handle, result);
    return result ? nullptr : handle.cursor;
}

TableHandle* handleOf(FSTable* table) { return TableHandles::find(table); }

// Returned in place of a record index or RID. The reason is in the handle's lastError, provided
// the table was found at all.
constexpr uint32_t kNoRecord = 0xFFFFFFFF;

// Adds count records copied from a flat buffer, optionally in place of the whole table. The
// refusals come first, so a bad call is turned down before replace removes anything. Space is made
// by add and filled by write, in two steps that can fail separately.
Result addCopied(TableHandle& handle, uint32_t rix, uint32_t count, bool replace, const uint8_t* records) {
    if (!records || count == 0) return FSError::NoRecords;
    if (handle.has(TableHandle::EndsWithRID)) return FSError::RecordsHaveRIDs;
    if (!handle.has(TableHandle::Writable)) return FSError::NotWritable;
    if (replace && handle.count != 0) {
        // The lock is let go before the records under it are removed.
        static_cast<void>(TableHandles::unlock(handle));
        if (auto error = RecordRemover(*handle.context, handle.tid).remove(0, handle.count)) return error;
        // The table is empty now, so the caller's index no longer applies: replacing 5 records
        // with rix 3 puts the new ones at 0.
        rix = 0;
    }
    if (auto error = HandleRecords::add(handle, rix, count, false, false)) return error;
    if (auto error = HandleRecords::write(handle, rix, count, records)) {
        // The space was added but not properly filled, so it is taken out again and the write's
        // error is returned, whatever the removal says.
        static_cast<void>(HandleRecords::removeAdded(handle, rix, count));
        return error;
    }
    handle.context->header.state |= TSFileHeader::Changed | TSFileHeader::PageChanged;
    return FSError::None;
}

// The handle of a table whose records are long enough for a RID; null otherwise, with the error stored.
TableHandle* ridTable(FSTable* table) {
    TableHandle* handle = handleOf(table);
    if (handle && handle->recordSize < 4) {
        finish(*handle, FSError::BadArgument);
        return nullptr;
    }
    return handle;
}

// The RID is the last four bytes of the record: in a record of 10 bytes it starts at byte 6. The
// handle must have a record locked and a record size of at least 4, or the address falls outside
// the record. memcpy is used because that address need not be aligned.
uint32_t ridAt(const TableHandle& handle) {
    uint32_t rid = 0;
    std::memcpy(&rid, handle.cursor + handle.recordSize - 4, 4);
    return rid;
}

// Visits every record's RID through a second, read-only handle; stops when visit says so.
template <typename Visit>
Result eachRID(TableHandle& handle, Visit visit) {
    // A handle of its own keeps the walk from moving the caller's cursor and lock.
    TableHandle* reader = nullptr;
    if (auto error = TableHandles::checkOut(*handle.context, handle.tid, 0, reader)) return error;
    Result error;
    for (uint32_t rix = 0; rix < reader->count; ++rix) {
        // A failed lock ends the walk and its error is returned. A visitor that stops the walk
        // leaves the error empty, so stopping early counts as success.
        if ((error = TableHandles::lockAt(*reader, rix))) break;
        if (!visit(rix, ridAt(*reader))) break;
    }
    // Both ways out of the loop lead here, so the reader is checked in even after an error.
    TableHandles::checkIn(reader);
    return error;
}

uint16_t copyList(FSTable* table, FSRecordPredicate predicate, FSTable* target, uint32_t targetRIX,
                  bool move) {
    TableHandle* handle = handleOf(table);
    if (!handle) return toCode(FSError::BadHandle);
    // Problems with the target are stored in the source handle, the only one known to be usable at
    // this point.
    if (!target) return finish(*handle, FSError::NoDestination);
    TableHandle* destination = handleOf(target);
    if (!destination) return finish(*handle, FSError::BadHandle);
    Result warning;
    const Result result =
        RecordCopier::copySelected(*handle, predicate, *destination, targetRIX, move, warning);
    return finishMove(*handle, result, warning);
}

// FSLockNext for any handle: an older handle of the context, or a step into the next chunk.
[[gnu::noinline]] void* lockNextWithSearch(FSTable* table) {
    TableHandle* handle = handleOf(table);
    if (!handle) return nullptr;
    // The fast path tried only the newest handle, so an older one gets its first attempt at the
    // cheap step here. When the chunk has no next record, step moves on to the next chunk.
    if (TableHandles::stepInChunk(*handle)) {
        handle->lastError = 0;
        return handle->cursor;
    }
    return cursorOr(*handle, TableHandles::step(*handle, 1));
}

}  // namespace

extern "C" {

uint16_t FSAPI FSIxLock(FSTable* table, uint32_t rix, void** record, void** end) {
    // Cleared before the handle is looked up, so a caller that ignores the result finds null and
    // not a stale address.
    if (record) *record = nullptr;
    if (end) *end = nullptr;
    TableHandle* handle = handleOf(table);
    if (!handle) return toCode(FSError::BadHandle);
    const Result result = TableHandles::lockAt(*handle, rix);
    if (!result) {
        if (record) *record = handle->cursor;
        if (end) *end = handle->end;
    }
    return finish(*handle, result);
}

// Returns the address itself, or null on failure; the code is then available through FSError.
void* FSAPI FSIxOldLock(FSTable* table, uint32_t rix, void** end) {
    void* record = nullptr;
    FSIxLock(table, rix, &record, end);
    return record;
}

void* FSAPI FSIxLockQuiet(FSTable* table, uint32_t rix) {
    TableHandle* handle = handleOf(table);
    if (!handle) return nullptr;
    // An empty table gives null without touching lastError, so FSError still reports the call
    // before this one. Other failures of the lock are stored as usual.
    if (handle->count == 0) return nullptr;
    return cursorOr(*handle, TableHandles::lockAt(*handle, rix));
}

uint16_t FSAPI FSUnlock(FSTable* table) {
    TableHandle* handle = handleOf(table);
    if (!handle) return toCode(FSError::BadHandle);
    return finish(*handle, TableHandles::unlock(*handle));
}

void* FSAPI FSINextChunk(FSTable* table) {
    TableHandle* handle = handleOf(table);
    return handle ? cursorOr(*handle, TableHandles::neighbourChunk(*handle, 1)) : nullptr;
}

void* FSAPI FSIPrevChunk(FSTable* table) {
    TableHandle* handle = handleOf(table);
    return handle ? cursorOr(*handle, TableHandles::neighbourChunk(*handle, -1)) : nullptr;
}

void* FSAPI FSLockNext(FSTable* table) {
    // An ordered read calls this once a record; on the common step (the
    // reader's own handle, the next record in the same chunk) it does no more
    // than the checks and the move.
    if (TableHandle* handle = TableHandles::findNewest(table)) [[likely]] {
        if (TableHandles::stepInChunk(*handle)) [[likely]] {
            handle->lastError = 0;
            return handle->cursor;
        }
    }
    // Reached when the table is not the newest handle or when the next record lies outside the
    // current chunk.
    return lockNextWithSearch(table);
}

void* FSAPI FSLockPrev(FSTable* table) {
    TableHandle* handle = handleOf(table);
    return handle ? cursorOr(*handle, TableHandles::step(*handle, -1)) : nullptr;
}

uint32_t FSAPI FSxGetCurrent(FSTable* table) {
    TableHandle* handle = handleOf(table);
    if (!handle) return kNoRecord;
    // Without a lock there is no current record, and that is stored as an error to tell it apart
    // from a real position.
    if (!handle->has(TableHandle::Locked)) {
        finish(*handle, FSError::NothingLocked);
        return kNoRecord;
    }
    finish(*handle, FSError::None);
    return TableHandles::current(*handle);
}

uint32_t FSAPI FSTableSize(FSTable* table) {
    TableHandle* handle = handleOf(table);
    // A bad handle gives 0 just as an empty table does, so this call cannot be used to test a
    // handle.
    return handle ? handle->count : 0;
}

// Takes either kind of pointer. The table lookup has to come first, since a pointer it does not
// find is read as a context. Inside the body, FSError before :: still names the error type,
// because functions are ignored in that lookup.
uint16_t FSAPI FSError(void* tableOrContext) {
    if (TableHandle* handle = TableHandles::find(tableOrContext)) return handle->lastError;
    auto* context = static_cast<FSContext*>(tableOrContext);
    return FSContext::valid(context) ? context->header.lastError : toCode(FSError::BadContext);
}

// The lock calls hand out plain addresses, so a caller that writes through one reports the change
// here. It is marked both in the handle and in the file's header state.
uint16_t FSAPI FSDirtyRec(FSTable* table) {
    TableHandle* handle = handleOf(table);
    if (!handle) return toCode(FSError::BadHandle);
    handle->flags |= TableHandle::RecordsChanged | TableHandle::TableChanged;
    handle->context->header.state |= TSFileHeader::Changed | TSFileHeader::PageChanged;
    return finish(*handle, FSError::None);
}

uint16_t FSAPI FSFillPtr(FSTable* table, uint32_t first, uint32_t count, void* buffer) {
    TableHandle* handle = handleOf(table);
    if (!handle) return toCode(FSError::BadHandle);
    // The sum is taken in 64 bits because it could wrap in 32: first 0xFFFFFFFF with count 2 would
    // come out as 1 and pass.
    if (count == 0 || uint64_t{first} + count > handle->count) return finish(*handle, FSError::RIXOutOfRange);
    if (!buffer) return finish(*handle, FSError::NullOutput);
    return finish(*handle, HandleRecords::read(*handle, first, count, static_cast<uint8_t*>(buffer)));
}

// On success the caller receives an unlocked movable block of count records and has to free it. On
// failure the block is freed here and the output stays null.
uint16_t FSAPI FSBuildHandle(FSTable* table, uint32_t first, uint32_t count, void** memory) {
    if (memory) *memory = nullptr;
    TableHandle* handle = handleOf(table);
    if (!handle) return toCode(FSError::BadHandle);
    if (!memory) return finish(*handle, FSError::NullOutput);
    if (count == 0 || uint64_t{first} + count > handle->count) return finish(*handle, FSError::RIXOutOfRange);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size_t{count} * handle->recordSize);
    if (!block) return finish(*handle, brkvm::VMError::NoMemory);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    const Result result = HandleRecords::read(*handle, first, count, bytes);
    // Unlocked before the result is examined, so the block is ready either to be freed or to be
    // handed over.
    GlobalUnlock(block);
    if (result) {
        GlobalFree(block);
        return finish(*handle, result);
    }
    *memory = block;
    return finish(*handle, result);
}

uint16_t FSAPI FSIAddLock(FSTable* table, uint32_t rix, uint32_t count, uint16_t onePiece, void** first) {
    if (first) *first = nullptr;
    TableHandle* handle = handleOf(table);
    if (!handle) return toCode(FSError::BadHandle);
    if (count == 0) return finish(*handle, FSError::NoRecords);
    Result result = HandleRecords::add(*handle, rix, count, onePiece != 0, true);
    if (!result) handle->context->header.state |= TSFileHeader::Changed | TSFileHeader::PageChanged;
    // Without an output pointer the call only inserts. With one, the first new record is locked as
    // well, and the lock's result becomes the result of the call.
    if (!result && first) {
        result = TableHandles::lockAt(*handle, rix);
        if (result) {
            // The caller asked for the records; without them the insert is undone.
            static_cast<void>(HandleRecords::removeAdded(*handle, rix, count));
        } else {
            // The new records are the caller's to fill in.
            handle->flags |= TableHandle::RecordsChanged;
            *first = handle->cursor;
        }
    }
    return finish(*handle, result);
}

uint16_t FSAPI FSIAddPtr(FSTable* table, uint32_t rix, uint32_t count, uint16_t replace,
                         const void* records) {
    TableHandle* handle = handleOf(table);
    if (!handle) return toCode(FSError::BadHandle);
    return finish(*handle,
                  addCopied(*handle, rix, count, replace != 0, static_cast<const uint8_t*>(records)));
}

uint16_t FSAPI FSIAddHandle(FSTable* table, uint32_t rix, uint32_t count, uint16_t replace, void* memory) {
    TableHandle* handle = handleOf(table);
    if (!handle) return toCode(FSError::BadHandle);
    if (!memory) return finish(*handle, FSError::NoRecords);
    HGLOBAL block = static_cast<HGLOBAL>(memory);
    // The block may be larger than needed, as GlobalSize can report more than was asked for: 3
    // records of 10 bytes need 30, and a block of 32 passes. A count of 0 also passes and is
    // refused in addCopied.
    if (GlobalSize(block) < size_t{count} * handle->recordSize) return finish(*handle, FSError::BadArgument);
    const auto* records = static_cast<const uint8_t*>(GlobalLock(block));
    if (!records) return finish(*handle, brkvm::VMError::LockFailed);
    const Result result = addCopied(*handle, rix, count, replace != 0, records);
    // The block stays the caller's: it is unlocked on success and failure alike and not freed.
    GlobalUnlock(block);
    return finish(*handle, result);
}

// Copy alone copies, copy with delete moves, delete alone removes the range, and neither bit
// succeeds without doing anything. The target is looked at only when the copy bit is set.
uint16_t FSAPI FSIRecOps(FSTable* table, uint16_t operations, uint32_t first, uint32_t count, FSTable* target,
                         uint32_t targetRIX) {
    TableHandle* handle = handleOf(table);
    if (!handle) return toCode(FSError::BadHandle);
    const bool remove = (operations & kFSRecDelete) != 0;
    if (operations & kFSRecCopy) {
        TableHandle* destination = handleOf(target);
        if (!destination) return finish(*handle, FSError::BadHandle);
        Result warning;
        const Result result =
            RecordCopier::copyRange(*handle, first, count, *destination, targetRIX, remove, warning);
        if (!result) destination->context->header.state |= TSFileHeader::Changed | TSFileHeader::PageChanged;
        return finishMove(*handle, result, warning);
    }
    if (!remove) return finish(*handle, FSError::None);
    if (!handle->has(TableHandle::Writable)) return finish(*handle, FSError::NotWritable);
    // Also summed in 64 bits against wrapping. Unlike the read calls, this lets a count of 0
    // through to the remover.
    if (uint64_t{first} + count > handle->count) return finish(*handle, FSError::BadArgument);
    static_cast<void>(TableHandles::unlock(*handle));
    // Set before the removal, so the table counts as changed even if the remover fails partway.
    handle->flags |= TableHandle::TableChanged;
    return finish(*handle, RecordRemover(*handle->context, handle->tid).remove(first, count));
}

uint16_t FSAPI FSDelList(FSTable* table, FSRecordPredicate predicate, uint32_t) {
    TableHandle* handle = handleOf(table);
    if (!handle) return toCode(FSError::BadHandle);
    return finish(*handle, RecordCopier::deleteSelected(*handle, predicate));
}

uint16_t FSAPI FSCopyList(FSTable* table, FSRecordPredicate predicate, FSTable* target, uint32_t targetRIX,
                          uint32_t) {
    return copyList(table, predicate, target, targetRIX, false);
}

uint16_t FSAPI FSMoveList(FSTable* table, FSRecordPredicate predicate, FSTable* target, uint32_t targetRIX,
                          uint32_t) {
    return copyList(table, predicate, target, targetRIX, true);
}

// Moves the handle's own lock to the record, unlike RID2RIX, which searches through a separate
// reader and leaves the caller's position alone.
uint32_t FSAPI RIX2RID(FSTable* table, uint32_t rix) {
    TableHandle* handle = ridTable(table);
    if (!handle) return kNoRecord;
    if (finish(*handle, TableHandles::lockAt(*handle, rix))) return kNoRecord;
    return ridAt(*handle);
}

// Reads the records in order until one matches, so the cost grows with the table, and if a RID
// occurs twice the lowest index is returned.
uint32_t FSAPI RID2RIX(FSTable* table, uint32_t rid) {
    TableHandle* handle = ridTable(table);
    if (!handle) return kNoRecord;
    uint32_t found = kNoRecord;
    Result result = eachRID(*handle, [&](uint32_t rix, uint32_t candidate) {
        if (candidate != rid) return true;
        found = rix;
        return false;
    });
    // Only a walk that ended without an error may conclude that the RID is missing; a read error
    // is passed on as it is.
    if (!result && found == kNoRecord) result = FSError::RIDNotFound;
    finish(*handle, result);
    return result ? kNoRecord : found;
}

// Raises the class's next RID above the largest one in this table and does not lower it. With RIDs
// 4, 9 and 7, a counter of 6 becomes 10, while a counter of 12 stays.
uint16_t FSAPI FSBumpRIDCounter(FSTable* table) {
    TableHandle* handle = handleOf(table);
    if (!handle) return toCode(FSError::BadHandle);
    // A table without RIDs has nothing to count, which is a success. The size test also keeps
    // ridAt within the record.
    if (!handle->has(TableHandle::EndsWithRID) || handle->recordSize < 4)
        return finish(*handle, FSError::None);
    // Tells an empty table from one whose largest RID is 0: the first leaves the counter alone,
    // the second raises a counter of 0 to 1.
    bool any = false;
    uint32_t largest = 0;
    const Result result = eachRID(*handle, [&](uint32_t, uint32_t rid) {
        largest = any ? std::max(largest, rid) : rid;
        any = true;
        return true;
    });
    uint32_t& counter = handle->context->classes[handle->tableClass].nextRID;
    // After a read error the largest RID is known only in part, so the counter is left as it was.
    if (!result && any && counter <= largest) counter = largest + 1;
    return finish(*handle, result);
}

}  // extern "C"

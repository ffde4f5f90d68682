/*
 * Copies records between a table and the caller's buffer by walking a range one locked chunk at a
 * time. The walk leaves its last chunk locked, so each method that uses it unlocks the handle
 * afterwards, even on failure, and reports the first error. Adding inserts the records first and
 * then walks them again to number them. Changes are noted in the handle's flags.
 */
#include "HandleRecords.h"

#include "FSContext.h"
#include "RecordInserter.h"
#include "RecordRemover.h"
#include "brkfs/TableHandle.h"
#include "TableHandles.h"

#include <algorithm>
#include <cstring>

namespace brkfs {
namespace {

// Visits the records of a range chunk by chunk: (address, record count, records before).
template <typename Visit>
Result eachRun(TableHandle& handle, uint32_t first, uint32_t count, Visit visit) {
    uint32_t done = 0;
    while (done < count) {
        if (auto error = TableHandles::lockAt(handle, first + done)) return error;
        // Counts the whole records from the cursor to the end of the locked chunk. Records of size
        // 0 would divide by zero, so they are taken as one run.
        const uint32_t inChunk = handle.recordSize == 0
                                     ? count - done
                                     : static_cast<uint32_t>(handle.end - handle.cursor) / handle.recordSize;
        // At least one record is taken, so the loop always advances. With 10 records wanted, 16
        // bytes each and 96 bytes left in the chunk, the first run is 6 and the next at most 4.
        const uint32_t run = std::min(count - done, std::max<uint32_t>(inChunk, 1));
        visit(handle.cursor, run, done);
        done += run;
    }
    return FSError::None;
}

}  // namespace

Result HandleRecords::read(TableHandle& handle, uint32_t first, uint32_t count, uint8_t* out) {
    const uint32_t size = handle.recordSize;
    Result error = eachRun(handle, first, count, [&](const uint8_t* records, uint32_t run, uint32_t done) {
        std::memcpy(out + done * size, records, run * size);
    });
    const Result unlocked = TableHandles::unlock(handle);
    return error ? error : unlocked;
}

Result HandleRecords::write(TableHandle& handle, uint32_t first, uint32_t count, const uint8_t* in,
                            uint32_t keepTail) {
    const uint32_t size = handle.recordSize;
    // A tail longer than the record is cut to its size, so nothing is copied. A 20-byte record
    // with a tail of 4 has its first 16 bytes replaced.
    const uint32_t copied = size - std::min(keepTail, size);
    Result error = eachRun(handle, first, count, [&](uint8_t* records, uint32_t run, uint32_t done) {
        if (copied == size) {
            std::memcpy(records, in + done * size, run * size);
        } else {
            // The input still holds full-size records, so both sides advance by the record size
            // and the tail bytes of the input are skipped.
            for (uint32_t i = 0; i < run; ++i)
                std::memcpy(records + i * size, in + (done + i) * size, copied);
        }
        // Set for each run, so chunks already written stay marked even if a later lock fails.
        handle.flags |= TableHandle::RecordsChanged;
    });
    const Result unlocked = TableHandles::unlock(handle);
    return error ? error : unlocked;
}

Result HandleRecords::add(TableHandle& handle, uint32_t& rix, uint32_t count, bool onePiece, bool freshRIDs) {
    if (!handle.has(TableHandle::Writable)) return FSError::NotWritable;
    // Written back through the reference, so the caller learns where the records went. A position
    // equal to the count is valid and appends.
    if (rix == kAtEnd) rix = handle.count;
    if (rix > handle.count) return FSError::RIXOutOfRange;
    // The lock is given up before the insertion changes the table; numbering takes new locks
    // afterwards.
    if (auto error = TableHandles::unlock(handle)) return error;
    FSContext& context = *handle.context;
    if (auto error = RecordInserter(context, handle.tid).insert(rix, count, onePiece)) return error;
    handle.flags |= TableHandle::TableChanged;
    // Numbering needs a class whose records end with a RID and at least 4 bytes to hold it. In the
    // other cases the inserted records are left as they are.
    if (!freshRIDs || !handle.has(TableHandle::EndsWithRID) || handle.recordSize < 4) return FSError::None;
    uint32_t& counter = context.classes[handle.tableClass].nextRID;
    Result error = eachRun(handle, rix, count, [&](uint8_t* records, uint32_t run, uint32_t) {
        for (uint32_t i = 0; i < run; ++i) {
            const uint32_t rid = counter++;
            // The RID fills the last 4 bytes: with 20-byte records, the first one gets it at bytes
            // 16 to 19.
            std::memcpy(records + (i + 1) * handle.recordSize - 4, &rid, 4);
        }
        handle.flags |= TableHandle::RecordsChanged;
    });
    const Result unlocked = TableHandles::unlock(handle);
    if (!error) error = unlocked;
    // Takes the new records out again, but numbers already drawn from the counter are not given
    // back. The result of the removal is dropped so that the original error is reported.
    if (error) static_cast<void>(removeAdded(handle, rix, count));
    return error;
}

Result HandleRecords::removeAdded(TableHandle& handle, uint32_t rix, uint32_t count) {
    static_cast<void>(TableHandles::unlock(handle));
    return RecordRemover(*handle.context, handle.tid).remove(rix, count);
}

}  // namespace brkfs

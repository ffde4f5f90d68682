// Files kept as byte-stream tables inside a storage file, under file-system
// type -99: each file is one table, its bytes the table's records.
#include "FSContext.h"
#include "HandleRecords.h"
#include "RecordRemover.h"
#include "TableDirectory.h"
#include "brkfs/TableHandle.h"
#include "TableHandles.h"
#include "brkfs/FSApi.h"
#include "brkvm/BRKVM32CJK.h"
#include "brkvm/FileSystemProcs.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <vector>

using namespace brkfs;

namespace {

using brkvm::VMError;

// What a record of this file system keeps in the record's private bytes.
struct TableFileState {
    // Set by createSpec and not owned; the procedures that reach the file through it check it with
    // FSContext::valid first.
    FSContext* context;
    uint16_t tid;
    // Needed by openCreate, which then stores the TID of the new table in tid.
    uint16_t newTableClass;
    TableHandle* handle;
    uint32_t position;  // behind the last transfer
};
// The state must end before the record's own handle field, or writing it would overwrite that
// field.
static_assert(FS_PRIVATE_OFFSET + sizeof(TableFileState) <= offsetof(_FILESPEC, handle));

TableFileState& stateOf(_FILESPEC* spec) {
    return *reinterpret_cast<TableFileState*>(reinterpret_cast<uint8_t*>(spec) + FS_PRIVATE_OFFSET);
}

// The open table of a record, or null.
TableHandle* openTable(_FILESPEC* spec) { return spec ? TableHandles::find(stateOf(spec).handle) : nullptr; }

// A record size of 0 counts as 1 here, in resize and in transfer, which keeps their divisions from
// dividing by zero.
uint32_t bytesOf(const TableHandle& handle) {
    return handle.count * std::max<uint32_t>(handle.recordSize, 1);
}

// Makes the table exactly long enough for `bytes`, appending zeroed records or dropping the last ones.
Result resize(TableHandle& handle, uint32_t bytes) {
    const uint32_t size = std::max<uint32_t>(handle.recordSize, 1);
    // Rounds up to whole records: 10 bytes in records of 4 need (10 + 3) / 4 = 3 records, so the
    // table ends up 12 bytes long.
    const uint32_t records = (bytes + size - 1) / size;
    if (records > handle.count) {
        uint32_t at = handle.count;
        return HandleRecords::add(handle, at, records - handle.count, false, false);
    }
    if (records == handle.count) return FSError::None;
    // The handle gives up its chunk before the remover, which works from the context and TID,
    // changes the table.
    static_cast<void>(TableHandles::unlock(handle));
    return RecordRemover(*handle.context, handle.tid).remove(records, handle.count - records);
}

// Copies between the caller and the table's bytes, chunk by chunk.
template <typename Copy>
Result transfer(TableHandle& handle, uint32_t offset, uint32_t count, Copy copy) {
    const uint32_t size = std::max<uint32_t>(handle.recordSize, 1);
    uint32_t done = 0;
    Result error;
    while (done < count) {
        // With records of 4 bytes, position 10 locks record 2 and starts at its byte 2. A run ends
        // at the end of the locked chunk or of the request, whichever comes first.
        const uint32_t at = offset + done;
        if ((error = TableHandles::lockAt(handle, at / size))) break;
        uint8_t* bytes = handle.cursor + at % size;
        const uint32_t run = std::min<uint32_t>(count - done, static_cast<uint32_t>(handle.end - bytes));
        // Without this check a chunk that offers no bytes would keep the loop going forever.
        if (run == 0) {
            error = FSError::IndexTooShort;
            break;
        }
        copy(bytes, done, run);
        done += run;
    }
    // Unlocks on success and failure alike; an error from the loop takes precedence over one from
    // the unlock.
    const Result unlocked = TableHandles::unlock(handle);
    return error ? error : unlocked;
}

uint16_t createSpec(_FILESPEC* spec, va_list arguments) {
    TableFileState& state = stateOf(spec);
    state.context = va_arg(arguments, FSContext*);
    // Small integers are promoted when passed as variable arguments, so they are read at full
    // width and then narrowed. The caller has to pass context, TID and class in this order.
    state.tid = static_cast<uint16_t>(va_arg(arguments, unsigned));
    state.newTableClass = static_cast<uint16_t>(va_arg(arguments, unsigned));
    state.handle = nullptr;
    state.position = 0;
    return 0;
}

// Shared by open, openCreate and flush. The state takes the handle after the checkout succeeds, so
// a failure leaves the stored one as it was.
uint16_t checkOut(_FILESPEC* spec, uint32_t mode) {
    TableFileState& state = stateOf(spec);
    if (!FSContext::valid(state.context)) return toCode(FSError::BadContext);
    TableHandle* handle = nullptr;
    if (auto error = TableHandles::checkOut(*state.context, state.tid, mode, handle)) return error.code();
    state.handle = handle;
    state.position = 0;
    if (mode == 1) spec->flags |= FS_FLAG_WRITE;
    return 0;
}

uint16_t openCreate(_FILESPEC* spec) {
    TableFileState& state = stateOf(spec);
    if (!FSContext::valid(state.context)) return toCode(FSError::BadContext);
    uint16_t tid = 0xFFFF;
    if (auto error = TableDirectory(*state.context).make(static_cast<uint8_t>(state.newTableClass), tid))
        return error.code();
    state.tid = tid;
    return checkOut(spec, 1);
}

uint16_t open(_FILESPEC* spec, uint16_t mode) {
    if (mode > 1) return brkvm::toCode(VMError::CloseFailed);
    return checkOut(spec, mode);
}

// Closing a record whose table is not open does nothing and still reports success.
uint16_t close(_FILESPEC* spec) {
    if (TableHandle* handle = openTable(spec)) TableHandles::checkIn(handle);
    stateOf(spec).handle = nullptr;
    return 0;
}

uint16_t deleteFile(_FILESPEC* spec) {
    // TableDirectory::destroy refuses a checked-out table, so this record's own handle has to go
    // first.
    close(spec);
    TableFileState& state = stateOf(spec);
    if (!FSContext::valid(state.context)) return toCode(FSError::BadContext);
    return TableDirectory(*state.context).destroy(state.tid).code();
}

uint16_t read(_FILESPEC* spec, uint32_t offset, uint16_t count, void* buffer) {
    TableHandle* handle = openTable(spec);
    if (!handle) return brkvm::toCode(VMError::NullSpec);
    // A read reaching past the end is refused whole, with nothing copied. The sum is made in 64
    // bits because 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 and pass.
    if (uint64_t{offset} + count > bytesOf(*handle)) return brkvm::toCode(VMError::EndOfFile);
    auto* out = static_cast<uint8_t*>(buffer);
    const Result error =
        transfer(*handle, offset, count, [&](const uint8_t* bytes, uint32_t done, uint32_t run) {
            std::memcpy(out + done, bytes, run);
        });
    if (!error) stateOf(spec).position = offset + count;
    return error.code();
}

uint16_t write(_FILESPEC* spec, uint32_t offset, uint16_t count, const void* buffer) {
    TableHandle* handle = openTable(spec);
    if (!handle) return brkvm::toCode(VMError::NullSpec);
    if (!handle->has(TableHandle::Writable)) return brkvm::toCode(VMError::ReadOnly);
    // Writing past the end first grows the table with zeroed records, so a gap between the old end
    // and the offset reads as zeros.
    if (uint64_t{offset} + count > bytesOf(*handle)) {
        if (auto error = resize(*handle, offset + count)) return error.code();
    }
    const auto* in = static_cast<const uint8_t*>(buffer);
    const Result error = transfer(*handle, offset, count, [&](uint8_t* bytes, uint32_t done, uint32_t run) {
        std::memcpy(bytes, in + done, run);
        // Set with each run, while the chunk just written is still locked.
        handle->flags |= TableHandle::RecordsChanged;
    });
    // Marked even after an error, since earlier runs may already have changed the table.
    handle->context->header.state |= TSFileHeader::Changed | TSFileHeader::PageChanged;
    if (!error) stateOf(spec).position = offset + count;
    return error.code();
}

// Checks the table in and out again in the same mode. The stored handle is cleared in between, so
// if the second checkout fails the record has no open table.
uint16_t flush(_FILESPEC* spec) {
    TableHandle* handle = openTable(spec);
    if (!handle) return brkvm::toCode(VMError::NullSpec);
    const uint32_t mode = handle->mode;
    TableHandles::checkIn(handle);
    stateOf(spec).handle = nullptr;
    return checkOut(spec, mode);
}

uint16_t setEOF(_FILESPEC* spec, uint32_t size) {
    TableHandle* handle = openTable(spec);
    if (!handle) return brkvm::toCode(VMError::NullSpec);
    if (!handle->has(TableHandle::Writable)) return brkvm::toCode(VMError::ReadOnly);
    return resize(*handle, size).code();
}

// Reports whole records, so it can exceed the size given to setEOF; 0 means an empty table or none
// open.
uint32_t getEOF(_FILESPEC* spec) {
    TableHandle* handle = openTable(spec);
    return handle ? bytesOf(*handle) : 0;
}

// Equal TIDs are the same table within one context. Across two contexts they are so if both work
// on the same underlying file, which is asked after both contexts prove valid.
uint16_t sameFile(_FILESPEC* spec, _FILESPEC* other) {
    const TableFileState& one = stateOf(spec);
    const TableFileState& two = stateOf(other);
    if (one.tid != two.tid) return 0;
    if (one.context == two.context) return 1;
    if (!FSContext::valid(one.context) || !FSContext::valid(two.context)) return 0;
    return FMSameFile(one.context->spec, two.context->spec) ? 1 : 0;
}

// Filled by position. openCreate, deleteFile, close and flush share one signature, so the compiler
// would not notice two of them swapped.
const FMFileSystemProcs kProcs = {createSpec, openCreate, open,   deleteFile, close,   read,
                                  write,      flush,      setEOF, getEOF,     sameFile};

// Installs not yet matched by an uninstall; the first registers the procedures and the last
// removes them.
uint32_t installCount = 0;

}  // namespace

extern "C" {

uint16_t FSAPI FSInstallSFM(int16_t* type) {
    uint16_t result = 0;
    if (installCount == 0) {
        int16_t installed = FS_TYPE_TABLES;
        result = FMInstall(&kProcs, &installed);
        if (result != 0) {
            if (type) *type = FS_TYPE_TABLES;
            // The count stays 0 after a failure, so the next call tries to install again.
            return result;
        }
    }
    ++installCount;
    if (type) *type = FS_TYPE_TABLES;
    return result;
}

uint16_t FSAPI FSUninstallSFM() {
    // A surplus call succeeds without effect and keeps the unsigned count from wrapping. After two
    // installs, the first uninstall lowers the count to 1 and the second removes the file system.
    if (installCount == 0) return 0;
    if (--installCount == 0) return FMUninstall(FS_TYPE_TABLES);
    return 0;
}

}  // extern "C"

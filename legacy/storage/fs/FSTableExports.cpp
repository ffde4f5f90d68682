// Exported entry points for the tables of a file, the chunk cache, the dirty
// flags and the version changes.
#include "ChunkWriter.h"
#include "CompactCopier.h"
#include "FSContext.h"
#include "Result.h"
#include "SaveCommitter.h"
#include "TableDirectory.h"
#include "TableHandles.h"
#include "brkfs/FSApi.h"
#include "brkfs/TableHandle.h"

using namespace brkfs;

namespace {

// Keeps the outcome of a call in the header's lastError as well as returning it, and a success
// overwrites an earlier failure. It writes through the context, so each entry point tests the
// context first and returns BadContext directly through toCode, with nothing recorded.
uint16_t finish(FSContext& context, Result result) {
    context.header.lastError = result.code();
    return result.code();
}

uint16_t stateBits(FSContext* context, uint16_t bits) {
    // The conditional turns any matching bit into exactly 1. An invalid context gives 0, which a
    // caller cannot tell from a clear bit.
    return FSContext::valid(context) && (context->header.state & bits) ? 1 : 0;
}

uint16_t changeState(FSContext* context, uint16_t clear, uint16_t set) {
    if (!FSContext::valid(context)) return toCode(FSError::BadContext);
    // Clearing comes before setting, so a bit named in both masks ends up set and bits in neither
    // keep their value. lastError is left as it was.
    context->header.state = static_cast<uint16_t>((context->header.state & ~clear) | set);
    return 0;
}

constexpr uint16_t kDirtyBits = TSFileHeader::Changed | TSFileHeader::PageChanged;

}  // namespace

extern "C" {

uint16_t FSAPI FSTableCount(FSContext* context) {
    if (!FSContext::valid(context)) return 0;
    uint32_t tables = 0;
    // The return value carries the count, so a failure of the directory shows up in lastError
    // alone.
    finish(*context, TableDirectory(*context).count(tables));
    return static_cast<uint16_t>(tables);
}

uint16_t FSAPI FSTableClass(FSContext* context, uint16_t tid, uint8_t* tableClass) {
    // Set before the context is tested, so a caller that ignores the return code reads 0 and not
    // leftover memory. A null pointer is accepted here, and the lookup still runs for its result
    // code.
    if (tableClass) *tableClass = 0;
    if (!FSContext::valid(context)) return toCode(FSError::BadContext);
    uint8_t found = 0;
    const Result result = TableDirectory(*context).tableClass(tid, found);
    if (tableClass) *tableClass = found;
    return finish(*context, result);
}

uint16_t FSAPI FSMakeTable(FSContext* context, uint8_t tableClass, uint16_t* tid) {
    if (tid) *tid = 0xFFFF;
    if (!FSContext::valid(context)) return toCode(FSError::BadContext);
    // Tested after the context so that NullOutput can be recorded in lastError. The same order is
    // used in FSCheckOut.
    if (!tid) return finish(*context, FSError::NullOutput);
    return finish(*context, TableDirectory(*context).make(tableClass, *tid));
}

uint16_t FSAPI FSDestroyTable(FSContext* context, uint16_t tid) {
    if (!FSContext::valid(context)) return toCode(FSError::BadContext);
    return finish(*context, TableDirectory(*context).destroy(tid));
}

uint16_t FSAPI FSCheckOut(FSContext* context, uint16_t tid, uint32_t mode, FSTable** table) {
    if (table) *table = nullptr;
    if (!FSContext::valid(context)) return toCode(FSError::BadContext);
    if (!table) return finish(*context, FSError::NullOutput);
    TableHandle* handle = nullptr;
    const Result result = TableHandles::checkOut(*context, tid, mode, handle);
    *table = reinterpret_cast<FSTable*>(handle);
    return finish(*context, result);
}

uint16_t FSAPI FSCheckIn(FSTable* table) {
    // The caller's pointer is looked up and not simply cast, so an unknown one is answered with
    // NotAHandle. No context is passed in, so that error is returned without being recorded.
    TableHandle* handle = TableHandles::find(table);
    if (!handle) return toCode(FSError::NotAHandle);
    TableHandles::checkIn(handle);
    return 0;
}

uint32_t FSAPI FSAllocRID(FSContext* context, uint8_t tableClass) {
    // The return value is the RID itself, so 0xFFFFFFFF stands for failure. A class out of range
    // also leaves WrongClass in lastError; an invalid context has nowhere to record anything.
    if (!FSContext::valid(context)) return 0xFFFFFFFF;
    if (tableClass >= context->classes.size()) {
        finish(*context, FSError::WrongClass);
        return 0xFFFFFFFF;
    }
    // Handing out a number advances the class's counter, so the file counts as changed even if the
    // caller never stores a record with it.
    context->header.state |= kDirtyBits;
    finish(*context, FSError::None);
    // The caller gets the value before the increment: a counter at 1 returns 1 and stands at 2 for
    // the next call.
    return context->classes[tableClass].nextRID++;
}

uint16_t FSAPI BKFlush(FSContext* context, uint32_t bytes) {
    if (!FSContext::valid(context)) return toCode(FSError::BadContext);
    return finish(*context, ChunkWriter(*context).writeOut(bytes));
}

uint16_t FSAPI FSISaveCommit(FSContext* context, uint32_t save, uint32_t) {
    if (!FSContext::valid(context)) return toCode(FSError::BadContext);
    // Any nonzero save chooses saving and zero chooses committing. The unnamed third parameter is
    // accepted and ignored.
    return finish(*context, SaveCommitter(*context).saveOrCommit(save != 0));
}

uint16_t FSAPI FSCompSize(FSContext* context, uint32_t* size) {
    // Tested before the context because the size is zeroed through this pointer even when the
    // context turns out invalid. This call leaves lastError alone.
    if (!size) return toCode(FSError::BadArgument);
    *size = 0;
    if (!FSContext::valid(context)) return toCode(FSError::BadContext);
    *size = CompactCopier::compactedSize(*context);
    return 0;
}

uint16_t FSAPI FSSaveAsExt(FSSaveAsProc procedure, uint32_t userValue, FSContext* context,
                           _FILESPEC* target) {
    // A null context is reported as BadArgument here, while a non-null one that fails the validity
    // test gives BadContext.
    if (!context || !target) return toCode(FSError::BadArgument);
    if (!FSContext::valid(context)) return toCode(FSError::BadContext);
    return finish(*context, CompactCopier(*context, procedure, userValue).saveAs(*target));
}

uint16_t FSAPI FSSaveAs(FSContext* context, _FILESPEC* target) {
    return FSSaveAsExt(nullptr, 0, context, target);
}

uint16_t FSAPI FSDirtyFile(FSContext* context) { return changeState(context, 0, kDirtyBits); }
uint16_t FSAPI FSClearDirty(FSContext* context) { return changeState(context, kDirtyBits, 0); }
// Leaves Changed set, so FSDirty still answers 1 after this call if the file was marked by
// FSDirtyFile.
uint16_t FSAPI FSClearPageDirty(FSContext* context) {
    return changeState(context, TSFileHeader::PageChanged, 0);
}
uint16_t FSAPI FSDirtied(FSContext* context) { return stateBits(context, TSFileHeader::Changed); }
uint16_t FSAPI FSDirtiedPage(FSContext* context) { return stateBits(context, TSFileHeader::PageChanged); }
uint16_t FSAPI FSDiskFull(FSContext* context) { return stateBits(context, TSFileHeader::DiskFull); }
uint16_t FSAPI FSFatalError(FSContext* context) { return stateBits(context, TSFileHeader::FatalRead); }
uint16_t FSAPI FSDirty(FSContext* context) { return stateBits(context, kDirtyBits); }
// A fatal read counts as dirty here, but a page change alone does not, unlike in FSDirty.
uint16_t FSAPI FSIsSessDirty(FSContext* context) {
    return stateBits(context, TSFileHeader::Changed | TSFileHeader::FatalRead);
}

}  // extern "C"

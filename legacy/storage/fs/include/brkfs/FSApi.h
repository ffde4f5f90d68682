#pragma once

// The exported interface of the storage file library. Clients bind these by
// ordinal (see BRKFS32CJK.def); the declarations serve the library itself and
// callers that resolve the ordinals into these types.

#include <cstdint>

struct _FILESPEC;
struct TSAppID;
struct FSContext;  // an open storage file; starts with its 154-byte header

// The same convention as the virtual-memory library the storage libraries share.
#define FSAPI __cdecl

// Called back by the library; stored in the TSAppID block.
using FSUpgradeProc = uint16_t(FSAPI*)(FSContext* oldFile, FSContext* newFile);
using FSByteOrderProc = uint16_t(FSAPI*)(uint32_t tableClass, void* records, uint32_t count,
                                         uint32_t headerByte);
using FSPoolCopyProc = uint16_t(FSAPI*)(_FILESPEC* document, _FILESPEC* workingCopy);

// What FSSaveAsExt reports while it writes the compacted copy.
struct FSSaveProgress {
    uint32_t phase;  // kFSSave*
    uint32_t userValue;
    uint32_t bytes;
};
enum : uint32_t {
    kFSSaveStarted = 0,  // bytes: the compacted size
    kFSSaveWrote = 1,    // bytes: those of one write
    kFSSaveEnded = 2,    // bytes: the compacted size, also after a failure
};
// Called first with (source, target) to copy what lives beside the storage,
// then with (null, progress) for each step of the copy.
using FSSaveAsProc = uint16_t(FSAPI*)(_FILESPEC* source, void* targetOrProgress);

// Open modes of FSFileOpen.
enum : uint16_t {
    kFSOpenAsClosed = 0,
    kFSOpenSaved = 1,
    kFSOpenCommitted = 2,
};

// Copy modes of FSFileOpen: any value but kFSCopyAlways makes a working copy
// only of a file that can be opened read-only alone.
enum : uint32_t {
    kFSCopyWhenReadOnly = 0,
    kFSCopyAlways = 1,
};

extern "C" {
uint16_t FSAPI FSFileOpen(_FILESPEC* file, uint16_t mode, uint32_t copyMode, const TSAppID* app,
                          FSContext** context, uint16_t* rootTID);
uint16_t FSAPI FSFileClose(FSContext* context, uint32_t keep);
uint16_t FSAPI FSCreate(const TSAppID* app, FSContext** context);
uint16_t FSAPI FSFileInfo(_FILESPEC* file, const TSAppID* app, uint32_t* swapped, uint32_t* needsUpgrade,
                          uint32_t* writable, uint16_t* appVersion);
uint16_t FSAPI FSIsFileWriteable(_FILESPEC* file, const TSAppID* app, uint32_t* swapped);
uint16_t FSAPI FSErrorStr(uint16_t code, char* text, uint16_t size);
uint32_t FSAPI FSRevision();
_FILESPEC* FSAPI FSFileSpec(FSContext* context);
uint16_t FSAPI FSFileType(FSContext* context);
uint16_t FSAPI FSVersion(FSContext* context);
uint16_t FSAPI FSAppVersion(FSContext* context);
uint16_t FSAPI FSRootTable(FSContext* context);
uint16_t FSAPI FSMaxChunk(FSContext* context);
uint16_t FSAPI FSSaved(FSContext* context);
uint16_t FSAPI FSCommitted(FSContext* context);
}

// Operation bits of FSIRecOps: with both, a move.
enum : uint16_t {
    kFSRecDelete = 0x0001,
    kFSRecCopy = 0x0002,
};

// Where an exported RIX means the last record (reading) or the end (adding).
inline constexpr uint32_t kFSLastRIX = 0xFFFFFFFE;

// A checked-out table (FSCheckOut); its record layout is the library's own.
struct FSTable;
// Called with the address of one record; nonzero selects it.
using FSRecordPredicate = int(FSAPI*)(void* record);

extern "C" {
// Tables of a file.
uint16_t FSAPI FSTableCount(FSContext* context);
uint16_t FSAPI FSTableClass(FSContext* context, uint16_t tid, uint8_t* tableClass);
uint16_t FSAPI FSMakeTable(FSContext* context, uint8_t tableClass, uint16_t* tid);
uint16_t FSAPI FSDestroyTable(FSContext* context, uint16_t tid);
uint16_t FSAPI FSCheckOut(FSContext* context, uint16_t tid, uint32_t mode, FSTable** table);
uint16_t FSAPI FSCheckIn(FSTable* table);
uint32_t FSAPI FSAllocRID(FSContext* context, uint8_t tableClass);

// Records through a handle. RIX 0xFFFFFFFE is the last record when reading
// and the end of the table when adding.
uint16_t FSAPI FSIxLock(FSTable* table, uint32_t rix, void** record, void** end);
void* FSAPI FSIxOldLock(FSTable* table, uint32_t rix, void** end);
void* FSAPI FSIxLockQuiet(FSTable* table, uint32_t rix);
uint16_t FSAPI FSUnlock(FSTable* table);
void* FSAPI FSINextChunk(FSTable* table);
void* FSAPI FSIPrevChunk(FSTable* table);
void* FSAPI FSLockNext(FSTable* table);
void* FSAPI FSLockPrev(FSTable* table);
uint32_t FSAPI FSxGetCurrent(FSTable* table);
uint32_t FSAPI FSTableSize(FSTable* table);
uint16_t FSAPI FSError(void* tableOrContext);
uint16_t FSAPI FSDirtyRec(FSTable* table);
uint16_t FSAPI FSFillPtr(FSTable* table, uint32_t first, uint32_t count, void* buffer);
uint16_t FSAPI FSBuildHandle(FSTable* table, uint32_t first, uint32_t count, void** memory);
uint16_t FSAPI FSIAddLock(FSTable* table, uint32_t rix, uint32_t count, uint16_t onePiece, void** first);
uint16_t FSAPI FSIAddPtr(FSTable* table, uint32_t rix, uint32_t count, uint16_t replace, const void* records);
uint16_t FSAPI FSIAddHandle(FSTable* table, uint32_t rix, uint32_t count, uint16_t replace, void* memory);
uint16_t FSAPI FSIRecOps(FSTable* table, uint16_t operations, uint32_t first, uint32_t count, FSTable* target,
                         uint32_t targetRIX);
uint16_t FSAPI FSDelList(FSTable* table, FSRecordPredicate predicate, uint32_t ignored);
uint16_t FSAPI FSCopyList(FSTable* table, FSRecordPredicate predicate, FSTable* target, uint32_t targetRIX,
                          uint32_t ignored);
uint16_t FSAPI FSMoveList(FSTable* table, FSRecordPredicate predicate, FSTable* target, uint32_t targetRIX,
                          uint32_t ignored);
uint32_t FSAPI RIX2RID(FSTable* table, uint32_t rix);
uint32_t FSAPI RID2RIX(FSTable* table, uint32_t rid);
uint16_t FSAPI FSBumpRIDCounter(FSTable* table);

// Cache, dirty state and versions.
uint16_t FSAPI BKFlush(FSContext* context, uint32_t bytes);
uint16_t FSAPI FSISaveCommit(FSContext* context, uint32_t save, uint32_t ignored);
uint16_t FSAPI FSCompSize(FSContext* context, uint32_t* size);
uint16_t FSAPI FSSaveAsExt(FSSaveAsProc procedure, uint32_t userValue, FSContext* context, _FILESPEC* target);
uint16_t FSAPI FSSaveAs(FSContext* context, _FILESPEC* target);
uint16_t FSAPI FSDirtyFile(FSContext* context);
uint16_t FSAPI FSClearDirty(FSContext* context);
uint16_t FSAPI FSClearPageDirty(FSContext* context);
uint16_t FSAPI FSDirtied(FSContext* context);
uint16_t FSAPI FSDirtiedPage(FSContext* context);
uint16_t FSAPI FSDiskFull(FSContext* context);
uint16_t FSAPI FSFatalError(FSContext* context);
uint16_t FSAPI FSDirty(FSContext* context);
uint16_t FSAPI FSIsSessDirty(FSContext* context);

// Files held in tables, under file-system type -99. FMCreateSpec takes
// (file context, TID, class for a new table) for them.
uint16_t FSAPI FSInstallSFM(int16_t* type);
uint16_t FSAPI FSUninstallSFM();
}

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

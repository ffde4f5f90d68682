#pragma once

#include "FileSpec.h"

#include <stdarg.h>
#include <stdint.h>

// The eleven procedures of an installable file system, in table order. Each
// takes the file record first and returns a result code unless noted.
typedef uint16_t (*FMCreateSpecProc)(_FILESPEC* spec, va_list arguments);
typedef uint16_t (*FMOpenCreateProc)(_FILESPEC* spec);
typedef uint16_t (*FMOpenProc)(_FILESPEC* spec, uint16_t mode);
typedef uint16_t (*FMDeleteProc)(_FILESPEC* spec);
typedef uint16_t (*FMCloseProc)(_FILESPEC* spec);
typedef uint16_t (*FMReadProc)(_FILESPEC* spec, uint32_t offset, uint16_t count, void* buffer);
typedef uint16_t (*FMWriteProc)(_FILESPEC* spec, uint32_t offset, uint16_t count, const void* buffer);
typedef uint16_t (*FMFlushProc)(_FILESPEC* spec);
typedef uint16_t (*FMSetEOFProc)(_FILESPEC* spec, uint32_t size);
typedef uint32_t (*FMGetEOFProc)(_FILESPEC* spec);                      // the size
typedef uint16_t (*FMSameFileProc)(_FILESPEC* spec, _FILESPEC* other);  // nonzero: the same file

struct FMFileSystemProcs {
    FMCreateSpecProc createSpec;
    FMOpenCreateProc openCreate;
    FMOpenProc open;
    FMDeleteProc deleteFile;
    FMCloseProc close;
    FMReadProc read;
    FMWriteProc write;
    FMFlushProc flush;
    FMSetEOFProc setEOF;
    FMGetEOFProc getEOF;
    FMSameFileProc sameFile;
};

static_assert(sizeof(FMFileSystemProcs) == 11 * 4, "eleven procedure addresses");

// A buffering request (14 bytes).
#pragma pack(push, 1)
struct FMBufReqParms {
    uint32_t writeSize;
    uint32_t readSize;
    uint16_t readCount;
    uint32_t reserved;
};
#pragma pack(pop)

static_assert(sizeof(FMBufReqParms) == 14, "FMBufReqParms is 14 bytes");

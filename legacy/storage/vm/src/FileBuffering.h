#pragma once

#include "brkvm/FileSpec.h"
#include "brkvm/FileSystemProcs.h"
#include "brkvm/Result.h"

#include <stdint.h>

namespace brkvm {

// Read buffers and one write buffer per open file, between the file manager
// and every file system, so that small record transfers do not each become a
// system call. A file finds its buffering state through the slot number in
// its record.
class FileBuffering {
public:
    // Opening or creating a file, before its file system is asked. A file the
    // buffers cannot be had for is served unbuffered.
    static void setUp(_FILESPEC& spec);
    // Writes out and frees everything of the file.
    static Result release(_FILESPEC& spec);
    static Result writeOut(_FILESPEC& spec);
    static void dropReadBuffers(_FILESPEC& spec);

    // Transfers through the buffers; false when the buffers do not take it
    // and the caller goes to the file system itself.
    static bool read(_FILESPEC& spec, uint32_t offset, uint16_t count, void* buffer, Result& result);
    static bool write(_FILESPEC& spec, uint32_t offset, uint16_t count, const void* buffer, Result& result);

    // The size of the file with what its write buffer holds at its end.
    static void adjustSize(_FILESPEC& spec, uint32_t& size);
    static Result beforeSizeChange(_FILESPEC& spec, uint32_t newSize);

    static Result request(_FILESPEC& spec, const FMBufReqParms& request);
};

}  // namespace brkvm

#pragma once

#include "brkvm/FileSpec.h"
#include "brkvm/FileSystemProcs.h"

#include <stdint.h>

namespace brkvm {

// Read buffers and one write buffer per open file, between the file manager
// and every file system, so that small record transfers do not each become a
// system call. A file finds its buffering state through the slot number in
// its record.
class FileBuffering {
public:
    // Opening or creating a file, before its file system is asked.
    static uint16_t setUp(_FILESPEC& spec);
    // Writes out and frees everything of the file.
    static uint16_t release(_FILESPEC& spec);
    static uint16_t writeOut(_FILESPEC& spec);
    static void dropReadBuffers(_FILESPEC& spec);

    // Transfers through the buffers; false when the buffers do not take it
    // and the caller goes to the file system itself.
    static bool read(_FILESPEC& spec, uint32_t offset, uint16_t count, void* buffer, uint16_t& result);
    static bool write(_FILESPEC& spec, uint32_t offset, uint16_t count, const void* buffer, uint16_t& result);

    // The size of the file with what its write buffer holds at its end.
    static void adjustSize(_FILESPEC& spec, uint32_t& size);
    static uint16_t beforeSizeChange(_FILESPEC& spec, uint32_t newSize);

    static uint16_t request(_FILESPEC& spec, const FMBufReqParms& request);
};

}  // namespace brkvm

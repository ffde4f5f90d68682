#pragma once

#include "brkvm/FileSpec.h"
#include "brkvm/Result.h"

#include <windows.h>
#include <stdint.h>

namespace brkvm {

// Plain Win32 files (file-system type 0): the Win32 handle lives in the file
// record, and a record may lose its handle between accesses and get it back
// on demand.
class PlainFile {
public:
    static Result open(_FILESPEC& spec, uint16_t mode, bool create);
    static Result close(_FILESPEC& spec);
    static Result read(_FILESPEC& spec, uint32_t offset, uint16_t count, void* buffer);
    static Result write(_FILESPEC& spec, uint32_t offset, uint16_t count, const void* buffer);
    static Result size(_FILESPEC& spec, uint32_t& size);
    static Result setSize(_FILESPEC& spec, uint32_t size);
    static Result flush(_FILESPEC& spec);
    static Result checkAccess(_FILESPEC& spec);
    static Result setTime(_FILESPEC& spec, const FILETIME& time);

    static HANDLE handleOf(const _FILESPEC& spec);
    static void setHandle(_FILESPEC& spec, HANDLE handle);
    // Closes the record's handle, if it holds one, leaving its flags as they are.
    static void dropHandle(_FILESPEC& spec);

    // A unique temporary name in folder (with a trailing backslash or empty
    // for the temporary folder), prefixed by the record's type code.
    static Result makeTemporaryName(const _FILESPEC& spec, const char* folder, char (&name)[MAX_PATH]);

private:
    class Access;
    static Result reopen(_FILESPEC& spec);
    static void closeHandleRecordingTime(_FILESPEC& spec);
    static Result transfer(_FILESPEC& spec, uint32_t offset, uint16_t count, void* buffer, bool writing);
};

}  // namespace brkvm

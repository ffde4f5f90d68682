#pragma once

#include "FileSystemTable.h"
#include "brkvm/FileSpec.h"
#include "brkvm/Result.h"

#include <stdint.h>

namespace brkvm {

// Unbuffered transfers of every file-system type: plain files through Win32,
// the others through their installed procedures. The file manager and the
// buffering layer both end here.
class FileTransfer {
public:
    static Result read(_FILESPEC& spec, uint32_t offset, uint16_t count, void* buffer);
    static Result write(_FILESPEC& spec, uint32_t offset, uint16_t count, const void* buffer);
    static Result size(_FILESPEC& spec, uint32_t& size);
    static Result setSize(_FILESPEC& spec, uint32_t size);

    // One procedure of an installed type: TypeOutOfRange or NotInstalled when the
    // type or the procedure is missing.
    template <typename Proc>
    static Result findProc(const _FILESPEC& spec, Proc FMFileSystemProcs::*member, Proc& proc) {
        FMFileSystemProcs procs{};
        if (auto error = FileSystemTable::procsOf(spec.type, procs)) return error;
        proc = procs.*member;
        if (!proc) return VMError::NotInstalled;
        return VMError::None;
    }
};

}  // namespace brkvm

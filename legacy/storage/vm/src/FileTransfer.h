#pragma once

#include "FileSystemTable.h"
#include "brkvm/FileSpec.h"
#include "brkvm/VMErrors.h"

#include <stdint.h>

namespace brkvm {

// Unbuffered transfers of every file-system type: plain files through Win32,
// the others through their installed procedures. The file manager and the
// buffering layer both end here.
class FileTransfer {
public:
    static uint16_t read(_FILESPEC& spec, uint32_t offset, uint16_t count, void* buffer);
    static uint16_t write(_FILESPEC& spec, uint32_t offset, uint16_t count, const void* buffer);
    static uint16_t size(_FILESPEC& spec, uint32_t& size);
    static uint16_t setSize(_FILESPEC& spec, uint32_t size);

    // One procedure of an installed type: 0x4019 or 0x4018 when the type or
    // the procedure is missing.
    template <typename Proc>
    static uint16_t findProc(const _FILESPEC& spec, Proc FMFileSystemProcs::*member, Proc& proc) {
        FMFileSystemProcs procs{};
        const uint16_t error = FileSystemTable::procsOf(spec.type, procs);
        if (error != VM_OK) return error;
        proc = procs.*member;
        return proc ? VM_OK : VM_ERR_NOT_INSTALLED;
    }
};

}  // namespace brkvm

// Files held in movable memory, installed as a file system of their own.
#include "BlockFile.h"
#include "SharedInstall.h"
#include "brkvm/BRKVM32CJK.h"

using brkvm::toCode;
using brkvm::VMError;

namespace {

using brkvm::BlockFile;

constexpr uint32_t kDefaultWriteBuffer = 512;

// The one variable argument is an existing block's handle, passed as a pointer-sized integer. The
// size stays 0 until open measures the block.
uint16_t createSpec(_FILESPEC* spec, va_list arguments) {
    BlockFile::setHandle(*spec, reinterpret_cast<HGLOBAL>(va_arg(arguments, uintptr_t)));
    BlockFile::setSize(*spec, 0);
    return toCode(VMError::None);
}

// Replaces any handle in the record with a new block, without freeing the earlier one.
uint16_t openCreate(_FILESPEC* spec) {
    HGLOBAL block = BlockFile::emptyBlock();
    if (!block) return toCode(VMError::NoMemory);
    BlockFile::setHandle(*spec, block);
    BlockFile::setSize(*spec, 0);
    spec->flags |= FS_FLAG_WRITE;
    return toCode(VMError::None);
}

uint16_t open(_FILESPEC* spec, uint16_t mode) {
    HGLOBAL block = BlockFile::handleOf(*spec);
    if (!block) return toCode(VMError::NullSpec);
    // A discarded block keeps its handle but has lost its contents.
    if (BlockFile::isDiscarded(block)) return toCode(VMError::OpenFailed);
    if (mode == FM_MODE_READ_WRITE || mode == FM_MODE_SHARED_WRITE) spec->flags |= FS_FLAG_WRITE;
    // The end of file is taken from the block's size, which Windows may have rounded up from the
    // size requested.
    BlockFile::setSize(*spec, static_cast<uint32_t>(GlobalSize(block)));
    return toCode(VMError::None);
}

// Frees the block itself, so other copies of the handle become invalid. The record's handle is
// nulled, and a later open reports NullSpec.
uint16_t deleteFile(_FILESPEC* spec) {
    if (HGLOBAL block = BlockFile::handleOf(*spec)) GlobalFree(block);
    BlockFile::setHandle(*spec, nullptr);
    BlockFile::setSize(*spec, 0);
    return toCode(VMError::None);
}

// The block outlives closing: its handle stays in the record, and the file can be opened again.
uint16_t close(_FILESPEC*) { return toCode(VMError::None); }

uint16_t sameFile(_FILESPEC* spec, _FILESPEC* other) {
    return BlockFile::handleOf(*spec) == BlockFile::handleOf(*other) ? 1 : 0;
}

// Filled by position, so the order must follow the members of FMFileSystemProcs.
const FMFileSystemProcs procs = {
    createSpec,
    openCreate,
    open,
    deleteFile,
    close,
    BlockFile::read,
    BlockFile::write,
    BlockFile::flush,
    BlockFile::setEOF,
    BlockFile::getEOF,
    sameFile,
};

void allowWriteBuffering(int16_t type) {
    FMBufReqParms request{};
    request.writeSize = kDefaultWriteBuffer;
    FMBufSetDfltBuffering(type, &request);
    FMBufAllowBuffering(type, 1, 0);
}

brkvm::SharedInstall memoryFiles(procs);

}  // namespace

extern "C" {

uint16_t VMAPI MFInstallSFM(int16_t* type) { return memoryFiles.install(type, allowWriteBuffering).code(); }

uint16_t VMAPI MFUninstallSFM(void) { return memoryFiles.uninstall().code(); }

// Checks the record first, because the handle is meaningful only for a file of this file system;
// for others the result is null.
HGLOBAL VMAPI MFHandle(const _FILESPEC* spec) {
    return memoryFiles.holds(spec) ? BlockFile::handleOf(*spec) : nullptr;
}

}  // extern "C"

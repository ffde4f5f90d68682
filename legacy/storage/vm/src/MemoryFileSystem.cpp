// Files held in movable memory, installed as a file system of their own.
#include "BlockFile.h"
#include "SharedInstall.h"
#include "brkvm/BRKVM32CJK.h"

namespace {

using brkvm::BlockFile;

constexpr uint32_t kDefaultWriteBuffer = 512;

uint16_t createSpec(_FILESPEC* spec, va_list arguments) {
    BlockFile::setHandle(*spec, reinterpret_cast<HGLOBAL>(va_arg(arguments, uintptr_t)));
    BlockFile::setSize(*spec, 0);
    return VM_OK;
}

uint16_t openCreate(_FILESPEC* spec) {
    HGLOBAL block = BlockFile::emptyBlock();
    if (!block) return VM_ERR_NO_MEMORY;
    BlockFile::setHandle(*spec, block);
    BlockFile::setSize(*spec, 0);
    spec->flags |= FS_FLAG_WRITE;
    return VM_OK;
}

uint16_t open(_FILESPEC* spec, uint16_t mode) {
    HGLOBAL block = BlockFile::handleOf(*spec);
    if (!block) return VM_ERR_NULL_SPEC;
    if (BlockFile::isDiscarded(block)) return VM_ERR_OPEN;
    if (mode == FM_MODE_READ_WRITE || mode == FM_MODE_SHARED_WRITE) spec->flags |= FS_FLAG_WRITE;
    BlockFile::setSize(*spec, static_cast<uint32_t>(GlobalSize(block)));
    return VM_OK;
}

uint16_t deleteFile(_FILESPEC* spec) {
    if (HGLOBAL block = BlockFile::handleOf(*spec)) GlobalFree(block);
    BlockFile::setHandle(*spec, nullptr);
    BlockFile::setSize(*spec, 0);
    return VM_OK;
}

uint16_t close(_FILESPEC*) { return VM_OK; }

uint16_t sameFile(_FILESPEC* spec, _FILESPEC* other) {
    return BlockFile::handleOf(*spec) == BlockFile::handleOf(*other) ? 1 : 0;
}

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

uint16_t VMAPI MFInstallSFM(int16_t* type) { return memoryFiles.install(type, allowWriteBuffering); }

uint16_t VMAPI MFUninstallSFM(void) { return memoryFiles.uninstall(); }

HGLOBAL VMAPI MFHandle(const _FILESPEC* spec) {
    return memoryFiles.holds(spec) ? BlockFile::handleOf(*spec) : nullptr;
}

}  // extern "C"

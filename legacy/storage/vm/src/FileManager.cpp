// Opening, closing, reading and writing files of every file-system type: plain
// files are served here, every other type by its installed procedures.
#include "FileBuffering.h"
#include "FileTransfer.h"
#include "PlainFile.h"
#include "Win32Error.h"
#include "brkvm/BRKVM32CJK.h"

namespace {

using brkvm::FileBuffering;
using brkvm::FileTransfer;
using brkvm::PlainFile;

constexpr uint8_t kOpenFlags = FS_FLAG_OPEN | FS_FLAG_OPEN_AUX;

bool isPlain(const _FILESPEC& spec) { return spec.type == FS_TYPE_PLAIN; }

bool isReadWriteMode(uint16_t mode) { return mode == FM_MODE_READ_WRITE || mode == FM_MODE_SHARED_WRITE; }

template <typename Proc>
uint16_t findProc(const _FILESPEC& spec, Proc FMFileSystemProcs::*member, Proc& proc) {
    return FileTransfer::findProc(spec, member, proc);
}

// The size as the file's users see it, with data still in its write buffer.
uint16_t sizeOf(_FILESPEC& spec, uint32_t& size) {
    const uint16_t error = FileTransfer::size(spec, size);
    if (error == VM_OK) FileBuffering::adjustSize(spec, size);
    return error;
}

uint16_t openInstalled(_FILESPEC& spec, uint16_t mode, bool create) {
    uint16_t error = VM_OK;
    if (create) {
        FMOpenCreateProc openCreate = nullptr;
        error = findProc(spec, &FMFileSystemProcs::openCreate, openCreate);
        if (error != VM_OK) return error;
        spec.flags |= FS_FLAG_WRITE;
        error = openCreate(&spec);
    } else {
        FMOpenProc open = nullptr;
        error = findProc(spec, &FMFileSystemProcs::open, open);
        if (error != VM_OK) return error;
        spec.flags &= static_cast<uint8_t>(~FS_FLAG_WRITE);
        if (isReadWriteMode(mode)) spec.flags |= FS_FLAG_WRITE;
        error = open(&spec, mode);
    }
    if (error == VM_OK) spec.flags |= FS_FLAG_OPEN;
    return error;
}

uint16_t openOrCreate(_FILESPEC* spec, uint16_t mode, bool create) {
    if (!spec) return VM_ERR_NULL_SPEC;
    // Opening a record that is still open must not lose what it has buffered.
    if (spec->flags & FS_FLAG_OPEN) FileBuffering::writeOut(*spec);
    spec->flags &= static_cast<uint8_t>(~FS_FLAG_OPEN);
    spec->position = 0;
    FileBuffering::setUp(*spec);
    const uint16_t error =
        isPlain(*spec) ? PlainFile::open(*spec, mode, create) : openInstalled(*spec, mode, create);
    if (error != VM_OK) FileBuffering::release(*spec);
    return error;
}

}  // namespace

extern "C" {

uint16_t VMAPI FMOpen(_FILESPEC* spec, uint16_t mode) { return openOrCreate(spec, mode, false); }

uint16_t VMAPI FMOpenCreate(_FILESPEC* spec) { return openOrCreate(spec, FM_MODE_READ_WRITE, true); }

uint16_t VMAPI FMClose(_FILESPEC* spec) {
    if (!spec) return VM_ERR_NULL_SPEC;
    uint16_t error = VM_OK;
    if (spec->flags & FS_FLAG_OPEN) {
        error = FileBuffering::release(*spec);
        uint16_t closeError = VM_OK;
        if (isPlain(*spec)) {
            closeError = PlainFile::close(*spec);
        } else {
            FMCloseProc close = nullptr;
            closeError = findProc(*spec, &FMFileSystemProcs::close, close);
            if (closeError == VM_OK) close(spec);
        }
        if (error == VM_OK) error = closeError;
    }
    spec->flags &= static_cast<uint8_t>(~kOpenFlags);
    return error;
}

uint16_t VMAPI FMDelete(_FILESPEC* spec) {
    if (!spec) return VM_ERR_NULL_SPEC;
    if (spec->flags & FS_FLAG_OPEN) FMClose(spec);
    spec->flags &= static_cast<uint8_t>(~kOpenFlags);
    if (isPlain(*spec)) {
        if (DeleteFileA(spec->path)) return VM_OK;
        return brkvm::lastWin32Error();
    }
    FMDeleteProc deleteFile = nullptr;
    const uint16_t error = findProc(*spec, &FMFileSystemProcs::deleteFile, deleteFile);
    if (error != VM_OK) return error;
    deleteFile(spec);
    return VM_OK;
}

uint16_t VMAPI FMCheckAccess(_FILESPEC* spec) {
    if (!spec) return VM_ERR_NULL_SPEC;
    if (!isPlain(*spec) || !(spec->flags & FS_FLAG_OPEN)) return VM_OK;
    return PlainFile::checkAccess(*spec);
}

uint16_t VMAPI FMRead(_FILESPEC* spec, uint32_t offset, uint16_t count, void* buffer) {
    if (!spec) return VM_ERR_NULL_SPEC;
    if (!buffer && count) return VM_ERR_OTHER;
    uint16_t result = VM_OK;
    if (FileBuffering::read(*spec, offset, count, buffer, result)) return result;
    return FileTransfer::read(*spec, offset, count, buffer);
}

uint16_t VMAPI FMWrite(_FILESPEC* spec, uint32_t offset, uint16_t count, const void* buffer) {
    if (!spec) return VM_ERR_NULL_SPEC;
    if (!buffer && count) return VM_ERR_OTHER;
    FileBuffering::dropReadBuffers(*spec);
    uint16_t result = VM_OK;
    if (FileBuffering::write(*spec, offset, count, buffer, result)) return result;
    result = FileBuffering::writeOut(*spec);
    if (result != VM_OK) return result;
    return FileTransfer::write(*spec, offset, count, buffer);
}

uint16_t VMAPI FMSeek(_FILESPEC* spec, uint32_t position) {
    if (!spec) return VM_ERR_NULL_SPEC;
    uint32_t size = 0;
    const uint16_t error = sizeOf(*spec, size);
    if (error != VM_OK) return error;
    if (position > size) return VM_ERR_SEEK;
    spec->position = position;
    return VM_OK;
}

uint32_t VMAPI FMTell(_FILESPEC* spec) { return spec ? spec->position : 0; }

uint16_t VMAPI FMSeqRead(_FILESPEC* spec, uint16_t count, void* buffer, uint16_t* moved) {
    if (moved) *moved = 0;
    if (!spec) return VM_ERR_NULL_SPEC;
    uint32_t size = 0;
    uint16_t error = sizeOf(*spec, size);
    if (error != VM_OK) return error;
    if (spec->position >= size) return VM_ERR_END_OF_FILE;
    const uint32_t left = size - spec->position;
    const uint16_t take = left < count ? static_cast<uint16_t>(left) : count;
    error = FMRead(spec, spec->position, take, buffer);
    if (error == VM_OK && moved) *moved = take;
    return error;
}

uint16_t VMAPI FMSeqWrite(_FILESPEC* spec, uint16_t count, const void* buffer, uint16_t* moved) {
    if (moved) *moved = 0;
    if (!spec) return VM_ERR_NULL_SPEC;
    const uint16_t error = FMWrite(spec, spec->position, count, buffer);
    if (error == VM_OK && moved) *moved = count;
    return error;
}

uint32_t VMAPI FMGetEOF(_FILESPEC* spec) {
    if (!spec) return 0;
    uint32_t size = 0;
    if (sizeOf(*spec, size) != VM_OK) size = 0;
    spec->position = size;
    return size;
}

uint16_t VMAPI FMSetEOF(_FILESPEC* spec, uint32_t size) {
    if (!spec) return VM_ERR_NULL_SPEC;
    const uint16_t error = FileBuffering::beforeSizeChange(*spec, size);
    if (error != VM_OK) return error;
    return FileTransfer::setSize(*spec, size);
}

uint16_t VMAPI FMFlush(_FILESPEC* spec) {
    if (!spec) return VM_ERR_NULL_SPEC;
    const uint16_t bufferError = FileBuffering::writeOut(*spec);
    uint16_t error = VM_OK;
    if (isPlain(*spec)) {
        error = PlainFile::flush(*spec);
    } else {
        FMFlushProc flush = nullptr;
        error = findProc(*spec, &FMFileSystemProcs::flush, flush);
        if (error == VM_OK) error = flush(spec);
    }
    return bufferError != VM_OK ? bufferError : error;
}

}  // extern "C"

// Opening, closing, reading and writing files of every file-system type: plain
// files are served here, every other type by its installed procedures.
#include "FileBuffering.h"
#include "FileTransfer.h"
#include "PlainFile.h"
#include "Win32Error.h"
#include "brkvm/BRKVM32CJK.h"
#include "brkvm/Result.h"

using brkvm::Result;
using brkvm::toCode;
using brkvm::VMError;

namespace {

using brkvm::FileBuffering;
using brkvm::FileTransfer;
using brkvm::PlainFile;

// Closing and deleting clear both flags, while opening clears only FS_FLAG_OPEN beforehand.
constexpr uint8_t kOpenFlags = FS_FLAG_OPEN | FS_FLAG_OPEN_AUX;

bool isPlain(const _FILESPEC& spec) { return spec.type == FS_TYPE_PLAIN; }

bool isReadWriteMode(uint16_t mode) { return mode == FM_MODE_READ_WRITE || mode == FM_MODE_SHARED_WRITE; }

// The member pointer picks the procedure, and its type fixes the type of proc, so a mismatched
// pair does not compile.
template <typename Proc>
Result findProc(const _FILESPEC& spec, Proc FMFileSystemProcs::*member, Proc& proc) {
    return FileTransfer::findProc(spec, member, proc);
}

// The size as the file's users see it, with data still in its write buffer.
Result sizeOf(_FILESPEC& spec, uint32_t& size) {
    const Result error = FileTransfer::size(spec, size);
    if (!error) FileBuffering::adjustSize(spec, size);
    return error;
}

// The write flag is set before the procedure runs, so the procedure sees it in the record, and
// FileBuffering::write later relies on it. The open flag follows only on success.
Result openInstalled(_FILESPEC& spec, uint16_t mode, bool create) {
    Result error = VMError::None;
    if (create) {
        FMOpenCreateProc openCreate = nullptr;
        error = findProc(spec, &FMFileSystemProcs::openCreate, openCreate);
        if (error) return error;
        spec.flags |= FS_FLAG_WRITE;
        error = Result::fromCode(openCreate(&spec));
    } else {
        FMOpenProc open = nullptr;
        error = findProc(spec, &FMFileSystemProcs::open, open);
        if (error) return error;
        spec.flags &= static_cast<uint8_t>(~FS_FLAG_WRITE);
        if (isReadWriteMode(mode)) spec.flags |= FS_FLAG_WRITE;
        error = Result::fromCode(open(&spec, mode));
    }
    if (!error) spec.flags |= FS_FLAG_OPEN;
    return error;
}

Result openOrCreate(_FILESPEC* spec, uint16_t mode, bool create) {
    if (!spec) return VMError::NullSpec;
    // Opening a record that is still open must not lose what it has buffered;
    // what cannot be written out then is not this open's failure.
    if (spec->flags & FS_FLAG_OPEN) static_cast<void>(FileBuffering::writeOut(*spec));
    // Cleared only after the write-out above, which would drop its data for a record not marked
    // open. It must also come before setUp, which resets the write buffer.
    spec->flags &= static_cast<uint8_t>(~FS_FLAG_OPEN);
    spec->position = 0;
    FileBuffering::setUp(*spec);
    const Result error =
        isPlain(*spec) ? PlainFile::open(*spec, mode, create) : openInstalled(*spec, mode, create);
    // The open's own failure is what the caller hears.
    if (error) static_cast<void>(FileBuffering::release(*spec));
    return error;
}

}  // namespace

extern "C" {

// A failed open also frees the buffering state, including one made by a request before the open,
// so that request has to be made again.
uint16_t VMAPI FMOpen(_FILESPEC* spec, uint16_t mode) { return openOrCreate(spec, mode, false).code(); }

uint16_t VMAPI FMOpenCreate(_FILESPEC* spec) { return openOrCreate(spec, FM_MODE_READ_WRITE, true).code(); }

uint16_t VMAPI FMClose(_FILESPEC* spec) {
    if (!spec) return toCode(VMError::NullSpec);
    Result error = VMError::None;
    if (spec->flags & FS_FLAG_OPEN) {
        // Must run while the record is still marked open and the file system still has the file,
        // or the held data would be lost.
        error = FileBuffering::release(*spec);
        Result closeError = VMError::None;
        if (isPlain(*spec)) {
            closeError = PlainFile::close(*spec);
        } else {
            FMCloseProc close = nullptr;
            closeError = findProc(*spec, &FMFileSystemProcs::close, close);
            if (!closeError) close(spec);
        }
        // The first failure is reported, but a failed write-out does not stop the file from being
        // closed. For installed types only a missing procedure counts as a close error.
        if (!error) error = closeError;
    }
    spec->flags &= static_cast<uint8_t>(~kOpenFlags);
    return error.code();
}

uint16_t VMAPI FMDelete(_FILESPEC* spec) {
    if (!spec) return toCode(VMError::NullSpec);
    // Closing gives up the buffers and the handle before the file goes. Its error is ignored, and
    // the deletion is tried anyway.
    if (spec->flags & FS_FLAG_OPEN) FMClose(spec);
    spec->flags &= static_cast<uint8_t>(~kOpenFlags);
    if (isPlain(*spec)) {
        if (DeleteFileA(spec->path)) return toCode(VMError::None);
        return brkvm::lastWin32Error().code();
    }
    FMDeleteProc deleteFile = nullptr;
    const Result error = findProc(*spec, &FMFileSystemProcs::deleteFile, deleteFile);
    if (error) return error.code();
    // For installed types, success means only that the procedure was found and called.
    deleteFile(spec);
    return toCode(VMError::None);
}

// Only an open plain file is really checked; every other record passes.
uint16_t VMAPI FMCheckAccess(_FILESPEC* spec) {
    if (!spec) return toCode(VMError::NullSpec);
    if (!isPlain(*spec) || !(spec->flags & FS_FLAG_OPEN)) return toCode(VMError::None);
    return PlainFile::checkAccess(*spec).code();
}

uint16_t VMAPI FMRead(_FILESPEC* spec, uint32_t offset, uint16_t count, void* buffer) {
    if (!spec) return toCode(VMError::NullSpec);
    // A null buffer is accepted only when there is nothing to transfer.
    if (!buffer && count) return toCode(VMError::Other);
    Result result = VMError::None;
    if (FileBuffering::read(*spec, offset, count, buffer, result)) return result.code();
    return FileTransfer::read(*spec, offset, count, buffer).code();
}

uint16_t VMAPI FMWrite(_FILESPEC* spec, uint32_t offset, uint16_t count, const void* buffer) {
    if (!spec) return toCode(VMError::NullSpec);
    if (!buffer && count) return toCode(VMError::Other);
    // Both the buffered and the direct write can change bytes that the read buffers hold, so these
    // are dropped before either is tried.
    FileBuffering::dropReadBuffers(*spec);
    Result result = VMError::None;
    if (FileBuffering::write(*spec, offset, count, buffer, result)) return result.code();
    // Older held data has to reach the file before this direct write. Going out later, it would
    // overwrite newer bytes where the two overlap.
    result = FileBuffering::writeOut(*spec);
    if (result) return result.code();
    return FileTransfer::write(*spec, offset, count, buffer).code();
}

uint16_t VMAPI FMSeek(_FILESPEC* spec, uint32_t position) {
    if (!spec) return toCode(VMError::NullSpec);
    uint32_t size = 0;
    const Result error = sizeOf(*spec, size);
    if (error) return error.code();
    // The end itself is allowed: with a size of 1040, position 1040 is accepted and 1041 refused.
    // Data still in the write buffer counts towards the size, and a refused seek leaves the
    // position alone.
    if (position > size) return toCode(VMError::SeekPastEnd);
    spec->position = position;
    return toCode(VMError::None);
}

uint32_t VMAPI FMTell(_FILESPEC* spec) { return spec ? spec->position : 0; }

// Shortens a read that crosses the end instead of failing it: at position 90 of 100 bytes, asking
// for 50 gives 10 with no error. EndOfFile comes only when the position is already at or past the
// end. On any error moved stays 0.
uint16_t VMAPI FMSeqRead(_FILESPEC* spec, uint16_t count, void* buffer, uint16_t* moved) {
    if (moved) *moved = 0;
    if (!spec) return toCode(VMError::NullSpec);
    uint32_t size = 0;
    if (auto error = sizeOf(*spec, size)) return error.code();
    if (spec->position >= size) return toCode(VMError::EndOfFile);
    const uint32_t left = size - spec->position;
    const uint16_t take = left < count ? static_cast<uint16_t>(left) : count;
    const uint16_t error = FMRead(spec, spec->position, take, buffer);
    if (!error && moved) *moved = take;
    return error;
}

// Either the whole count is reported as moved or 0; there is no partial result.
uint16_t VMAPI FMSeqWrite(_FILESPEC* spec, uint16_t count, const void* buffer, uint16_t* moved) {
    if (moved) *moved = 0;
    if (!spec) return toCode(VMError::NullSpec);
    const uint16_t error = FMWrite(spec, spec->position, count, buffer);
    if (!error && moved) *moved = count;
    return error;
}

// Moves the position to the end as well, so a caller that only wants the size must save and
// restore it, as FMGetPhysSize does. If the size cannot be had, both the result and the position
// become 0.
uint32_t VMAPI FMGetEOF(_FILESPEC* spec) {
    if (!spec) return 0;
    uint32_t size = 0;
    if (sizeOf(*spec, size)) size = 0;
    spec->position = size;
    return size;
}

uint16_t VMAPI FMSetEOF(_FILESPEC* spec, uint32_t size) {
    if (!spec) return toCode(VMError::NullSpec);
    // Settles held data against the new size first; if that fails, the file keeps its size.
    const Result error = FileBuffering::beforeSizeChange(*spec, size);
    if (error) return error.code();
    return FileTransfer::setSize(*spec, size).code();
}

// The file system is flushed even when writing out the buffer failed, and the buffer's error is
// the one reported.
uint16_t VMAPI FMFlush(_FILESPEC* spec) {
    if (!spec) return toCode(VMError::NullSpec);
    const Result bufferError = FileBuffering::writeOut(*spec);
    Result error = VMError::None;
    if (isPlain(*spec)) {
        error = PlainFile::flush(*spec);
    } else {
        FMFlushProc flush = nullptr;
        error = findProc(*spec, &FMFileSystemProcs::flush, flush);
        if (!error) error = Result::fromCode(flush(spec));
    }
    return (bufferError ? bufferError : error).code();
}

}  // extern "C"

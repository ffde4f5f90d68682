/*
 * Presents a C stream as a package file while tracking position and length itself, so that many
 * seeks and tells need no library call. Read, Write and Seek keep the two values in step with the
 * stream. Where they can't, they mark them unknown, and Tell or a seek to the end measures them
 * again.
 */
#include "BasePkgFSFile.h"

#include "pkg/PackageException.h"

#include <io.h>

#include <cerrno>

namespace pkg {

BasePkgFSFile::BasePkgFSFile(IPkgFileSystem* fileSystem, FILE* stream, int mode)
    : fileSystem_(fileSystem), openMode_(mode), stream_(stream) {
    // Only the "w" modes start with an empty file, so only there is the initial length of 0 a
    // fact.
    const char* modeText = ModeString(mode);
    sizeKnown_ = modeText && modeText[0] == 'w';
}

BasePkgFSFile::~BasePkgFSFile() {
    if (!open_) return;
    try {
        Close();
    } catch (...) {}
    open_ = false;
}

const char* BasePkgFSFile::ModeString(int mode) {
    switch (mode & ~(kOpenAte | kOpenBinary)) {
    case kOpenIn:
        return "rb";
    case kOpenOut:
    case kOpenOut | kOpenTrunc:
        return "wb";
    case kOpenIn | kOpenOut:
        return "r+b";
    case kOpenIn | kOpenOut | kOpenTrunc:
        return "w+b";
    default:
        return nullptr;
    }
}

void BasePkgFSFile::Close() {
    if (!open_) return;
    if (fclose(stream_) != 0) {
        // fclose releases the stream even when it fails, so a second try must not touch it.
        stream_ = nullptr;
        ThrowSystemError();
    }
    stream_ = nullptr;
    open_ = false;
}

// A stream that is both read and written must be repositioned between a read and a write.
void BasePkgFSFile::SwitchTo(LastOperation operation) {
    if (lastOperation_ != LastOperation::None && lastOperation_ != operation) {
        // Calls the C function directly, since Seek would skip a move to the current position and
        // the stream would miss the repositioning it needs.
        const int64_t at = Tell();
        if (_fseeki64(stream_, at, SEEK_SET) != 0) ThrowSystemError();
    }
    lastOperation_ = operation;
}

size_t BasePkgFSFile::Read(void* buffer, size_t count) {
    if (!stream_) ThrowError(PackageError::IllegalState);
    SwitchTo(LastOperation::Read);
    const size_t got = fread(buffer, 1, count, stream_);
    // A short read is no error, and at the end of the file the result is 0.
    if (got == 0 && count != 0 && ferror(stream_)) {
        Unplaced();
        ThrowSystemError();
    }
    position_ += static_cast<int64_t>(got);
    return got;
}

void BasePkgFSFile::Write(const void* buffer, size_t count) {
    if (!stream_) ThrowError(PackageError::IllegalState);
    SwitchTo(LastOperation::Write);
    // Cleared so that a stale value is not reported: if the failed write sets no error number, EIO
    // is used.
    errno = 0;
    const size_t put = fwrite(buffer, 1, count, stream_);
    position_ += static_cast<int64_t>(put);
    if (ferror(stream_)) {
        clearerr(stream_);
        Unplaced();
        if (errno == 0) errno = EIO;
        ThrowSystemError();
    }
    if (put != count) {
        Unplaced();
        ThrowIOError(PackageError::WriteFailed);
    }
    // From an unknown position there is no telling whether the write made the file longer, so the
    // length is forgotten.
    if (!positionKnown_) sizeKnown_ = false;
    if (sizeKnown_ && position_ > size_) size_ = position_;
}

void BasePkgFSFile::Seek(int64_t offset, int origin) {
    if (!stream_) ThrowError(PackageError::IllegalState);
    // With a known length of 21, an offset of -3 becomes the absolute position 18. A negative
    // result is left for the C library to refuse.
    if (origin == kSeekEnd && sizeKnown_ && size_ + offset >= 0) {
        offset += size_;
        origin = kSeekSet;
    }
    // lastOperation_ stays as it is here, because the stream was not repositioned and SwitchTo may
    // still have to do it.
    if (origin == kSeekSet && positionKnown_ && offset == position_) return;
    if (_fseeki64(stream_, offset, origin) != 0) ThrowSystemError();
    lastOperation_ = LastOperation::None;
    if (origin == kSeekSet) {
        position_ = offset;
        positionKnown_ = true;
        return;
    }
    positionKnown_ = false;
    if (origin == kSeekEnd && offset == 0) {
        size_ = Tell();
        sizeKnown_ = true;
    }
}

int64_t BasePkgFSFile::Tell() {
    if (!stream_) ThrowError(PackageError::IllegalState);
    if (positionKnown_) return position_;
    const int64_t position = _ftelli64(stream_);
    if (position < 0) ThrowSystemError();
    position_ = position;
    positionKnown_ = true;
    return position;
}

void BasePkgFSFile::Flush() {
    if (!stream_) ThrowError(PackageError::IllegalState);
    if (fflush(stream_) == EOF) ThrowSystemError();
}

void BasePkgFSFile::Truncate(int64_t size) {
    // Buffered bytes must reach the file before it is cut, or they could be written after the cut
    // and lengthen it again.
    Flush();
    Unplaced();
    lastOperation_ = LastOperation::None;
    const errno_t failed = _chsize_s(_fileno(stream_), size);
    if (failed != 0) {
        errno = failed;
        ThrowSystemError();
    }
    size_ = size;
    sizeKnown_ = true;
}

}  // namespace pkg

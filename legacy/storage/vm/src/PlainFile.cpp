/*
 * Carries out file operations on a record that stores a Win32 handle, open flags, a position and a
 * write time. Reads, writes and size queries go through a scoped access object, which reopens the
 * file if the record has no handle and afterwards closes it again if the record asks for that. The
 * stored position lets a reopened file continue where it was. The stored time reveals whether
 * someone else wrote to the file while it was closed. Opening an existing file for writing also
 * runs an access check that closes and reopens it.
 */
#include "PlainFile.h"

#include "DosTime.h"
#include "FileBuffering.h"
#include "FixedText.h"
#include "Win32Error.h"
#include "brkvm/BRKVM32CJK.h"

#include <string.h>

namespace brkvm {

namespace {

constexpr uint8_t kOpenFlags = FS_FLAG_OPEN | FS_FLAG_OPEN_AUX;

DWORD sharingFor(const _FILESPEC& spec) {
    return (spec.flags & FS_FLAG_SHARED_WRITE) ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ;
}

DWORD accessFor(const _FILESPEC& spec) {
    return (spec.flags & FS_FLAG_WRITE) ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
}

// Passing a high part makes the low part count as unsigned, so offsets of 2 GB and more work.
// INVALID_SET_FILE_POINTER can also be a valid low part, so GetLastError has to decide.
bool seekTo(HANDLE handle, uint32_t offset) {
    LONG high = 0;
    const DWORD landed = SetFilePointer(handle, static_cast<LONG>(offset), &high, FILE_BEGIN);
    if (landed == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return false;
    return landed == offset && high == 0;
}

// Clears only the open flags; path, position and the write flag stay in the record.
void markClosed(_FILESPEC& spec) { spec.flags &= static_cast<uint8_t>(~kOpenFlags); }

// Opens the record's file again with the file pointer where the record left it.
Result openAtPosition(_FILESPEC& spec, DWORD access) {
    // Takes the access as an argument but the sharing from the record's flags. On failure the
    // record counts as closed and holds no handle.
    HANDLE handle = CreateFileA(spec.path, access, sharingFor(spec), nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const Result error = lastWin32Error();
        markClosed(spec);
        return error;
    }
    if (!seekTo(handle, spec.position)) {
        CloseHandle(handle);
        markClosed(spec);
        return VMError::SeekPastEnd;
    }
    PlainFile::setHandle(spec, handle);
    return VMError::None;
}

}  // namespace

// One access of a record: gets the handle back when the record lost it, and
// gives it up again afterwards when the record keeps its file closed between
// accesses (or was not open at all).
class PlainFile::Access {
public:
    explicit Access(_FILESPEC& spec) : spec_(spec) {
        if (PlainFile::handleOf(spec_)) return;
        // A record that was not open gets its handle for this one access only.
        borrowed_ = !(spec_.flags & FS_FLAG_OPEN);
        error_ = PlainFile::reopen(spec_);
    }
    ~Access() {
        // No handle here means that reopening failed, so there is nothing to give up.
        if (!PlainFile::handleOf(spec_)) return;
        if (borrowed_) {
            PlainFile::dropHandle(spec_);
            return;
        }
        // The write time is noted after closing, so that the next reopen does not take the
        // record's own write for a foreign one.
        if (spec_.flags & FS_FLAG_CLOSE_AFTER_ACCESS) PlainFile::closeHandleRecordingTime(spec_);
    }
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;

    Result error() const { return error_; }
    HANDLE handle() const { return PlainFile::handleOf(spec_); }

private:
    _FILESPEC& spec_;
    bool borrowed_ = false;
    Result error_ = VMError::None;
};

// The record keeps the handle as a 32-bit number, with 0 for none.
HANDLE PlainFile::handleOf(const _FILESPEC& spec) {
    return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(spec.handle));
}

void PlainFile::setHandle(_FILESPEC& spec, HANDLE handle) {
    spec.handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle));
}

void PlainFile::dropHandle(_FILESPEC& spec) {
    if (HANDLE handle = handleOf(spec)) CloseHandle(handle);
    setHandle(spec, nullptr);
}

Result PlainFile::makeTemporaryName(const _FILESPEC& spec, const char* folder, char (&name)[MAX_PATH]) {
    char tempFolder[MAX_PATH] = {};
    if (!folder || !*folder) {
        const DWORD length = GetTempPathA(MAX_PATH, tempFolder);
        // A length of MAX_PATH or more means the folder did not fit and the buffer holds no usable
        // path.
        if (length == 0 || length >= MAX_PATH) return VMError::NoTempName;
        folder = tempFolder;
    }
    char prefix[4] = {};
    memcpy(prefix, spec.typeCode, 3);
    // With 0 as the number, Windows picks a unique name and creates an empty file under it;
    // opening with CREATE_ALWAYS then reuses that file.
    if (!GetTempFileNameA(folder, prefix, 0, name)) return VMError::NoTempName;
    return VMError::None;
}

Result PlainFile::open(_FILESPEC& spec, uint16_t mode, bool create) {
    if (spec.path[0] == '\0') spec.flags |= FS_FLAG_NO_NAME;
    bool temporaryName = false;
    if (create && (spec.flags & FS_FLAG_NO_NAME)) {
        char name[MAX_PATH];
        const Result error = makeTemporaryName(spec, nullptr, name);
        if (error) return error;
        copyIntoField(spec.path, name);
        temporaryName = true;
    }
    const bool readWrite = create || mode == FM_MODE_READ_WRITE || mode == FM_MODE_SHARED_WRITE;
    // Other writers are admitted only when an existing file is opened in shared mode; a created
    // file is shared for reading alone.
    const DWORD sharing =
        mode == FM_MODE_SHARED_WRITE && !create ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ;
    HANDLE handle =
        CreateFileA(spec.path, readWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, sharing, nullptr,
                    create ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        markClosed(spec);
        if (temporaryName) return VMError::NoTempName;
        return create ? VMError::CreateFailed : VMError::OpenFailed;
    }
    setHandle(spec, handle);
    // Flags left from an earlier opening are cleared before those for this mode are set, since
    // reopen later derives access and sharing from them.
    spec.flags &= static_cast<uint8_t>(
        ~(FS_FLAG_CLOSE_AFTER_ACCESS | FS_FLAG_WRITE | FS_FLAG_NO_NAME | FS_FLAG_SHARED_WRITE));
    if (readWrite) spec.flags |= FS_FLAG_WRITE;
    if (temporaryName) spec.flags |= FS_FLAG_NO_NAME;
    if (mode == FM_MODE_SHARED_WRITE && !create) spec.flags |= FS_FLAG_SHARED_WRITE;
    spec.flags |= FS_FLAG_OPEN;
    spec.position = 0;
    // Only an existing file opened for writing needs the check.
    if (create || (mode != FM_MODE_READ_WRITE && mode != FM_MODE_SHARED_WRITE)) return VMError::None;
    const Result error = checkAccess(spec);
    // The access failure is what the caller hears, not how closing went.
    if (error) static_cast<void>(close(spec));
    return error;
}

Result PlainFile::close(_FILESPEC& spec) {
    Result error = VMError::None;
    if (HANDLE handle = handleOf(spec)) {
        if (!CloseHandle(handle)) error = lastWin32Error();
        setHandle(spec, nullptr);
        // Done after the handle is closed, and only for records whose reopening compares this
        // time.
        if (spec.flags & FS_FLAG_CLOSE_AFTER_ACCESS) lastWriteTimeOfPath(spec.path, spec.time);
    }
    markClosed(spec);
    return error;
}

void PlainFile::closeHandleRecordingTime(_FILESPEC& spec) {
    dropHandle(spec);
    lastWriteTimeOfPath(spec.path, spec.time);
}

// A file written later than the recorded time is refused: with 100 recorded, 101 gives
// ChangedBetween, while 100 is accepted. A recorded time of 0 skips the comparison, and so does a
// time that cannot be read.
Result PlainFile::reopen(_FILESPEC& spec) {
    if ((spec.flags & FS_FLAG_CLOSE_AFTER_ACCESS) && spec.time != 0) {
        uint32_t written = 0;
        if (lastWriteTimeOfPath(spec.path, written) && written > spec.time) {
            markClosed(spec);
            return VMError::ChangedBetween;
        }
    }
    return openAtPosition(spec, accessFor(spec));
}

Result PlainFile::transfer(_FILESPEC& spec, uint32_t offset, uint16_t count, void* buffer, bool writing) {
    Access access(spec);
    if (access.error()) return access.error();
    if (!seekTo(access.handle(), offset)) return VMError::SeekPastEnd;
    DWORD moved = 0;
    const BOOL done = writing ? WriteFile(access.handle(), buffer, count, &moved, nullptr)
                              : ReadFile(access.handle(), buffer, count, &moved, nullptr);
    const Result error = done ? VMError::None : lastWin32Error();
    // The position follows the bytes really moved, even on failure, because reopening seeks to it.
    spec.position = offset + moved;
    if (error) return error;
    // A short transfer is an error although its bytes were moved: reading 20 bytes at 90 from a
    // 100-byte file delivers 10, sets the position to 100 and returns SeekPastEnd.
    return moved < count ? VMError::SeekPastEnd : VMError::None;
}

Result PlainFile::read(_FILESPEC& spec, uint32_t offset, uint16_t count, void* buffer) {
    return transfer(spec, offset, count, buffer, false);
}

// The const_cast is harmless: with writing set, the buffer is only handed to WriteFile.
Result PlainFile::write(_FILESPEC& spec, uint32_t offset, uint16_t count, const void* buffer) {
    return transfer(spec, offset, count, const_cast<void*>(buffer), true);
}

Result PlainFile::size(_FILESPEC& spec, uint32_t& size) {
    size = 0;
    Access access(spec);
    if (access.error()) return access.error();
    DWORD high = 0;
    const DWORD low = GetFileSize(access.handle(), &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return lastWin32Error();
    // Sizes that need more than 32 bits are reported as the largest 32-bit value.
    size = high ? 0xFFFFFFFF : low;
    return VMError::None;
}

// Growing from 10 to 100 bytes writes one space at offset 99, and the file system supplies the
// bytes between. In each successful case the position ends at the new size.
Result PlainFile::setSize(_FILESPEC& spec, uint32_t newSize) {
    uint32_t current = 0;
    Result error = size(spec, current);
    if (error) return error;
    if (newSize > current) {
        const char space = ' ';
        error = write(spec, newSize - 1, 1, &space);
        if (!error) spec.position = newSize;
        return error;
    }
    if (newSize < current) {
        // Writing nothing at the new end would leave the length unchanged; the
        // file is cut there, so that trimming really frees the tail.
        Access access(spec);
        if (access.error()) return access.error();
        if (!seekTo(access.handle(), newSize)) return VMError::SeekPastEnd;
        if (!SetEndOfFile(access.handle())) return lastWin32Error();
    }
    spec.position = newSize;
    return VMError::None;
}

// Flushes by closing the handle. A record that closes after each access stays without one until
// the next access; others are reopened at once at the stored position, and a failure there leaves
// the record closed.
Result PlainFile::flush(_FILESPEC& spec) {
    if (!handleOf(spec)) return VMError::None;
    if (spec.flags & FS_FLAG_CLOSE_AFTER_ACCESS) {
        closeHandleRecordingTime(spec);
        return VMError::None;
    }
    dropHandle(spec);
    return reopen(spec);
}

// Changes only the last write time. Without a handle in the record, the file is opened briefly
// just for this, and the record stays untouched.
Result PlainFile::setTime(_FILESPEC& spec, const FILETIME& time) {
    if (HANDLE handle = handleOf(spec))
        return SetFileTime(handle, nullptr, nullptr, &time) ? VMError::None : VMError::Other;
    HANDLE handle = CreateFileA(spec.path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return VMError::Other;
    const BOOL done = SetFileTime(handle, nullptr, nullptr, &time);
    CloseHandle(handle);
    return done ? VMError::None : VMError::Other;
}

Result PlainFile::checkAccess(_FILESPEC& spec) {
    HANDLE handle = handleOf(spec);
    if (!handle || !(spec.flags & FS_FLAG_WRITE)) return VMError::None;
    // Buffered data has to go out while the handle is still open. The read buffers are dropped
    // even if writing out failed.
    Result error = FileBuffering::writeOut(spec);
    FileBuffering::dropReadBuffers(spec);
    if (error) return error;

    uint32_t written = 0;
    error = Result::fromCode(FMTime(&spec, &written));
    FILETIME time;
    // Sets the file's own time again. If the time cannot be converted, this step is skipped
    // without an error.
    if (!error && dosToFileTime(written, time) && !SetFileTime(handle, nullptr, nullptr, &time)) {
        error = lastWin32Error();
    }
    if (error) {
        static_cast<void>(close(spec));
        return error;
    }

    // A medium that is read-only shows it when the file is opened again for
    // writing, not before.
    const UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    const BOOL closed = CloseHandle(handle);
    // Cleared even if closing failed, so that the handle is not closed a second time.
    setHandle(spec, nullptr);
    if (!closed) {
        SetErrorMode(errorMode);
        markClosed(spec);
        return VMError::CloseFailed;
    }
    error = openAtPosition(spec, GENERIC_READ | GENERIC_WRITE);
    SetErrorMode(errorMode);
    return error;
}

}  // namespace brkvm

// Operations on whole files: copying, renaming, comparing, times and sizes.
#include "DosTime.h"
#include "FileBuffering.h"
#include "FileSystemTable.h"
#include "FileTransfer.h"
#include "FixedText.h"
#include "PlainFile.h"
#include "Win32Error.h"
#include "brkvm/BRKVM32CJK.h"
#include "brkvm/Result.h"

#include <objbase.h>
#include <string.h>

using brkvm::Result;
using brkvm::toCode;
using brkvm::VMError;

namespace {

using brkvm::FileBuffering;
using brkvm::FileTransfer;
using brkvm::PlainFile;

constexpr uint16_t kCompound = static_cast<uint16_t>(FS_TYPE_COMPOUND);

bool isOpen(const _FILESPEC& spec) { return (spec.flags & FS_FLAG_OPEN) != 0; }

// Looks the name up in its directory without opening the file. A directory counts as found too,
// and so does a wildcard pattern that matches something.
bool plainFileExists(const char* path) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}

// For operations that go to the file beneath the buffers. The read buffers are dropped even when
// the write-out fails, because the file may be changed or replaced.
Result writeOutAndDrop(_FILESPEC& spec) {
    if (!isOpen(spec)) return VMError::None;
    const Result error = FileBuffering::writeOut(spec);
    FileBuffering::dropReadBuffers(spec);
    return error;
}

// The chunked copy of FMCopyEx once both files are open.
Result copyBytes(_FILESPEC& source, _FILESPEC& destination, FMCopyProgressProc progress, uint32_t userValue) {
    uint32_t total = 0;
    Result error = FileTransfer::size(source, total);
    if (error || total == 0) return error;
    // The destination gets its full size first, so a failure here ends the copy before any memory
    // is taken or any byte is moved.
    error = FileTransfer::setSize(destination, total);
    if (error) return error;
    uint16_t chunkSize = 0;
    HGLOBAL block = MMAllocLargest(&chunkSize);
    if (!block) return VMError::NoMemory;
    void* buffer = GlobalLock(block);
    if (!buffer) {
        GlobalFree(block);
        return VMError::LockFailed;
    }
    // A progress answer of 0 cancels the copy with VMError::Other. For 100000 bytes in chunks of
    // 40000, the callback gets 0, 40000, 80000 and 100000, then 100000 once more from the closing
    // call, whose answer is ignored.
    if (progress && !progress(userValue, total, 0)) error = VMError::Other;
    for (uint32_t done = 0; !error && done < total;) {
        const uint16_t count = total - done < chunkSize ? static_cast<uint16_t>(total - done) : chunkSize;
        error = FileTransfer::read(source, done, count, buffer);
        if (!error) error = FileTransfer::write(destination, done, count, buffer);
        done += count;
        if (!error && progress && !progress(userValue, total, done)) error = VMError::Other;
    }
    if (!error && progress) progress(userValue, total, total);
    GlobalUnlock(block);
    GlobalFree(block);
    return error;
}

// Moves the file of spec onto the name of newSpec, replacing what stood there.
Result moveOnto(_FILESPEC& spec, _FILESPEC& newSpec) {
    FMClose(&newSpec);
    // MoveFileA does not replace an existing file, so the old one has to go first. The result is
    // ignored because there may be nothing to delete; a file that could not be removed makes the
    // move fail instead.
    DeleteFileA(newSpec.path);
    if (!MoveFileA(spec.path, newSpec.path)) return brkvm::lastWin32Error();
    // The record takes the new name only once the move has worked, so after a failure it still
    // names the old file.
    brkvm::copyIntoField(spec.path, newSpec.path);
    spec.flags &= static_cast<uint8_t>(~FS_FLAG_NO_NAME);
    return VMError::None;
}

// The open handle is let go for the move, and whether the file was open is noted beforehand. The
// record is made usable again even when the move failed, then under its old name.
Result renamePlain(_FILESPEC& spec, _FILESPEC& newSpec) {
    const bool wasOpen = isOpen(spec);
    PlainFile::dropHandle(spec);
    Result error = moveOnto(spec, newSpec);
    if (!wasOpen) return error;
    // The record gets its handle back on its next access.
    spec.flags |= FS_FLAG_OPEN;
    uint32_t size = 0;
    // Asking for the size is that next access, so a failure to reopen shows in the result of the
    // rename. The size itself is not used.
    const Result reopenError = PlainFile::size(spec, size);
    return error ? error : reopenError;
}

Result renameCompound(_FILESPEC& spec, _FILESPEC& newSpec) {
    const bool wasOpen = isOpen(spec);
    // Noted before closing so that the reopening below asks for the same kind of access. The
    // position starts again at 0.
    const bool forWriting = (spec.flags & FS_FLAG_WRITE) != 0;
    FMClose(&spec);
    const Result error = moveOnto(spec, newSpec);
    if (!wasOpen) return error;
    const Result openError = Result::fromCode(FMOpen(&spec, forWriting ? FM_MODE_READ_WRITE : FM_MODE_READ));
    return error ? error : openError;
}

// Changes only the name in the record; no file is touched. At most FS_SHORT_NAME_MAX bytes are
// taken, and the extra zero byte in name keeps the result terminated.
Result renameInstalled(_FILESPEC& spec, const _FILESPEC& newSpec) {
    char name[FS_SHORT_NAME_MAX + 1] = {};
    memcpy(name, newSpec.path, FS_SHORT_NAME_MAX);
    memcpy(spec.path, name, sizeof(name));
    if (name[0] != '\0') spec.flags &= static_cast<uint8_t>(~FS_FLAG_NO_NAME);
    return VMError::None;
}

}  // namespace

extern "C" {

uint16_t VMAPI FMCopy(_FILESPEC* source, _FILESPEC* destination) {
    return FMCopyEx(source, destination, nullptr, 0);
}

uint16_t VMAPI FMCopyEx(_FILESPEC* source, _FILESPEC* destination, FMCopyProgressProc progress,
                        uint32_t userValue) {
    if (!source || !destination) return toCode(VMError::NullSpec);
    if (isOpen(*source)) {
        // copyBytes reads beneath the buffers, so data still held for the source would be missing
        // from the copy.
        if (auto error = FileBuffering::writeOut(*source)) return error.code();
    }
    if (auto error = writeOutAndDrop(*destination)) return error.code();
    // Checked before the destination is created, so a missing source leaves the destination's file
    // alone.
    if (source->type == FS_TYPE_PLAIN && !plainFileExists(source->path)) return toCode(VMError::NoSource);
    // Must come before the destination is created or resized, since either would damage the source
    // if both are one file.
    if (FMSameFile(source, destination)) return toCode(VMError::SameFile);

    // Files opened here are closed again at the end; files the caller had open stay open after a
    // successful copy.
    const bool createdHere = !isOpen(*destination);
    if (createdHere) {
        if (const uint16_t code = FMOpenCreate(destination)) return code;
    }
    const bool openedHere = !isOpen(*source);
    if (openedHere) {
        if (const uint16_t code = FMOpen(source, FM_MODE_READ)) {
            FMDelete(destination);
            return code;
        }
    }
    // A plain source passes on its own last-write time, any other type the current time. If that
    // time cannot be had, the stamp stays 0 and FMISetTime does nothing.
    uint32_t stamp = 0;
    if (source->type != FS_TYPE_PLAIN) {
        FMSysTime(&stamp);
    } else {
        FMTime(source, &stamp);
    }
    const Result error = copyBytes(*source, *destination, progress, userValue);
    if (openedHere) FMClose(source);
    // A failed or cancelled copy has its destination deleted, even when the caller had it open
    // already.
    if (error) {
        FMDelete(destination);
        return error.code();
    }
    // Closed before stamping, so that writes made on closing do not replace the copied time.
    if (createdHere) FMClose(destination);
    FMISetTime(destination, stamp);
    return toCode(VMError::None);
}

// Both files are written out even if the first fails, and any failure stops the rename before a
// file is moved. The type of spec alone decides how the rename is done.
uint16_t VMAPI FMRename(_FILESPEC* spec, _FILESPEC* newSpec) {
    if (!spec || !newSpec) return toCode(VMError::NullSpec);
    Result error = writeOutAndDrop(*spec);
    const Result newError = writeOutAndDrop(*newSpec);
    if (!error) error = newError;
    if (error) return error.code();
    if (spec->type == FS_TYPE_PLAIN) return renamePlain(*spec, *newSpec).code();
    if (spec->type == kCompound) return renameCompound(*spec, *newSpec).code();
    return renameInstalled(*spec, *newSpec).code();
}

// Returns 0 both for different files and when the comparison cannot be made.
uint16_t VMAPI FMSameFile(_FILESPEC* spec, _FILESPEC* other) {
    if (!spec || !other || spec->type != other->type) return 0;
    if (spec->type != FS_TYPE_PLAIN) {
        FMFileSystemProcs procs{};
        if (brkvm::FileSystemTable::procsOf(spec->type, procs) || !procs.sameFile) return 0;
        return procs.sameFile(spec, other) ? 1 : 0;
    }
    if (lstrcmpiA(spec->path, other->path) == 0) return 1;
    char first[MAX_PATH];
    char second[MAX_PATH];
    // Short names let two spellings of one path match, such as C:\Program Files\a.txt and
    // C:\PROGRA~1\a.txt. A file that does not exist has no short path, so a destination yet to be
    // created counts as different.
    const DWORD firstLength = GetShortPathNameA(spec->path, first, MAX_PATH);
    const DWORD secondLength = GetShortPathNameA(other->path, second, MAX_PATH);
    // A length of MAX_PATH or more means the name did not fit and the array does not hold it.
    if (firstLength == 0 || firstLength >= MAX_PATH || secondLength == 0 || secondLength >= MAX_PATH)
        return 0;
    return lstrcmpiA(first, second) == 0 ? 1 : 0;
}

// Looks only at the path, whatever the type of the record.
uint16_t VMAPI FMFileExists(_FILESPEC* spec, uint16_t* error) {
    if (error) *error = toCode(VMError::None);
    if (!spec) {
        if (error) *error = toCode(VMError::NullSpec);
        return 0;
    }
    if (plainFileExists(spec->path)) return 1;
    if (error) *error = brkvm::lastWin32Error().code();
    return 0;
}

uint16_t VMAPI FMTime(_FILESPEC* spec, uint32_t* time) {
    if (time) *time = 0;
    if (!spec || !time) return toCode(VMError::NullSpec);
    // Other types have no time of their own here: the caller gets 0 and no error.
    if (spec->type != FS_TYPE_PLAIN && spec->type != kCompound) return toCode(VMError::None);
    if (spec->path[0] == '\0') return toCode(VMError::EmptyPath);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(spec->path, GetFileExInfoStandard, &data))
        return brkvm::lastWin32Error().code();
    return toCode(brkvm::fileTimeToDos(data.ftLastWriteTime, *time) ? VMError::None : VMError::Other);
}

uint16_t VMAPI FMISetTime(_FILESPEC* spec, uint32_t time) {
    if (!spec) return toCode(VMError::NullSpec);
    // 0 stands for no time, as FMTime and currentDosTime give when they fail.
    if (time == 0) return toCode(VMError::None);
    if (spec->type != FS_TYPE_PLAIN && spec->type != kCompound) return toCode(VMError::None);
    FILETIME written;
    if (!brkvm::dosToFileTime(time, written)) return toCode(VMError::Other);
    if (spec->type == FS_TYPE_PLAIN) return PlainFile::setTime(*spec, written).code();
    wchar_t widePath[MAX_PATH];
    if (!MultiByteToWideChar(CP_ACP, 0, spec->path, -1, widePath, MAX_PATH)) return toCode(VMError::Other);
    // The null arguments leave the creation and access times as they are.
    if (SUCCEEDED(StgSetTimes(widePath, nullptr, nullptr, &written))) return toCode(VMError::None);
    // Where structured storage cannot stamp the file, the file on disk is
    // stamped directly: the time callers read back is the file's own.
    _FILESPEC closed = *spec;
    // The handle is cleared in a copy, so the caller's record keeps its own.
    closed.handle = 0;
    return PlainFile::setTime(closed, written).code();
}

// Reports success even when currentDosTime could only give 0.
uint16_t VMAPI FMSysTime(uint32_t* time) {
    if (!time) return toCode(VMError::Other);
    *time = brkvm::currentDosTime();
    return toCode(VMError::None);
}

// Disk space for a plain file, but the logical size for other types. With 8 sectors of 512 bytes a
// cluster is 4096, so 10000 bytes take (10000 + 4095) / 4096 = 3 clusters, or 12288.
uint32_t VMAPI FMGetPhysSize(_FILESPEC* spec) {
    if (!spec) return 0;
    if (spec->type != FS_TYPE_PLAIN) {
        if (isOpen(*spec)) {
            // FMGetEOF moves the position, and asking for a size should not disturb the caller's
            // place in the file.
            const uint32_t position = spec->position;
            const uint32_t size = FMGetEOF(spec);
            spec->position = position;
            return size;
        }
        if (FMOpen(spec, FM_MODE_READ)) return 0;
        const uint32_t size = FMGetEOF(spec);
        FMClose(spec);
        return size;
    }
    uint32_t sectorsPerCluster = 0;
    uint32_t bytesPerSector = 0;
    if (!FMGetDiskFreeSpace(spec->path, &sectorsPerCluster, &bytesPerSector, nullptr, nullptr)) return 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(spec->path, &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    FindClose(search);
    const uint32_t size = found.nFileSizeLow;
    const uint32_t cluster = sectorsPerCluster * bytesPerSector;
    // A cluster size of 0 would divide by zero below, so the plain size is returned.
    if (size == 0 || cluster == 0) return size;
    return (size + cluster - 1) / cluster * cluster;
}

uint16_t VMAPI FMGetDiskFreeSpace(const char* path, uint32_t* sectorsPerCluster, uint32_t* bytesPerSector,
                                  uint32_t* freeClusters, uint32_t* totalClusters) {
    // A path without a root of its own is on the current drive. Drives are
    // only asked about, never connected as a side effect.
    char root[MAX_PATH] = {};
    if (path) FMGetRootPathName(path, root, sizeof(root));
    DWORD sectors = 0;
    DWORD bytes = 0;
    DWORD freeCount = 0;
    DWORD total = 0;
    // A null root makes Windows use the current drive. On failure the result is 0 and none of the
    // caller's values are touched; each of them may be null if not wanted.
    if (!GetDiskFreeSpaceA(root[0] ? root : nullptr, &sectors, &bytes, &freeCount, &total)) return 0;
    if (sectorsPerCluster) *sectorsPerCluster = sectors;
    if (bytesPerSector) *bytesPerSector = bytes;
    if (freeClusters) *freeClusters = freeCount;
    if (totalClusters) *totalClusters = total;
    return 1;
}

}  // extern "C"

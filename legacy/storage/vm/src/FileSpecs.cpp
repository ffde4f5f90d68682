// Making file records and taking paths apart.
#include "FileSystemTable.h"
#include "FixedText.h"
#include "PlainFile.h"
#include "Win32Error.h"
#include "brkvm/BRKVM32CJK.h"
#include "brkvm/Result.h"

#include <stdlib.h>
#include <string.h>

using brkvm::Result;
using brkvm::toCode;
using brkvm::VMError;

namespace {

using brkvm::copyIntoField;

// The older record holds two bytes of flags, the type code from byte 2 and the path from byte 8 to
// its end.
constexpr size_t kOldPathOffset = 8;
constexpr size_t kOldPathSize = FILESPEC_OLD_SIZE - kOldPathOffset;
// Counted from the first byte of path up to the private bytes, so that a name within this size
// never reaches into them.
constexpr size_t kShortNameField = FS_PRIVATE_OFFSET - offsetof(_FILESPEC, path);

static_assert(kShortNameField == FS_SHORT_NAME_MAX + 1,
              "a short name and its terminator end where the private bytes start");

// Each test runs only if the one before it held, so an empty or one-character path is not read
// past its zero. "C:" matches, "C:\" does not.
bool isDriveOnly(const char* path) { return path[0] != '\0' && path[1] == ':' && path[2] == '\0'; }

const char* lastBackslash(const char* path) { return strrchr(path, '\\'); }

}  // namespace

extern "C" {

// Clears the whole record, private bytes included, before filling it. A missing or empty path and
// a bare drive are no errors: they set FS_FLAG_NO_NAME, the state that FMCreateTempName asks for.
// Any other path is stored in full form.
uint16_t VMAPI FMWInitFS(_FILESPEC* spec, const char* path, uint32_t typeCode) {
    if (!spec) return toCode(VMError::NullSpec);
    memset(spec, 0, sizeof(*spec));
    memcpy(spec->typeCode, &typeCode, sizeof(typeCode));
    if (!path || !*path) {
        spec->flags |= FS_FLAG_NO_NAME;
        return toCode(VMError::None);
    }
    // A bare drive must be caught before GetFullPathNameA, which would turn "C:" into the current
    // directory of that drive. The record is already zeroed, so the two copied bytes are
    // terminated.
    if (isDriveOnly(path)) {
        memcpy(spec->path, path, 2);
        spec->flags |= FS_FLAG_NO_NAME;
        return toCode(VMError::None);
    }
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path, MAX_PATH, full, nullptr);
    if (length == 0) return brkvm::lastWin32Error().code();
    // When the buffer is too small, GetFullPathNameA answers the size it needs instead of failing
    // with 0, so both cases have to be tested.
    if (length >= MAX_PATH) return toCode(VMError::Other);
    copyIntoField(spec->path, full);
    return toCode(VMError::None);
}

// Fills the common part of the record and leaves the rest to the type's createSpec procedure. The
// arguments after name are passed on unchecked as a va_list; their number and types are a matter
// between the caller and that procedure.
uint16_t VMAPI FMCreateSpec(_FILESPEC* spec, int16_t type, uint32_t typeCode, const char* name, ...) {
    if (!spec) return toCode(VMError::NullSpec);
    FMFileSystemProcs procs{};
    const Result error = brkvm::FileSystemTable::procsOf(static_cast<uint16_t>(type), procs);
    if (error) return error.code();
    if (!procs.createSpec) return toCode(VMError::NotInstalled);
    // A compound name may take the whole path field, running on over the private bytes; for other
    // types it has to end before them.
    const size_t nameField = type == FS_TYPE_COMPOUND ? sizeof(spec->path) : kShortNameField;
    // This is the last check before the record is written, so a refused type or name leaves the
    // caller's record as it was.
    if (name && strlen(name) >= nameField) return toCode(VMError::Other);

    // Only the bytes before FS_PRIVATE_OFFSET are cleared. The private ones still hold what the
    // caller had there, so createSpec cannot count on zeros.
    memset(spec, 0, FS_PRIVATE_OFFSET);
    spec->type = static_cast<uint16_t>(type);
    memcpy(spec->typeCode, &typeCode, sizeof(typeCode));
    if (name && *name) {
        copyIntoField(spec->path, nameField, name);
    } else {
        spec->flags |= FS_FLAG_NO_NAME;
    }
    va_list arguments;
    va_start(arguments, name);
    const uint16_t result = procs.createSpec(spec, arguments);
    va_end(arguments);
    return result;
}

// The older record is taken over byte for byte as the start of the new one, and what lies beyond
// FILESPEC5_SIZE stays zero. The two must not overlap, because spec is cleared before oldSpec is
// read.
uint16_t VMAPI FileSpec5to6(const void* oldSpec, _FILESPEC* spec) {
    if (!oldSpec || !spec) return toCode(VMError::NullSpec);
    memset(spec, 0, sizeof(*spec));
    memcpy(spec, oldSpec, FILESPEC5_SIZE);
    return toCode(VMError::None);
}

// Carries over three flags, the type code and the path; the rest of the record is lost. When the
// path is too long, the older record is left with its flags and type code but an empty path.
uint16_t VMAPI FMNewToOld(const _FILESPEC* spec, void* oldSpec) {
    if (!spec || !oldSpec) return toCode(VMError::NullSpec);
    auto* old = static_cast<unsigned char*>(oldSpec);
    memset(old, 0, FILESPEC_OLD_SIZE);
    const uint16_t flags = spec->flags & (FS_FLAG_CLOSE_AFTER_ACCESS | FS_FLAG_WRITE | FS_FLAG_NO_NAME);
    memcpy(old, &flags, sizeof(flags));
    memcpy(old + 2, spec->typeCode, sizeof(spec->typeCode));
    // One byte longer than the field and zeroed, so that a path filling the field to its last byte
    // still ends in a zero.
    char path[sizeof(spec->path) + 1] = {};
    memcpy(path, spec->path, sizeof(spec->path));
    // The older record has room for 127 characters only.
    if (!copyIntoField(reinterpret_cast<char*>(old + kOldPathOffset), kOldPathSize, path))
        return toCode(VMError::Other);
    return toCode(VMError::None);
}

// Hands out a new movable block that the caller owns and must free with GlobalFree. The handle is
// nulled first, so after a failure there is nothing to free. With directoryOnly, "C:\a\b.txt"
// gives "C:\a\", and a path without a backslash gives an empty text.
uint16_t VMAPI FMFullName(const _FILESPEC* spec, uint16_t directoryOnly, HGLOBAL* copy) {
    if (copy) *copy = nullptr;
    if (!spec || !copy) return toCode(VMError::NullSpec);
    char path[sizeof(spec->path) + 1] = {};
    memcpy(path, spec->path, sizeof(spec->path));
    if (directoryOnly) {
        char* backslash = strrchr(path, '\\');
        if (backslash) {
            backslash[1] = '\0';
        } else {
            path[0] = '\0';
        }
    }
    const size_t length = strlen(path) + 1;
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, length);
    if (!handle) return toCode(VMError::NoMemory);
    void* text = GlobalLock(handle);
    if (!text) {
        // The caller has not been given the handle yet, so it must be freed here.
        GlobalFree(handle);
        return toCode(VMError::LockFailed);
    }
    memcpy(text, path, length);
    GlobalUnlock(handle);
    *copy = handle;
    return toCode(VMError::None);
}

// Looks for a temporary name in the folder of the record's path first, then in the folder of the
// running program. Only a record marked FS_FLAG_NO_NAME is accepted, which keeps an existing name
// from being replaced.
uint16_t VMAPI FMCreateTempName(_FILESPEC* spec) {
    if (!spec) return toCode(VMError::NullSpec);
    if (!(spec->flags & FS_FLAG_NO_NAME)) return toCode(VMError::Other);
    char folder[MAX_PATH] = {};
    // The cut includes the backslash. Without one, as for a bare "C:", folder stays empty.
    if (const char* backslash = lastBackslash(spec->path))
        memcpy(folder, spec->path, backslash - spec->path + 1);
    char name[MAX_PATH];
    Result error = brkvm::PlainFile::makeTemporaryName(*spec, folder, name);
    if (error) {
        char program[MAX_PATH] = {};
        const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
        char* backslash = strrchr(program, '\\');
        // GetModuleFileNameA answers the buffer size when it had to cut the path. If there is no
        // usable program folder, the error of the first attempt is reported.
        if (length == 0 || length >= MAX_PATH || !backslash) return error.code();
        backslash[1] = '\0';
        error = brkvm::PlainFile::makeTemporaryName(*spec, program, name);
        if (error) return error.code();
    }
    copyIntoField(spec->path, name);
    // The record names a real file now; creating it must not pick yet another name.
    spec->flags &= static_cast<uint8_t>(~FS_FLAG_NO_NAME);
    return toCode(VMError::None);
}

// Answers a pointer into the caller's own text, valid only as long as that text. "C:\a\b.txt"
// gives "b.txt", "C:b.txt" gives the same, and "C:\a\" gives an empty name.
char* VMAPI FMLocateName(const char* path) {
    if (!path) return nullptr;
    if (const char* backslash = lastBackslash(path)) return const_cast<char*>(backslash + 1);
    if (path[0] != '\0' && path[1] == ':') return const_cast<char*>(path + 2);
    return const_cast<char*>(path);
}

// Searching from the name onwards keeps dots in folder names out: "C:\a.b\c" has no extension.
// Null means that there is no dot, while "c." gives an empty text.
char* VMAPI FMLocateExt(const char* path) {
    const char* name = FMLocateName(path);
    if (!name) return nullptr;
    const char* stop = strrchr(name, '.');
    return stop ? const_cast<char*>(stop + 1) : nullptr;
}

// The extension is given without its dot and compared ignoring case. A name without a dot answers
// 0 even for an empty extension.
uint16_t VMAPI FMFileHasExt(const char* path, const char* extension) {
    const char* own = FMLocateExt(path);
    if (!own || !extension) return 0;
    return lstrcmpiA(own, extension) == 0 ? 1 : 0;
}

// The caller's buffer has no size to check against; _MAX_DRIVE + _MAX_DIR bytes hold any result.
// The folder keeps its closing backslash, and a null path gives an empty text with success.
uint16_t VMAPI FMExtractDirectory(const char* path, char* directory) {
    if (!directory) return toCode(VMError::Other);
    directory[0] = '\0';
    if (!path) return toCode(VMError::None);
    char drive[_MAX_DRIVE] = {};
    char folder[_MAX_DIR] = {};
    _splitpath(path, drive, folder, nullptr, nullptr);
    strcpy(directory, drive);
    strcat(directory, folder);
    return toCode(VMError::None);
}

// Finds the root of a drive path or of a network share. A path with neither is no error but gives
// an empty root, so callers must look at the text as well as the code. The smallest size accepted
// is 4, enough for "C:\" and its zero.
uint16_t VMAPI FMGetRootPathName(const char* path, char* root, uint16_t size) {
    if (!root || size <= 3) return toCode(VMError::Other);
    root[0] = '\0';
    if (!path) return toCode(VMError::None);
    if (path[0] != '\0' && path[1] == ':') {
        root[0] = path[0];
        root[1] = ':';
        root[2] = '\\';
        root[3] = '\0';
        return toCode(VMError::None);
    }
    if (path[0] != '\\' || path[1] != '\\') return toCode(VMError::None);
    const char* server = path + 2;
    const char* share = strchr(server, '\\');
    // Both a server and a share name are needed; "\\srv" or "\\srv\" alone has no root.
    if (!share || share == server || share[1] == '\0' || share[1] == '\\') return toCode(VMError::None);
    const char* end = strchr(share + 1, '\\');
    const size_t length = end ? static_cast<size_t>(end - path) : strlen(path);
    // The two extra bytes are the closing backslash and the zero. For "\\srv\pub\x" length is 9,
    // so 11 bytes are needed; a smaller buffer gets the empty root.
    if (length + 2 > size) return toCode(VMError::None);
    memcpy(root, path, length);
    root[length] = '\\';
    root[length + 1] = '\0';
    return toCode(VMError::None);
}

}  // extern "C"

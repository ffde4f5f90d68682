/*
 * Carries out the file operations on the native text, which RefreshNativeText derives from the
 * path. Attribute reads give the cheap answers, while questions of access are settled by opening
 * the file and closing it again. Shell links are recognised by their extension, and their targets
 * are found through ResolveShellLink. Both create operations share one routine, which can first
 * build the missing parent folders through further AFile objects. No handle outlives the call that
 * opened it, so each answer holds for that moment.
 */
#include "AFileImplW.h"

#include "ErrorModeGuard.h"
#include "ShellLinkResolution.h"

#include <windows.h>
#include <io.h>

#include <cwctype>
#include <string>

// <windows.h> came after our header here: keep the operation's own name.
#undef CreateFile

namespace tolvo::qrb {

namespace {

// Joins the two 32-bit halves into one count of 100-nanosecond steps; a high half of 1 and a low
// half of 0 give 4294967296.
AFileTime toFileTime(const FILETIME& time) {
    return (static_cast<AFileTime>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The first cast keeps the low 32 bits, the shift brings down the high ones, in the order of
// FILETIME's members.
FILETIME fromFileTime(AFileTime time) { return {static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)}; }

bool readAttributes(const AString& nativeText, WIN32_FILE_ATTRIBUTE_DATA& data) {
    if (nativeText.IsEmpty()) return false;
    const ErrorModeGuard guard;
    return GetFileAttributesExW(nativeText.Data(), GetFileExInfoStandard, &data) != 0;
}

DWORD attributesOf(const AString& nativeText) {
    // The same value that GetFileAttributesW returns on failure, so callers test for one value in
    // both cases.
    if (nativeText.IsEmpty()) return INVALID_FILE_ATTRIBUTES;
    const ErrorModeGuard guard;
    return GetFileAttributesW(nativeText.Data());
}

DWORD desiredAccess(AFileAccess access) {
    switch (access) {
    case AFileAccess::Read:
        return GENERIC_READ;
    case AFileAccess::Write:
        return GENERIC_WRITE;
    case AFileAccess::ReadWrite:
        return GENERIC_READ | GENERIC_WRITE;
    }
    return 0;
}

DWORD shareMode(AFileShare share) {
    switch (share) {
    case AFileShare::Read:
        return FILE_SHARE_READ;
    case AFileShare::Write:
        return FILE_SHARE_WRITE;
    case AFileShare::ReadWrite:
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    case AFileShare::Exclusive:
        // No sharing: the open fails if another handle already has the file open for reading or
        // writing.
        return 0;
    }
    return 0;
}

bool equalsIgnoringCase(const AString& text, const wchar_t* other) {
    const std::wstring plain(other);
    // The lengths are compared first, which also keeps the loop inside both texts.
    if (text.UnitLength() != plain.size()) return false;
    for (unsigned i = 0; i < plain.size(); ++i) {
        if (std::towlower(text.Data()[i]) != std::towlower(plain[i])) return false;
    }
    return true;
}

}  // namespace

// The refresh is done here because a virtual call made in the base constructor would not reach
// this class's override.
AFileImplW::AFileImplW(const APath& path) : AFileImpl(path) { RefreshNativeText(); }

void AFileImplW::Assign(const AFileImpl& other) {
    if (this != &other) AFileImpl::Assign(other);
}

void AFileImplW::RefreshNativeText() {
    nativeText_ = path_.IsEmpty() ? AString() : path_.GetString(APathNotation::Windows, true);
}

bool AFileImplW::Exists() const {
    if (nativeText_.IsEmpty()) return false;
    const ErrorModeGuard guard;
    // Mode 0 asks for existence alone, so folders pass as well.
    return _waccess(nativeText_.Data(), 0) == 0;
}

bool AFileImplW::hasAttribute(unsigned long attribute) const {
    const DWORD attributes = attributesOf(nativeText_);
    // INVALID_FILE_ATTRIBUTES has all bits set; without the first test a missing file would seem
    // to have every attribute.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

// Judged by the path alone, without regard to letter case: "ToFile.LNK" counts, and so does a link
// that does not exist.
bool AFileImplW::isShellLink() const { return equalsIgnoringCase(path_.Component(-1).Extension(), L"lnk"); }

bool AFileImplW::isShellLinkTo(bool folder) const {
    if (!isShellLink()) return false;
    AFile self(path_);
    AFile target;
    bool isFolder = false;
    bool wasLink = false;
    if (ResolveShellLink(self, target, isFolder, wasLink, true) != ShellLinkResult::Resolved) return false;
    // The resolver also succeeds on plain files, with wasLink false, so success alone does not
    // prove a link.
    return wasLink && isFolder == folder;
}

bool AFileImplW::canOpen(unsigned long access, unsigned long share) const {
    if (!Exists()) return false;
    const ErrorModeGuard guard;
    // CreateFileW opens a folder only with this flag.
    const DWORD flags = hasAttribute(FILE_ATTRIBUTE_DIRECTORY) ? FILE_FLAG_BACKUP_SEMANTICS : 0;
    // OPEN_EXISTING keeps the probe from creating anything. Trying a real open takes in both
    // permissions and the share modes of handles already open.
    HANDLE handle = CreateFileW(nativeText_.Data(), access, share, nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
}

bool AFileImplW::CanOpen(AFileAccess access, AFileShare share) const {
    return canOpen(desiredAccess(access), shareMode(share));
}

bool AFileImplW::IsInUse() const {
    if (!Exists()) return false;
    DWORD access = 0;
    // The access is one that a sharing open has just been granted, so a file that can be written
    // but not read is probed for writing and its refusal of reads is not taken for use.
    if (Query(AFileQuery::IsReadable))
        access = GENERIC_READ;
    else if (Query(AFileQuery::IsWritable))
        access = GENERIC_WRITE;
    // Share mode 0 tolerates no other reader or writer, so a failed open is read as the file being
    // in use.
    return !canOpen(access, 0);
}

std::uint64_t AFileImplW::Size() const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!readAttributes(nativeText_, data)) return 0;
    // The result has two meanings: bytes for a file, the number of direct entries for a folder.
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    const std::wstring pattern = std::wstring(nativeText_.Data()) + L"\\*";
    const ErrorModeGuard guard;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    std::uint64_t entries = 0;
    // FindFirstFileW has already delivered the first entry, so it is counted before the next is
    // fetched.
    do {
        const std::wstring name(found.cFileName);
        // The folder's links to itself and its parent are left out. Two files and one subfolder
        // give 3, whatever the subfolder holds.
        if (name != L"." && name != L"..") ++entries;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

bool AFileImplW::Touch() const {
    if (!Exists()) return false;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // The system time is in UTC, as file times are, so no conversion is needed.
    return SetTime(AFileTimeKind::LastWrite, toFileTime(now));
}

AFileTime AFileImplW::GetTime(AFileTimeKind kind) const {
    AFileTimes times;
    // Zero is the answer for a file whose times cannot be read.
    if (!GetTimes(times)) return 0;
    switch (kind) {
    case AFileTimeKind::Creation:
        return times.creation;
    case AFileTimeKind::LastWrite:
        return times.lastWrite;
    case AFileTimeKind::LastAccess:
        return times.lastAccess;
    }
    return 0;
}

bool AFileImplW::GetTimes(AFileTimes& times) const {
    times = AFileTimes();
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!readAttributes(nativeText_, data)) return false;
    times.creation = toFileTime(data.ftCreationTime);
    times.lastWrite = toFileTime(data.ftLastWriteTime);
    times.lastAccess = toFileTime(data.ftLastAccessTime);
    return true;
}

bool AFileImplW::SetTime(AFileTimeKind kind, AFileTime time) const {
    if (nativeText_.IsEmpty()) return false;
    const FILETIME value = fromFileTime(time);
    // SetFileTime leaves a time alone when its pointer is null, so just the chosen one is changed.
    const FILETIME* creation = kind == AFileTimeKind::Creation ? &value : nullptr;
    const FILETIME* lastAccess = kind == AFileTimeKind::LastAccess ? &value : nullptr;
    const FILETIME* lastWrite = kind == AFileTimeKind::LastWrite ? &value : nullptr;
    const DWORD flags = hasAttribute(FILE_ATTRIBUTE_DIRECTORY) ? FILE_FLAG_BACKUP_SEMANTICS : 0;
    const ErrorModeGuard guard;
    // Asks for the right to change attributes and not for write access to the data, so a read-only
    // file can have its times set too.
    HANDLE handle = CreateFileW(nativeText_.Data(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const BOOL set = SetFileTime(handle, creation, lastAccess, lastWrite);
    CloseHandle(handle);
    return set == 1;
}

bool AFileImplW::SetAttribute(AFileQuery kind, bool on) const {
    DWORD bit = 0;
    if (kind == AFileQuery::IsReadOnly) bit = FILE_ATTRIBUTE_READONLY;
    if (kind == AFileQuery::IsHidden) bit = FILE_ATTRIBUTE_HIDDEN;
    // Read-only and hidden are the two kinds that can be set; the others describe what the file is
    // or who may open it.
    if (bit == 0) return false;
    const DWORD attributes = attributesOf(nativeText_);
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    // A bit that already has the wanted state counts as success without a write.
    if (((attributes & bit) != 0) == on) return true;
    const ErrorModeGuard guard;
    // The call replaces the whole set, so the bits just read are passed back with one changed:
    // switching read-only (0x1) on turns 0x20 into 0x21, and off turns it back.
    return SetFileAttributesW(nativeText_.Data(), on ? (attributes | bit) : (attributes & ~bit)) != 0;
}

bool AFileImplW::Query(AFileQuery kind) const {
    switch (kind) {
    case AFileQuery::IsFile:
        // A shell link is not counted as a file, although it is one on disk.
        return Exists() && !hasAttribute(FILE_ATTRIBUTE_DIRECTORY) && !isShellLink();
    case AFileQuery::IsFolder:
        return hasAttribute(FILE_ATTRIBUTE_DIRECTORY);
    case AFileQuery::IsShellLink:
        return isShellLink();
    case AFileQuery::IsShellLinkToFile:
        return isShellLinkTo(false);
    case AFileQuery::IsShellLinkToFolder:
        return isShellLinkTo(true);
    case AFileQuery::IsReadable:
        // Sharing both ways lets the probe succeed beside other open handles, as long as their own
        // share modes allow this access.
        return canOpen(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    case AFileQuery::IsWritable:
        return canOpen(GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    case AFileQuery::IsReadOnly:
        return hasAttribute(FILE_ATTRIBUTE_READONLY);
    case AFileQuery::IsHidden:
        return hasAttribute(FILE_ATTRIBUTE_HIDDEN);
    }
    return false;
}

bool AFileImplW::GetInfo(AFileInfo& info, bool resolveLinks, bool checkAccess) const {
    info = AFileInfo();
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!readAttributes(nativeText_, data)) return false;
    const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool link = isShellLink();
    // These five flags come from the path and a single attribute read, so they cost no further
    // system call.
    info.flags[AFileInfo::kIsFile] = !folder && !link;
    info.flags[AFileInfo::kIsFolder] = folder;
    info.flags[AFileInfo::kIsShellLink] = link;
    info.flags[AFileInfo::kIsReadOnly] = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    info.flags[AFileInfo::kIsHidden] = (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    // Resolving is done on request. If it fails, both target flags keep their initial values and
    // the call still succeeds.
    if (resolveLinks && link) {
        AFile target;
        bool targetIsFolder = false;
        bool wasLink = false;
        if (ResolveShellLink(AFile(path_), target, targetIsFolder, wasLink, true) ==
            ShellLinkResult::Resolved) {
            info.flags[AFileInfo::kLinkTargetIsFile] = !targetIsFolder;
            info.flags[AFileInfo::kLinkTargetIsFolder] = targetIsFolder;
        }
    }
    // Optional because each of the two answers opens the file.
    if (checkAccess) {
        info.flags[AFileInfo::kIsReadable] = Query(AFileQuery::IsReadable);
        info.flags[AFileInfo::kIsWritable] = Query(AFileQuery::IsWritable);
    }
    return true;
}

bool AFileImplW::Delete() const {
    if (!Exists()) return false;
    const bool folder = hasAttribute(FILE_ATTRIBUTE_DIRECTORY);
    const ErrorModeGuard guard;
    // Folders and files need different calls. RemoveDirectoryW refuses a folder that still has
    // entries, so nothing is deleted recursively.
    return (folder ? RemoveDirectoryW(nativeText_.Data()) : DeleteFileW(nativeText_.Data())) == 1;
}

bool AFileImplW::CreateFile(bool createParents, unsigned long* error) const {
    return create(createParents, error, false);
}

bool AFileImplW::CreateFolder(bool createParents, unsigned long* error) const {
    return create(createParents, error, true);
}

bool AFileImplW::create(bool createParents, unsigned long* error, bool folder) const {
    unsigned long ignored = 0;
    // Callers may pass null for error; the reference then points at a local, and the code below
    // writes through it either way.
    unsigned long& result = error ? *error : ignored;
    result = 0;
    if (nativeText_.IsEmpty()) {
        result = kAFileBadPathName;
        return false;
    }
    if (Exists()) {
        result = kAFileAlreadyExists;
        return false;
    }
    if (createParents) {
        // A FileError tests true when it holds a failure; code 0 means that the parents are in
        // place.
        if (const FileError failed = createParentFolders()) {
            result = failed.code();
            return false;
        }
    }
    const ErrorModeGuard guard;
    if (folder) {
        if (CreateDirectoryW(nativeText_.Data(), nullptr)) return true;
        result = GetLastError();
        return false;
    }
    // CREATE_NEW fails if a file has appeared since the check above, so existing content is not
    // overwritten even then.
    HANDLE handle = CreateFileW(nativeText_.Data(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        result = GetLastError();
        return false;
    }
    CloseHandle(handle);
    return true;
}

FileError AFileImplW::createParentFolders() const {
    const APath parentPath = path_.Prefix(-1);
    if (parentPath.IsEmpty()) return FileError(kAFileBadPathName);
    const AFile parent(parentPath);
    if (parent.Exists()) return FileError(parent.Query(AFileQuery::IsFolder) ? 0 : kAFileBadPathName);
    const bool startsWithDrive = parentPath.IsWellFormed() && parentPath.Component(0).IsDrive();
    const unsigned count = parentPath.Count();
    // Grows the prefix one component at a time, so each folder's parent is there before it. For
    // C:\a\b the walk starts at two components with C:\a and then takes C:\a\b. Without a drive it
    // starts at three, and the first two are neither checked nor created. If the parent has fewer
    // components than the start, the loop does not run, and the caller's own create call reports
    // the failure.
    for (unsigned taken = startsWithDrive ? 2 : 3; taken <= count; ++taken) {
        const AFile step(parentPath.SubPath(0, static_cast<int>(taken)));
        if (step.Exists()) {
            if (!step.Query(AFileQuery::IsFolder)) return FileError(kAFileBadPathName);
            continue;
        }
        unsigned long error = 0;
        if (step.CreateFolder(false, &error)) continue;
        // Another process may have made the folder after the check above. That is accepted,
        // provided it is a folder, which the next line checks.
        if (error != kAFileAlreadyExists) return FileError(error);
        if (!step.Query(AFileQuery::IsFolder)) return FileError(kAFileBadPathName);
    }
    return FileError();
}

}  // namespace tolvo::qrb

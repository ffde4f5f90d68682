#include "CompoundSpec.h"
#include "tscompound/CompoundCheck.h"
#include "tscompound/CompoundError.h"
#include "tscompound/CompoundFile.h"
#include "tscompound/GuardedEntry.h"
#include "tscompound/WidePath.h"

#include <brkvm/BRKVM32CJK.h>
#include <stdio.h>

#include <optional>
#include <string>

using namespace tscompound;

namespace {

constexpr DWORD kCreateMode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD kCreateStreamMode = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD kOpenMode = STGM_PRIORITY | STGM_SHARE_DENY_NONE | STGM_READ;
constexpr DWORD kOpenStreamMode = STGM_SHARE_EXCLUSIVE | STGM_READ;

// A file without a name yet gets a unique empty file in the temporary folder,
// which the compound file then replaces.
bool nameTemporaryFile(_FILESPEC* spec) {
    char folder[MAX_PATH + 1];
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length > MAX_PATH) return false;
    return GetTempFileNameA(folder, "QC2", 0, spec->path) != 0;
}

bool seekTo(IStream* stream, uint32_t offset) {
    LARGE_INTEGER position;
    position.QuadPart = offset;
    return SUCCEEDED(stream->Seek(position, STREAM_SEEK_SET, nullptr));
}

}  // namespace

extern "C" {

uint16_t __cdecl mvCDCreateSpec(_FILESPEC* spec, va_list) {
    setSlot<IStorage>(spec, SpecSlot::Root, nullptr);
    setSlot<IStream>(spec, SpecSlot::MainStream, nullptr);
    return toCode(CompoundError::None);
}

uint16_t __cdecl mvCDOpenCreate(_FILESPEC* spec) {
    if (spec->type != kCompoundType) return toCode(CompoundError::NotCompound);
    // Whatever goes wrong once the name is chosen, the file manager needs a
    // code of its own here, temporary name or not.
    if ((spec->flags & FS_FLAG_NO_NAME) && !nameTemporaryFile(spec))
        return toCode(CompoundError::CreateFailed);
    const auto path = guardedEntry(std::optional<std::wstring>(), [&] { return widePathOf(spec); });
    if (!path) return toCode(CompoundError::CreateFailed);

    IStorage* root = nullptr;
    if (FAILED(StgCreateDocfile(path->c_str(), kCreateMode, 0, &root)))
        return toCode(CompoundError::CreateFailed);
    setSlot(spec, SpecSlot::Root, root);
    IStream* stream = nullptr;
    if (FAILED(root->CreateStream(kMainStreamName, kCreateStreamMode, 0, 0, &stream))) {
        mvCDClose(spec);
        mvCDDelete(spec);
        return toCode(CompoundError::CreateFailed);
    }
    setSlot(spec, SpecSlot::MainStream, stream);
    return toCode(CompoundError::None);
}

uint16_t __cdecl mvCDOpen(_FILESPEC* spec, uint16_t mode) {
    if (mainStreamOf(spec)) return toCode(CompoundError::Other);
    // Mode 1 opens as mode 0 does: the file manager marks the file writable,
    // and writes then fail on the read-only stream.
    if (mode != FM_MODE_READ && mode != FM_MODE_READ_WRITE) return toCode(CompoundError::BadMode);
    // A damaged file would make the platform's storage loop, grow a copy
    // without end or abort the process: it is refused as one that cannot be
    // opened, and so is one the check could not finish.
    const auto path = guardedEntry(std::optional<std::wstring>(), [&]() -> std::optional<std::wstring> {
        auto wide = widePathOf(spec);
        if (wide && !checkCompoundFile(*wide).sound()) return std::nullopt;
        return wide;
    });
    if (!path) return toCode(CompoundError::OpenFailed);

    IStorage* root = nullptr;
    if (FAILED(StgOpenStorage(path->c_str(), nullptr, kOpenMode, nullptr, 0, &root)))
        return toCode(CompoundError::OpenFailed);
    setSlot(spec, SpecSlot::Root, root);
    IStream* stream = nullptr;
    if (FAILED(root->OpenStream(kMainStreamName, nullptr, kOpenStreamMode, 0, &stream))) {
        mvCDClose(spec);
        return toCode(CompoundError::OpenFailed);
    }
    setSlot(spec, SpecSlot::MainStream, stream);
    return toCode(CompoundError::None);
}

uint16_t __cdecl mvCDDelete(_FILESPEC* spec) { return static_cast<uint16_t>(remove(spec->path)); }

uint16_t __cdecl mvCDClose(_FILESPEC* spec) {
    if (IStream* stream = mainStreamOf(spec)) {
        stream->Release();
        setSlot<IStream>(spec, SpecSlot::MainStream, nullptr);
    }
    if (IStorage* root = rootOf(spec)) {
        root->Release();
        setSlot<IStorage>(spec, SpecSlot::Root, nullptr);
    }
    return toCode(CompoundError::None);
}

uint16_t __cdecl mvCDRead(_FILESPEC* spec, uint32_t offset, uint16_t count, void* buffer) {
    IStream* stream = mainStreamOf(spec);
    if (!stream) return toCode(CompoundError::Other);
    if (!seekTo(stream, offset)) return toCode(CompoundError::SeekFailed);
    ULONG read = 0;
    if (FAILED(stream->Read(buffer, count, &read))) return toCode(CompoundError::Other);
    // A short read is an error, as for a plain file: the caller's buffer
    // would otherwise keep stale bytes past what was read.
    return read == count ? toCode(CompoundError::None) : toCode(CompoundError::SeekFailed);
}

uint16_t __cdecl mvCDWrite(_FILESPEC* spec, uint32_t offset, uint16_t count, const void* buffer) {
    IStream* stream = mainStreamOf(spec);
    if (!stream) return toCode(CompoundError::Other);
    if (!seekTo(stream, offset)) return toCode(CompoundError::SeekFailed);
    ULONG written = 0;
    if (FAILED(stream->Write(buffer, count, &written)) || written != count)
        return toCode(CompoundError::Other);
    return SUCCEEDED(stream->Commit(STGC_DEFAULT)) ? toCode(CompoundError::None)
                                                   : toCode(CompoundError::Other);
}

uint16_t __cdecl mvCDFlush(_FILESPEC*) { return toCode(CompoundError::None); }

uint16_t __cdecl mvCDSetEOF(_FILESPEC* spec, uint32_t size) {
    IStream* stream = mainStreamOf(spec);
    if (!stream) return toCode(CompoundError::Other);
    ULARGE_INTEGER newSize;
    newSize.QuadPart = size;
    return SUCCEEDED(stream->SetSize(newSize)) ? toCode(CompoundError::None) : toCode(CompoundError::Other);
}

uint32_t __cdecl mvCDGetEOF(_FILESPEC* spec) {
    IStream* stream = mainStreamOf(spec);
    if (!stream) return 0;
    STATSTG status = {};
    if (FAILED(stream->Stat(&status, STATFLAG_NONAME))) return 0;
    if (status.cbSize.HighPart != 0) return 0;
    return status.cbSize.LowPart;
}

uint16_t __cdecl mvCDSameFile(_FILESPEC* spec, _FILESPEC* other) {
    _FILESPEC first = *spec;
    _FILESPEC second = *other;
    first.type = FS_TYPE_PLAIN;
    second.type = FS_TYPE_PLAIN;
    return FMSameFile(&first, &second);
}

}  // extern "C"

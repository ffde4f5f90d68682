/*
 * Reads bytes from a file or from memory through the same read, seek and tell calls. The file
 * stream leaves its position to the Windows handle, while the memory stream counts its own in
 * fPosition. Both let marvosa::seekTarget work out where a seek lands, and a refused seek answers
 * -1 without moving.
 */
#include "marvosa/MVStream.h"

#include "MVSysFileRefAccess.h"
#include "MVXferAccess.h"
#include "SeekTarget.h"
#include "marvosa/inspect/MVHost.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

struct MVStreamAccess {
    static uint32_t releaseCalls(const MVStream& stream) { return stream.fReleaseCalls; }
};

MVStream::MVStream() = default;

MVStream::~MVStream() = default;

// Only counts the call and frees nothing; the host reads the count through ReleaseStreamCalls.
void MVStream::ReleaseStream() { ++fReleaseCalls; }

namespace {

// Every other opener may read, write and delete the file meanwhile, so a read
// never blocks structured storage or the reader server on the same file.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE openForReading(const MVSysFileRef& file) {
    // A wide path wins over a narrow one, even when it is empty.
    if (const wchar_t* widePath = MVSysFileRefAccess::widePath(file)) {
        return CreateFileW(widePath, GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    }
    if (file.Length() == 0) return INVALID_HANDLE_VALUE;
    return CreateFileA(file.GrabCString(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// A failed open does not throw: the handle stays INVALID_HANDLE_VALUE, which the other methods
// test before using it.
MVFileStreamReadRef::MVFileStreamReadRef(const MVSysFileRef& file, uint32_t type, uint32_t creator)
    : fFile(file), fHandle(openForReading(file)), fType(type), fCreator(creator) {}

MVFileStreamReadRef::~MVFileStreamReadRef() {
    if (fHandle != INVALID_HANDLE_VALUE) CloseHandle(fHandle);
}

MVSysFileRef MVFileStreamReadRef::GetSysFile() const { return fFile; }

uint32_t MVFileStreamReadRef::Read(void* buffer, uint32_t count) {
    DWORD read = 0;
    // An error and the end of the file both answer 0, so a caller cannot tell them apart here.
    if (fHandle == INVALID_HANDLE_VALUE || !ReadFile(fHandle, buffer, count, &read, nullptr)) return 0;
    return read;
}

int32_t MVFileStreamReadRef::Seek(int32_t offset, int32_t origin) {
    LARGE_INTEGER size{};
    if (fHandle == INVALID_HANDLE_VALUE || !GetFileSizeEx(fHandle, &size)) return -1;
    // Stream sizes are 32-bit, so a larger file counts as UINT32_MAX bytes for the seek.
    const uint32_t fileSize = size.QuadPart > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size.QuadPart);
    const auto target = marvosa::seekTarget(Tell(), fileSize, offset, origin);
    if (!target) return -1;
    LARGE_INTEGER position{};
    position.QuadPart = *target;
    // The target is already counted from the start of the file, whatever origin the caller gave,
    // hence FILE_BEGIN.
    return SetFilePointerEx(fHandle, position, nullptr, FILE_BEGIN) ? 0 : -1;
}

uint32_t MVFileStreamReadRef::Tell() {
    LARGE_INTEGER position{};
    // Moving by zero bytes from the current position changes nothing and reports where the handle
    // stands.
    if (fHandle == INVALID_HANDLE_VALUE ||
        !SetFilePointerEx(fHandle, LARGE_INTEGER{}, &position, FILE_CURRENT)) {
        return 0;
    }
    return static_cast<uint32_t>(position.QuadPart);
}

MVMemStreamRead::MVMemStreamRead(MVMemXferBytes* bytes) : fBytes(bytes) {}

uint32_t MVMemStreamRead::Read(void* buffer, uint32_t count) {
    // A stream without bytes acts as an empty one: its size is 0, so the next test returns before
    // the data is touched.
    const uint32_t size = fBytes ? MVXferAccess::size(*fBytes) : 0;
    if (fPosition >= size) return 0;
    // The test above keeps this subtraction from wrapping. With size 10, position 8 and count 5, 2
    // bytes are copied and the position becomes 10.
    const uint32_t available = std::min(count, size - fPosition);
    std::memcpy(buffer, MVXferAccess::data(*fBytes) + fPosition, available);
    fPosition += available;
    return available;
}

int32_t MVMemStreamRead::Seek(int32_t offset, int32_t origin) {
    const uint32_t size = fBytes ? MVXferAccess::size(*fBytes) : 0;
    const auto target = marvosa::seekTarget(fPosition, size, offset, origin);
    if (!target) return -1;
    fPosition = *target;
    return 0;
}

uint32_t MVMemStreamRead::Tell() { return fPosition; }

MVMemStreamRead* MVStreamUtilRef::CreateMemoryStreamRead(MVMemXferBytes* bytes) {
    return new MVMemStreamRead(bytes);
}

MVFileStreamReadRef* MVStreamUtilRef::CreateFileStreamRead(const MVSysFileRef& file, uint32_t type,
                                                           uint32_t creator) {
    auto* stream = new MVFileStreamReadRef(file, type, creator);
    // Whether the file opened is known only once the stream exists, so a failed one is deleted and
    // answered as null.
    if (stream->fHandle != INVALID_HANDLE_VALUE) return stream;
    delete stream;
    return nullptr;
}

uint32_t mvhost::ReleaseStreamCalls(const MVStream* stream) {
    return stream ? MVStreamAccess::releaseCalls(*stream) : 0;
}

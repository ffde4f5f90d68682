/*
 * Implements reading, writing and resizing for a file whose content is one movable global memory
 * block. The block handle and logical size live in the record's private bytes, so the functions
 * keep no state of their own and every call starts from the record. A file system stores a handle
 * and size there first; setEOF then changes the length, and read and write work only inside it.
 * The block is locked just for the duration of a copy.
 */
#include "BlockFile.h"

#include "brkvm/VMError.h"

#include <string.h>

namespace brkvm {

namespace {

constexpr size_t kHandleOffset = FS_PRIVATE_OFFSET;
constexpr size_t kSizeOffset = FS_PRIVATE_OFFSET + 4;
constexpr size_t kFormatOffset = FS_PRIVATE_OFFSET + 8;
constexpr size_t kWindowOffset = FS_PRIVATE_OFFSET + 10;

// The last field starts at 48 + 10 = 58 and ends at 62, well before the handle at 276.
static_assert(kWindowOffset + 4 <= offsetof(_FILESPEC, handle), "private fields stay inside the path area");

// Copies bytes instead of casting a pointer, because the packed record gives no alignment: the
// window field, for one, sits at offset 58, which is not a multiple of four.
template <typename T>
T field(const _FILESPEC& spec, size_t offset) {
    T value;
    memcpy(&value, reinterpret_cast<const unsigned char*>(&spec) + offset, sizeof(T));
    return value;
}

template <typename T>
void setField(_FILESPEC& spec, size_t offset, T value) {
    memcpy(reinterpret_cast<unsigned char*>(&spec) + offset, &value, sizeof(T));
}

// Subtracting after the first test avoids the wrap that offset + count could suffer near 4 GB.
// With size 10 and offset 8, a count of 2 fits and 3 does not; offset 10 with count 0 is still
// valid.
bool fits(uint32_t offset, uint16_t count, uint32_t size) { return offset <= size && count <= size - offset; }

}  // namespace

HGLOBAL BlockFile::handleOf(const _FILESPEC& spec) {
    return reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(field<uint32_t>(spec, kHandleOffset)));
}

void BlockFile::setHandle(_FILESPEC& spec, HGLOBAL handle) {
    setField(spec, kHandleOffset, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)));
}

uint32_t BlockFile::sizeOf(const _FILESPEC& spec) { return field<uint32_t>(spec, kSizeOffset); }

void BlockFile::setSize(_FILESPEC& spec, uint32_t size) { setField(spec, kSizeOffset, size); }

uint16_t BlockFile::formatOf(const _FILESPEC& spec) { return field<uint16_t>(spec, kFormatOffset); }

void BlockFile::setFormat(_FILESPEC& spec, uint16_t format) { setField(spec, kFormatOffset, format); }

HWND BlockFile::windowOf(const _FILESPEC& spec) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(field<uint32_t>(spec, kWindowOffset)));
}

void BlockFile::setWindow(_FILESPEC& spec, HWND window) {
    setField(spec, kWindowOffset, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)));
}

HGLOBAL BlockFile::emptyBlock() { return GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 0); }

bool BlockFile::isDiscarded(HGLOBAL handle) {
    // Win32 never discards memory; a zero-length block reports itself
    // discarded, and that is an empty file, not a lost one.
    const UINT flags = GlobalFlags(handle);
    if (flags == GMEM_INVALID_HANDLE) return true;
    return (flags & GMEM_DISCARDED) && GlobalSize(handle) != 0;
}

uint16_t BlockFile::read(_FILESPEC* spec, uint32_t offset, uint16_t count, void* buffer) {
    HGLOBAL handle = handleOf(*spec);
    if (!handle) return toCode(VMError::NullSpec);
    if (!fits(offset, count, sizeOf(*spec))) return toCode(VMError::EndOfFile);
    // A zero count must return before the lock, since a zero-length block has no memory to lock
    // and an empty file would report LockFailed.
    if (count == 0) return toCode(VMError::None);
    const auto* memory = static_cast<const unsigned char*>(GlobalLock(handle));
    if (!memory) return toCode(VMError::LockFailed);
    memcpy(buffer, memory + offset, count);
    GlobalUnlock(handle);
    return toCode(VMError::None);
}

uint16_t BlockFile::write(_FILESPEC* spec, uint32_t offset, uint16_t count, const void* buffer) {
    if (!(spec->flags & FS_FLAG_WRITE)) return toCode(VMError::ReadOnly);
    HGLOBAL handle = handleOf(*spec);
    if (!handle) return toCode(VMError::NullSpec);
    // Writing never extends the file: a range past the stored size is refused whole, so the caller
    // has to grow it with setEOF first.
    if (!fits(offset, count, sizeOf(*spec))) return toCode(VMError::EndOfFile);
    if (count == 0) return toCode(VMError::None);
    auto* memory = static_cast<unsigned char*>(GlobalLock(handle));
    if (!memory) return toCode(VMError::LockFailed);
    memcpy(memory + offset, buffer, count);
    GlobalUnlock(handle);
    return toCode(VMError::None);
}

uint16_t BlockFile::setEOF(_FILESPEC* spec, uint32_t size) {
    if (!(spec->flags & FS_FLAG_WRITE)) return toCode(VMError::ReadOnly);
    HGLOBAL handle = handleOf(*spec);
    if (!handle) return toCode(VMError::NullSpec);
    // Bytes gained by growing read as zero. On failure the old block stays valid, and the record
    // still holds its handle and size.
    HGLOBAL resized = GlobalReAlloc(handle, size, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (!resized) return toCode(VMError::DiskFull);
    // Reallocating movable memory may give back a different handle, so the record must take the
    // new one.
    setHandle(*spec, resized);
    setSize(*spec, size);
    return toCode(VMError::None);
}

// Uses the recorded size because GlobalSize may report more than was asked for.
uint32_t BlockFile::getEOF(_FILESPEC* spec) { return sizeOf(*spec); }

uint16_t BlockFile::flush(_FILESPEC*) { return toCode(VMError::None); }

}  // namespace brkvm

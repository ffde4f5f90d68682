/*
 * Opens a file for reading, notes its length once and serves byte ranges checked against that
 * length.
 */
#include "CompoundFileBytes.h"

#include <cstring>

namespace tscompound {

CompoundFileBytes::CompoundFileBytes(const std::wstring& path) {
    // Whoever else has the file open, for reading or writing, does not stop the check.
    file_ = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) return;
    LARGE_INTEGER size{};
    // Without a length no range can be checked, so the object goes back to the unopened state, in
    // which reads fail.
    if (!GetFileSizeEx(file_, &size) || size.QuadPart < 0) {
        CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
        return;
    }
    length_ = static_cast<uint64_t>(size.QuadPart);
}

CompoundFileBytes::~CompoundFileBytes() {
    if (opened()) CloseHandle(file_);
}

bool CompoundFileBytes::read(uint64_t offset, void* into, uint32_t count) const {
    // Comparing with the remainder avoids the overflow that offset + count could have: in 100
    // bytes, offset 90 leaves 10, so a count of 11 fails.
    if (!opened() || offset > length_ || count > length_ - offset) return false;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD read = 0;
    return ReadFile(file_, into, count, &read, &at) && read == count;
}

bool CompoundFileBytes::readPadded(uint64_t offset, void* into, uint32_t count) const {
    if (offset >= length_) return false;
    // In a 700-byte file, 512 bytes from offset 512 become 188 read and 324 zeroed.
    const uint64_t present = length_ - offset < count ? length_ - offset : count;
    std::memset(static_cast<uint8_t*>(into) + present, 0, count - present);
    return read(offset, into, static_cast<uint32_t>(present));
}

}  // namespace tscompound

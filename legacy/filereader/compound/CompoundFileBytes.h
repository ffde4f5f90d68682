#pragma once

// The bytes of a compound file on disk, read where the checks ask: the header
// and the sectors of its tables, never the whole file.

#include <windows.h>

#include <cstdint>
#include <string>

namespace tscompound {

class CompoundFileBytes {
public:
    explicit CompoundFileBytes(const std::wstring& path);
    ~CompoundFileBytes();
    CompoundFileBytes(const CompoundFileBytes&) = delete;
    CompoundFileBytes& operator=(const CompoundFileBytes&) = delete;

    bool opened() const { return file_ != INVALID_HANDLE_VALUE; }
    uint64_t length() const { return length_; }

    // Exactly `count` bytes from `offset`, or false.
    [[nodiscard]] bool read(uint64_t offset, void* into, uint32_t count) const;
    // What the file holds of `count` bytes from `offset`, the rest zeros, as
    // the platform reads a last sector that the file cuts short; false when
    // nothing of it is in the file or a read fails.
    [[nodiscard]] bool readPadded(uint64_t offset, void* into, uint32_t count) const;

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    uint64_t length_ = 0;
};

}  // namespace tscompound

#pragma once

#include "Result.h"

#include <cstdint>
#include <functional>
#include <memory>

struct _FILESPEC;

namespace brkfs {

// Lays a storage file out afresh, as a rewrite of an older file and a
// compacted copy both do: the header's space at 0, the class-descriptor table
// at 192, then every piece at the next 64-byte boundary, each parent placed
// after its children. Writes at consecutive offsets are gathered in one
// buffer, as large as memory allows.
class CompactWriter {
public:
    static constexpr uint32_t kDescriptorOffset = 192;
    static constexpr uint32_t kUnit = 64;
    // Told the size of every write that reached the file.
    using Progress = std::function<void(uint32_t bytes)>;

    explicit CompactWriter(_FILESPEC& target, Progress progress = {});

    static uint32_t rounded(uint32_t bytes) { return (bytes + kUnit - 1) & ~(kUnit - 1); }

    // Space for a piece written later, at the current end.
    uint32_t reserve(uint32_t bytes);
    // A piece at the current end; its offset comes back.
    [[nodiscard]] Result append(const void* data, uint32_t size, uint32_t& offset);
    // A piece into space reserved earlier.
    [[nodiscard]] Result put(uint32_t offset, const void* data, uint32_t size);
    [[nodiscard]] Result flush();
    uint32_t end() const { return end_; }

private:
    [[nodiscard]] Result writeDirect(uint32_t offset, const uint8_t* data, uint32_t size);

    _FILESPEC& target_;
    Progress progress_;
    std::unique_ptr<uint8_t[]> buffer_;
    uint32_t capacity_ = 0;
    uint32_t bufferStart_ = 0;
    uint32_t buffered_ = 0;
    uint32_t fileSize_ = 0;
    uint32_t end_ = kDescriptorOffset;
};

}  // namespace brkfs

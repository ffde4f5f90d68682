#include "CompactWriter.h"

#include "brkvm/BRKVM32CJK.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace brkfs {
namespace {

// The largest gathering buffer, halved while memory is short.
constexpr uint32_t kLargestBuffer = 64512;
constexpr uint32_t kSmallestBuffer = 8064;
// One file-manager write carries at most this many bytes.
constexpr uint32_t kLargestWrite = 0xF000;
constexpr uint32_t kGrowth = 0x10000;

}  // namespace

CompactWriter::CompactWriter(_FILESPEC& target, Progress progress)
    : target_(target), progress_(std::move(progress)), fileSize_(FMGetEOF(&target)) {
    for (uint32_t size = kLargestBuffer; size >= kSmallestBuffer && !buffer_; size /= 2) {
        buffer_.reset(new (std::nothrow) uint8_t[size]);
        if (buffer_) capacity_ = size;
    }
}

uint32_t CompactWriter::reserve(uint32_t bytes) {
    const uint32_t offset = end_;
    end_ += rounded(bytes);
    return offset;
}

Result CompactWriter::append(const void* data, uint32_t size, uint32_t& offset) {
    offset = reserve(size);
    if (auto error = put(offset, data, size)) return error;
    // The padding up to the next piece keeps the pieces consecutive, so they gather.
    static constexpr uint8_t kZeros[kUnit] = {};
    const uint32_t padding = rounded(size) - size;
    if (padding == 0) return FSError::None;
    return put(offset + size, kZeros, padding);
}

Result CompactWriter::put(uint32_t offset, const void* data, uint32_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (buffered_ != 0 && (offset != bufferStart_ + buffered_ || buffered_ + size > capacity_)) {
        if (auto error = flush()) return error;
    }
    if (size > capacity_) return writeDirect(offset, bytes, size);
    if (buffered_ == 0) bufferStart_ = offset;
    std::memcpy(buffer_.get() + buffered_, bytes, size);
    buffered_ += size;
    return FSError::None;
}

Result CompactWriter::flush() {
    if (buffered_ == 0) return FSError::None;
    const uint32_t size = buffered_;
    buffered_ = 0;
    return writeDirect(bufferStart_, buffer_.get(), size);
}

Result CompactWriter::writeDirect(uint32_t offset, const uint8_t* data, uint32_t size) {
    // The file manager writes only within the file; it grows in steps, and
    // whoever ends the copy sets its final size.
    if (offset + size > fileSize_) {
        const uint32_t grown = std::max(offset + size, fileSize_ + kGrowth);
        if (auto error = Result::fromCode(FMSetEOF(&target_, grown))) return error;
        fileSize_ = grown;
    }
    while (size > 0) {
        const uint32_t piece = std::min(size, kLargestWrite);
        if (auto error = Result::fromCode(FMWrite(&target_, offset, static_cast<uint16_t>(piece), data)))
            return error;
        if (progress_) progress_(piece);
        offset += piece;
        data += piece;
        size -= piece;
    }
    return FSError::None;
}

}  // namespace brkfs

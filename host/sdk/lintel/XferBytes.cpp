/*
 * Stores stream bytes either in a memory block that grows or in a Windows file. Both keep one
 * position shared by reads and writes, and report failure through a short count or kFalse. The
 * memory store makes room with reserve before it copies. The file store opens in its constructor,
 * and its later calls check IsOpen first, so a file that failed to open takes and gives nothing.
 * File writes also draw on a process-wide budget that can make them stop short on purpose.
 */
#include "lintel/BVFile.h"
#include "lintel/IXferBytes.h"
#include "lintel/inspect/FileWriteControl.h"
#include "mortar/Mortar.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

IXferBytes::~IXferBytes() = default;

CVirtualXferBytes::CVirtualXferBytes() = default;

CVirtualXferBytes::~CVirtualXferBytes() { MortarFree(data_); }

bool16 CVirtualXferBytes::reserve(std::uint32_t size) {
    if (size <= capacity_) return kTrue;
    // Doubling keeps many small appends from reallocating each time: a capacity of 64 asked for 65
    // becomes 128. From 0x40000000 on it grows only to the size asked for, which keeps the
    // doubling within 32 bits.
    const std::uint32_t grown = std::max<std::uint32_t>(size, capacity_ < 0x40000000u ? capacity_ * 2 : size);
    void* larger = MortarRealloc(data_, std::max<std::uint32_t>(grown, 64));
    // The new pointer stays in a local until it is known to be good, so a failure leaves data_ and
    // capacity_ as they were.
    if (!larger) return kFalse;
    data_ = static_cast<std::uint8_t*>(larger);
    capacity_ = std::max<std::uint32_t>(grown, 64);
    return kTrue;
}

std::uint32_t CVirtualXferBytes::Read(void* buffer, std::uint32_t count) {
    // A seek may have left the position past the end, where the plain subtraction would wrap to a
    // huge count.
    const std::uint32_t available = position_ < size_ ? size_ - position_ : 0;
    const std::uint32_t taken = std::min(count, available);
    if (taken) std::memcpy(buffer, data_ + position_, taken);
    position_ += taken;
    return taken;
}

std::uint32_t CVirtualXferBytes::Write(const void* buffer, std::uint32_t count) {
    // Compares against the room left, since the sum could wrap. A write here is all or nothing.
    if (count > 0xFFFFFFFFu - position_ || !reserve(position_ + count)) return 0;
    // Zeroes the gap a seek has left: with size 4 and position 10, bytes 4 to 9.
    if (position_ > size_) std::memset(data_ + size_, 0, position_ - size_);
    std::memcpy(data_ + position_, buffer, count);
    position_ += count;
    size_ = std::max(size_, position_);
    return count;
}

bool16 CVirtualXferBytes::Seek(std::int32_t offset, XferSeekOrigin origin) {
    // Worked out in 64 bits so that a negative offset cannot wrap. A refused seek leaves the
    // position alone.
    const std::int64_t base = origin == kSeekFromStart ? 0 : origin == kSeekFromCurrent ? position_ : size_;
    const std::int64_t target = base + offset;
    if (target < 0 || target > 0xFFFFFFFFll) return kFalse;
    position_ = static_cast<std::uint32_t>(target);
    return kTrue;
}

std::uint32_t CVirtualXferBytes::Tell() const { return position_; }

std::uint32_t CVirtualXferBytes::Size() const { return size_; }

void CVirtualXferBytes::Flush() {}

// A Write that grows the block may move it, so take this pointer again after writing.
const std::uint8_t* CVirtualXferBytes::Data() const { return data_; }

namespace {

HANDLE openFile(const BVFile& file, FileXferMode mode) {
    const tolvo::qrb::AString path = file.GetPathText();
    const std::wstring text(path.Data() ? path.Data() : L"", path.UnitLength());
    if (text.empty()) return INVALID_HANDLE_VALUE;
    // kFileXferWrite creates the file or empties an existing one; kFileXferWriteExisting needs the
    // file to exist and keeps its content.
    const bool writing = mode == kFileXferWrite || mode == kFileXferWriteExisting;
    return CreateFileW(text.c_str(), writing ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       mode == kFileXferWrite ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// What file writes may still carry before they stop short; negative without limit.
std::atomic<std::int64_t> fileWriteBudget{-1};

// The part of a write of count bytes the budget lets through, taken from it.
std::uint32_t allowedFileWrite(std::uint32_t count) {
    std::int64_t budget = fileWriteBudget.load();
    while (budget >= 0) {
        const std::int64_t taken = std::min<std::int64_t>(count, budget);
        // A failed exchange reloads budget and the loop tries again. With a budget of 10, two
        // writes of 8 get 8 and 2, and later ones get 0.
        if (fileWriteBudget.compare_exchange_weak(budget, budget - taken)) return std::uint32_t(taken);
    }
    return count;
}

}  // namespace

void LintelFailFileWritesAfter(std::int32_t bytes) { fileWriteBudget = bytes < 0 ? -1 : bytes; }

FileXferBytes::FileXferBytes(const BVFile& file, FileXferMode mode) : handle_(openFile(file, mode)) {}

FileXferBytes::~FileXferBytes() { Close(); }

bool16 FileXferBytes::IsOpen() const { return handle_ != INVALID_HANDLE_VALUE ? kTrue : kFalse; }

std::uint32_t FileXferBytes::Read(void* buffer, std::uint32_t count) {
    DWORD done = 0;
    // The end of the file and a failed read both answer 0.
    if (!IsOpen() || !ReadFile(handle_, buffer, count, &done, nullptr)) return 0;
    return done;
}

std::uint32_t FileXferBytes::Write(const void* buffer, std::uint32_t count) {
    DWORD done = 0;
    if (!IsOpen()) return 0;
    // Taken after the open check, so a closed file spends none of the budget.
    const std::uint32_t allowed = allowedFileWrite(count);
    if (allowed > 0 && !WriteFile(handle_, buffer, allowed, &done, nullptr)) return 0;
    return done;
}

bool16 FileXferBytes::Seek(std::int32_t offset, XferSeekOrigin origin) {
    if (!IsOpen()) return kFalse;
    const DWORD method = origin == kSeekFromStart     ? FILE_BEGIN
                         : origin == kSeekFromCurrent ? FILE_CURRENT
                                                      : FILE_END;
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    return SetFilePointerEx(handle_, distance, nullptr, method) ? kTrue : kFalse;
}

std::uint32_t FileXferBytes::Tell() const {
    LARGE_INTEGER zero{}, position{};
    if (!IsOpen() || !SetFilePointerEx(handle_, zero, &position, FILE_CURRENT)) return 0;
    return static_cast<std::uint32_t>(position.QuadPart);
}

std::uint32_t FileXferBytes::Size() const {
    LARGE_INTEGER size{};
    if (!IsOpen() || !GetFileSizeEx(handle_, &size)) return 0;
    return static_cast<std::uint32_t>(size.QuadPart);
}

void FileXferBytes::Flush() {
    if (IsOpen()) FlushFileBuffers(handle_);
}

void FileXferBytes::Close() {
    if (IsOpen()) CloseHandle(handle_);
    // Makes a second Close, such as the destructor's, do nothing.
    handle_ = INVALID_HANDLE_VALUE;
}

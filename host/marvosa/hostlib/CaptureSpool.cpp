#include "marvosa/host/CaptureSpool.h"

#include "CaptureCoding.h"

#include <windows.h>

#include <stdexcept>

namespace mvhost {
namespace {

// Written in pieces of this size, so that the file is not written a capture at a time.
constexpr std::size_t kFlushBytes = 1 << 20;
// Kept as they are up to this size.
constexpr std::size_t kHeldBytes = 1 << 20;

// A new file in the temporary folder, gone when its handle closes; null when none can be made.
HANDLE temporaryFile() {
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t name[MAX_PATH + 1] = {};
    if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"mvd", 0, name)) return nullptr;
    const HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    DeleteFileW(name);
    return nullptr;
}

OVERLAPPED at(uint64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

}  // namespace

CaptureSpool::CaptureSpool() = default;

CaptureSpool::~CaptureSpool() {
    if (file_) CloseHandle(file_);
}

CaptureSlot CaptureSpool::put(ElementCapture capture) {
    const std::size_t bytes = encodedSize(capture);
    if (heldBytes_ + bytes <= kHeldBytes) {
        heldBytes_ += bytes;
        held_.push_back(std::move(capture));
        return {held_.size() - 1, 0, true};
    }
    const CaptureSlot slot{written_ + pending_.size(), 0};
    encodeCapture(capture, pending_);
    const auto size = static_cast<uint32_t>(written_ + pending_.size() - slot.offset);
    if (pending_.size() >= kFlushBytes) flush();
    return {slot.offset, size};
}

void CaptureSpool::flush() {
    if (!writable_) return;
    // Made at the first piece to write: most imports keep less than a piece, and storms run
    // thousands of them, for each of which a file made and removed unused cost more than the
    // import where every file operation is emulated.
    if (!file_) file_ = temporaryFile();
    if (!file_) {
        writable_ = false;
        return;
    }
    OVERLAPPED position = at(written_);
    DWORD done = 0;
    if (!WriteFile(file_, pending_.data(), static_cast<DWORD>(pending_.size()), &done, &position) ||
        done != pending_.size()) {
        // A full disk: the captures already written are read from the file still, the rest and
        // every later one from memory, as where no file could be made.
        writable_ = false;
        return;
    }
    written_ += done;
    pending_.clear();
}

const ElementCapture& CaptureSpool::get(CaptureSlot slot, ElementCapture& scratch) const {
    if (slot.held) return held_.at(slot.offset);
    if (slot.offset >= written_)
        return scratch = decodeCapture(std::string_view(pending_).substr(slot.offset - written_, slot.size));
    std::string bytes(slot.size, '\0');
    OVERLAPPED position = at(slot.offset);
    DWORD done = 0;
    if (!file_ || !ReadFile(file_, bytes.data(), slot.size, &done, &position) || done != slot.size)
        throw std::runtime_error(
            "the import's captured values cannot be read back from their temporary file");
    return scratch = decodeCapture(bytes);
}

}  // namespace mvhost

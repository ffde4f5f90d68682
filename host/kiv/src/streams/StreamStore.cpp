/*
 * Moves bytes between a caller's buffer and a store held in memory or in a file. Each transfer
 * names its position, because the streams that share a store keep their own. Bounds are checked
 * before any byte moves, and a write may start at the end but not past it, so no gap arises.
 */
#include "StreamStore.h"

#include <cstring>

namespace kivhost {

bool MemoryStore::read(KIVInt32 position, void* buffer, KIVInt32 count) {
    // Subtracting count avoids an overflow in position + count. With 10 bytes and count 4,
    // position 6 passes and 7 fails.
    if (position < 0 || count < 0 || position > size() - count) return false;
    if (count > 0) std::memcpy(buffer, bytes_.data() + position, count);
    return true;
}

bool MemoryStore::write(KIVInt32 position, const void* buffer, KIVInt32 count) {
    if (position < 0 || count < 0 || position > size()) return false;
    // Writing 5 bytes at 8 in a 10-byte store gives end 13, and the store grows to 13.
    const size_t end = static_cast<size_t>(position) + static_cast<size_t>(count);
    if (end > 0x7FFFFFFF) return false;
    if (end > bytes_.size()) bytes_.resize(end);
    if (count > 0) std::memcpy(bytes_.data() + position, buffer, count);
    return true;
}

std::shared_ptr<FileStore> FileStore::open(const wchar_t* path, KIVInt32 mode) {
    DWORD access = GENERIC_READ;
    DWORD disposition = OPEN_EXISTING;
    // Mode 2 empties an existing file, while mode 3 keeps its content; both create a missing one.
    if (mode == 2) {
        access |= GENERIC_WRITE;
        disposition = CREATE_ALWAYS;
    } else if (mode == 3) {
        access |= GENERIC_WRITE;
        disposition = OPEN_ALWAYS;
    } else if (mode != 1) {
        return nullptr;
    }
    HANDLE file =
        CreateFileW(path, access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_shared<FileStore>(file);
}

KIVInt32 FileStore::size() const {
    LARGE_INTEGER bytes{};
    if (!GetFileSizeEx(file_, &bytes) || bytes.QuadPart > 0x7FFFFFFF) return 0;
    return static_cast<KIVInt32>(bytes.QuadPart);
}

// The handle has a single file pointer for all streams over it, so each transfer sets it first.
bool FileStore::seek(KIVInt32 position) {
    LARGE_INTEGER to{};
    to.QuadPart = position;
    return SetFilePointerEx(file_, to, nullptr, FILE_BEGIN) != 0;
}

bool FileStore::read(KIVInt32 position, void* buffer, KIVInt32 count) {
    if (position < 0 || count < 0 || position > size() - count || !seek(position)) return false;
    DWORD moved = 0;
    return count == 0 || (ReadFile(file_, buffer, static_cast<DWORD>(count), &moved, nullptr) &&
                          moved == static_cast<DWORD>(count));
}

bool FileStore::write(KIVInt32 position, const void* buffer, KIVInt32 count) {
    if (position < 0 || count < 0 || position > size() || !seek(position)) return false;
    DWORD moved = 0;
    return count == 0 || (WriteFile(file_, buffer, static_cast<DWORD>(count), &moved, nullptr) &&
                          moved == static_cast<DWORD>(count));
}

}  // namespace kivhost

/*
 * Reads a file through C stdio with 64-bit offsets; the stream owns the FILE from construction and
 * closes it on destruction.
 */
#include "FileInputStream.h"

#include <exception>

namespace mervlib {

FileInputStream* FileInputStream::Open(const wchar_t* path) {
    std::FILE* file = _wfopen(path, L"rb");
    if (!file) return nullptr;
    try {
        // The new stream starts with a count of one, which the caller takes over and must release.
        return new FileInputStream(file);
    } catch (const std::exception&) {
        // No stream took ownership, so the file would leak without this.
        std::fclose(file);
        return nullptr;
    }
}

FileInputStream::~FileInputStream() {
    if (file_) std::fclose(file_);
}

bool FileInputStream::Seek(std::int64_t offset, int origin) {
    int whence = SEEK_SET;
    // Any origin but these two counts from the start.
    if (origin == kFromCurrent) whence = SEEK_CUR;
    if (origin == kFromEnd) whence = SEEK_END;
    return _fseeki64(file_, offset, whence) == 0;
}

std::int64_t FileInputStream::Tell() { return _ftelli64(file_); }

void FileInputStream::Rewind() { Seek(0, kFromStart); }

std::size_t FileInputStream::Read(void* buffer, std::size_t length) {
    return std::fread(buffer, 1, length, file_);
}

bool FileInputStream::HasReadError() const { return std::ferror(file_) != 0; }

}  // namespace mervlib

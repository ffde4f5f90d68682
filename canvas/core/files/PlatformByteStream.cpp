/*
 * Reads a file through a Win32 handle that the stream opens in its constructor and closes in its
 * destructor. Reads and seeks share the handle's file position, so a read continues from wherever
 * the previous call left it. System failures surface as exceptions for a missing file, the end of
 * the data or a general I/O error. Seek, Tell and the size query clear the thread's last error
 * first, because their failure value can also be a real low half.
 */
#include "canvas_core/files/PlatformByteStream.h"

#include "canvas_core/files/FileExceptions.h"
#include "canvas_core/files/PathForms.h"

#include <windows.h>

namespace zelcore::filesupport {
namespace {

[[noreturn]] void throwReadFailure(DWORD error) {
    if (error == ERROR_HANDLE_EOF) throw eof_error();
    throw io_error();
}

// The system answered its failure value; a last error of 0 means the value was real.
void checkLastError() {
    if (GetLastError() != 0) throw io_error();
}

}  // namespace

IPlatformByteStream::IPlatformByteStream(const FilePath& path)
    : path_(std::make_unique<FilePath>(path)), handle_(INVALID_HANDLE_VALUE) {
    // FILE_SHARE_READ admits other readers, but opening the file for writing fails while this
    // handle is open.
    handle_ = CreateFileW(longPathForm(path.GetPath()).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ != INVALID_HANDLE_VALUE) return;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) throw file_not_found_exception(path);
    throw io_error();
}

IPlatformByteStream::~IPlatformByteStream() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

unsigned char IPlatformByteStream::ReadByte() {
    unsigned char byte = 0;
    Read(&byte, 1);
    return byte;
}

void IPlatformByteStream::Read(void* buffer, std::uint32_t count) {
    DWORD read = 0;
    SetLastError(0);
    // At the end of a file ReadFile succeeds with fewer bytes than asked, or none, so that case
    // reaches the count check below.
    if (!ReadFile(handle_, buffer, count, &read, nullptr)) throwReadFailure(GetLastError());
    // A short read at the end would otherwise leave whatever the buffer held as data.
    if (read != count) throw eof_error();
}

void IPlatformByteStream::Seek(std::uint64_t position) {
    // The position travels as two 32-bit halves: 0x100000005 becomes high 1 and low 5.
    LONG high = static_cast<LONG>(position >> 32);
    SetLastError(0);
    if (SetFilePointer(handle_, static_cast<LONG>(position & 0xFFFFFFFFu), &high, FILE_BEGIN) ==
        INVALID_SET_FILE_POINTER) {
        checkLastError();
    }
}

std::uint64_t IPlatformByteStream::Tell() {
    LONG high = 0;
    SetLastError(0);
    const DWORD low = SetFilePointer(handle_, 0, &high, FILE_CURRENT);
    if (low == INVALID_SET_FILE_POINTER) checkLastError();
    // The cast to DWORD comes before widening so that a negative LONG is not sign-extended.
    return (static_cast<std::uint64_t>(static_cast<DWORD>(high)) << 32) | low;
}

std::uint64_t IPlatformByteStream::Size() { return get_file_size(handle_); }

// The handle stays open and remains the caller's. A file of 4294967295 bytes has a low half equal
// to INVALID_FILE_SIZE, and its size is still returned because the last error stays 0.
std::uint64_t get_file_size(void* fileHandle) {
    DWORD high = 0;
    SetLastError(0);
    const DWORD low = GetFileSize(fileHandle, &high);
    if (low == INVALID_FILE_SIZE) checkLastError();
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

}  // namespace zelcore::filesupport

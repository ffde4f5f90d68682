/*
 * Builds the exceptions that pair a numeric code with a message, and throws them through small
 * helpers. The text for a code comes from PackageErrorText, while an exception built from a
 * message alone gets the code Unknown.
 */
#include "pkg/PackageException.h"

#include <cerrno>
#include <cstring>

namespace pkg {

PackageException::PackageException(int32_t code) : messagePointer_(PackageErrorText(code)), code_(code) {}

PackageException::PackageException(const char* message)
    : messagePointer_(message), code_(static_cast<int32_t>(PackageError::Unknown)) {}

PackageException::PackageException(int32_t code, const char* tableText)
    : messagePointer_(tableText), code_(code) {}

const char* PackageException::what() const noexcept {
    if (messagePointer_) return messagePointer_;
    return messageString_.c_str();
}

// Call it straight after the failing call, since a later library call may overwrite errno.
void ThrowSystemError() { throw PackageIOException(std::strerror(errno)); }

void ThrowError(PackageError code) { throw PackageException(code); }

void ThrowIOError(PackageError code) { throw PackageIOException(code); }

}  // namespace pkg

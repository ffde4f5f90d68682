#pragma once

#include "pkg/PackageErrors.h"

#include <cstdint>
#include <exception>
#include <string>

namespace pkg {

// Every failure of the package library is thrown as this (or its I/O subclass); the library never
// returns error codes.
class PackageException : public std::exception {
public:
    explicit PackageException(int32_t code);
    explicit PackageException(PackageError code) : PackageException(static_cast<int32_t>(code)) {}
    // Unknown with a caller-owned text (static texts and strerror results).
    explicit PackageException(const char* message);
    PackageException(int32_t code, const char* tableText);
    ~PackageException() override = default;

    const char* what() const noexcept override;
    int32_t GetCode() const noexcept { return code_; }

private:
    const char* messagePointer_ = nullptr;
    std::string messageString_;
    int32_t code_ = 0;
};

// A failure of the underlying file, as opposed to a logical error.
class PackageIOException : public PackageException {
public:
    using PackageException::PackageException;
};

// The I/O error of a failed C run-time call: Unknown with the text of strerror(errno).
[[noreturn]] void ThrowSystemError();
[[noreturn]] void ThrowError(PackageError code);
[[noreturn]] void ThrowIOError(PackageError code);

}  // namespace pkg

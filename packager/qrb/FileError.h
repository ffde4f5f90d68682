#pragma once

namespace tolvo::qrb {

// What an internal file step gives back: 0 for success or the Win32 error code (or one of the
// kAFile codes) of its failure. It must be looked at; only the AFile operations hand the raw
// code to their callers.
class [[nodiscard]] FileError {
public:
    constexpr FileError() = default;
    constexpr explicit FileError(unsigned long code) : code_(code) {}

    // True for a failure: `if (const FileError error = step()) ...`
    constexpr explicit operator bool() const { return code_ != 0; }
    constexpr unsigned long code() const { return code_; }

private:
    unsigned long code_ = 0;
};

}  // namespace tolvo::qrb

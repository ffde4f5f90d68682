#pragma once

#include <windows.h>

namespace tolvo::qrb {

// Keeps the system from showing critical-error dialogs (a drive without a
// medium, for instance) while a file-system call runs, and puts the previous
// error mode back afterwards, also when an exception passes.
class ErrorModeGuard {
public:
    ErrorModeGuard() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~ErrorModeGuard() { SetErrorMode(previous_); }
    ErrorModeGuard(const ErrorModeGuard&) = delete;
    ErrorModeGuard& operator=(const ErrorModeGuard&) = delete;

private:
    UINT previous_;
};

}  // namespace tolvo::qrb

#pragma once

// QuickTime's client calls, resolved by name from the client library when the
// glue is made. Without the library, or without one of its calls, every call
// answers kNotInitializedErr and the ones without an answer do nothing.
#include "quicktime/QuickTimeClient.h"

#include <windows.h>

namespace cinegate {

class QuickTimeGlue {
public:
    explicit QuickTimeGlue(const wchar_t* module = quicktime::kClientModule);
    ~QuickTimeGlue();
    QuickTimeGlue(const QuickTimeGlue&) = delete;
    QuickTimeGlue& operator=(const QuickTimeGlue&) = delete;

    // The library is loaded and every call resolved.
    bool available() const { return available_; }

    quicktime::OSErr InitializeQTML(long flags) const;
    void TerminateQTML() const;
    quicktime::OSErr EnterMovies() const;
    void ExitMovies() const;
    quicktime::OSErr Gestalt(quicktime::OSType selector, long* response) const;

private:
    HMODULE module_ = nullptr;
    bool available_ = false;
    quicktime::InitializeQTMLProc initializeQTML_ = nullptr;
    quicktime::TerminateQTMLProc terminateQTML_ = nullptr;
    quicktime::EnterMoviesProc enterMovies_ = nullptr;
    quicktime::ExitMoviesProc exitMovies_ = nullptr;
    quicktime::GestaltProc gestalt_ = nullptr;
};

}  // namespace cinegate

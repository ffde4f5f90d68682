#pragma once

#include "lintel/inspect/HostControl.h"

#include <exception>
#include <string>

namespace trellis {

// Runs a call into a widget's part, which may be a plug-in's: an exception
// escaping it is logged as a protocol violation and the call answers
// `failed`, so a window procedure never unwinds through the system.
template <class Call, class Answer>
Answer guardedCall(const char* what, Answer failed, Call call) {
    try {
        return call();
    } catch (const std::exception& error) {
        LintelReportViolation((std::string("exception escaped ") + what + ": " + error.what()).c_str());
    } catch (...) {
        LintelReportViolation((std::string("exception escaped ") + what).c_str());
    }
    return failed;
}

}  // namespace trellis

// The client library's start, stop and version calls.
#include "CallFailures.h"
#include "Export.h"
#include "Movies.h"

using namespace quicktime;

QT_EXPORT OSErr InitializeQTML(long /*flags*/) {
    if (const OSErr error = failureOf("InitializeQTML")) return error;
    ++toolbox().starts;
    return kNoErr;
}

QT_EXPORT void TerminateQTML() {
    // A TerminateQTML without an outstanding start is ignored, so the count stays at zero or
    // above.
    if (failureOf("TerminateQTML") || toolbox().starts == 0) return;
    // Only the last of several nested starts leaves the movie toolbox.
    if (--toolbox().starts == 0) toolbox().entered = false;
}

QT_EXPORT OSErr EnterMovies() {
    // Each outcome here goes through moviesResult, success included, whereas InitializeQTML and
    // Gestalt return their errors directly.
    if (const OSErr error = failureOf("EnterMovies")) return moviesResult(error);
    if (toolbox().starts == 0) return moviesResult(kNotInitializedErr);
    toolbox().entered = true;
    return moviesResult(kNoErr);
}

QT_EXPORT void ExitMovies() {
    // A failed exit reports through the kept error, as the call returns nothing, and leaves the
    // toolbox entered.
    if (const OSErr error = failureOf("ExitMovies")) {
        moviesResult(error);
        return;
    }
    toolbox().entered = false;
}

QT_EXPORT OSErr Gestalt(OSType selector, long* response) {
    if (const OSErr error = failureOf("Gestalt")) return error;
    if (selector != kGestaltQuickTime) return kGestaltUndefSelectorErr;
    if (response)
        *response = static_cast<long>(static_cast<unsigned long>(toolbox().majorVersion & 0xFF) << 24);
    return kNoErr;
}

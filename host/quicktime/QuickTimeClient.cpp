// The client library's start, stop and version calls, and the controls tests
// set them with.
#include "quicktime/QuickTimeClient.h"

#include "CallFailures.h"

#include <string>

using namespace quicktime;

namespace {

struct ClientState {
    int starts = 0;  // InitializeQTML calls not yet ended by TerminateQTML
    bool moviesEntered = false;
    int majorVersion = 7;
};

ClientState& state() {
    // Built on first use and shared by every call in this module, so state set through one export
    // is seen by the others.
    static ClientState client;
    return client;
}

}  // namespace

#define QT_EXPORT extern "C" __declspec(dllexport)

QT_EXPORT OSErr InitializeQTML(long /*flags*/) {
    // An injected failure returns before the count moves, so a failed start needs no matching
    // TerminateQTML.
    if (const OSErr error = failureOf("InitializeQTML")) return error;
    ++state().starts;
    return kNoErr;
}

QT_EXPORT void TerminateQTML() {
    // With no start outstanding this does nothing, which keeps the count from going below zero.
    if (failureOf("TerminateQTML") || state().starts == 0) return;
    // Starts nest: after two of them the first call here takes the count from 2 to 1 and keeps the
    // movies entered, and the second reaches 0 and clears the flag.
    if (--state().starts == 0) state().moviesEntered = false;
}

QT_EXPORT OSErr EnterMovies() {
    if (const OSErr error = failureOf("EnterMovies")) return error;
    if (state().starts == 0) return kNotInitializedErr;
    state().moviesEntered = true;
    return kNoErr;
}

QT_EXPORT void ExitMovies() {
    if (!failureOf("ExitMovies")) state().moviesEntered = false;
}

QT_EXPORT OSErr Gestalt(OSType selector, long* response) {
    if (const OSErr error = failureOf("Gestalt")) return error;
    if (selector != kGestaltQuickTime) return kGestaltUndefSelectorErr;
    // Version 7 becomes 0x07000000. A null response is allowed, and the call still answers kNoErr.
    if (response)
        *response = static_cast<long>(static_cast<unsigned long>(state().majorVersion & 0xFF) << 24);
    return kNoErr;
}

QT_EXPORT void QTStandInSetMajorVersion(int major) { state().majorVersion = major; }

QT_EXPORT bool QTStandInFailCall(const char* call, OSErr error) { return call && setFailure(call, error); }

QT_EXPORT void QTStandInReset() {
    clearFailures();
    // Assigning a fresh ClientState restores the defaults, with no starts, movies not entered and
    // version 7. Injected failures are kept elsewhere, hence the separate clearing.
    state() = ClientState{};
}

QT_EXPORT int QTStandInStartCount() { return state().starts; }

QT_EXPORT bool QTStandInMoviesEntered() { return state().moviesEntered; }

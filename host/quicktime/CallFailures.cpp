#include "CallFailures.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace quicktime {
namespace {

// The names setFailure accepts, matched exactly. A call missing here can still be counted, but no
// test can make it fail.
const char* const kServedCalls[] = {"InitializeQTML",
                                    "TerminateQTML",
                                    "EnterMovies",
                                    "ExitMovies",
                                    "Gestalt",
                                    "NewHandle",
                                    "HLock",
                                    "DisposeHandle",
                                    "BlockMoveData",
                                    "c2pstrcpy",
                                    "FSMakeFSSpec",
                                    "OpenMovieFile",
                                    "CloseMovieFile",
                                    "NewMovieFromFile",
                                    "NewMovieFromDataRef",
                                    "DisposeMovie",
                                    "GetMoviesError",
                                    "GetMovieNaturalBoundsRect",
                                    "GetMovieBox",
                                    "SetMovieBox",
                                    "GetPosterBox",
                                    "SetMovieVolume",
                                    "SetMovieGWorld",
                                    "UpdateMovie",
                                    "MoviesTask",
                                    "StartMovie",
                                    "StopMovie",
                                    "GetMoviePosterPict",
                                    "GetMoviePict",
                                    "NewGWorld",
                                    "DisposeGWorld",
                                    "GetGWorld",
                                    "SetGWorld",
                                    "GetGWorldPixMap",
                                    "LockPixels",
                                    "UnlockPixels",
                                    "GetPixelsState",
                                    "GetPixBaseAddr",
                                    "NewRgn",
                                    "DisposeRgn",
                                    "GetClip",
                                    "SetClip",
                                    "ClipRect",
                                    "EraseRect",
                                    "DrawPicture",
                                    "KillPicture",
                                    "CreatePortAssociation",
                                    "DestroyPortAssociation",
                                    "GetNativeWindowPort",
                                    "WinEventToMacEvent",
                                    "NewMovieController",
                                    "DisposeMovieController",
                                    "MCEnableEditing",
                                    "MCDoAction",
                                    "MCActivate",
                                    "MCDraw",
                                    "MCIsPlayerEvent",
                                    "MCGetCurrentTime",
                                    "QTVRGetQTVRTrack",
                                    "QTVRGetQTVRInstance",
                                    "QTVRGetViewCurrentTime"};

// One armed error. The passes count down as the call is made, and at 0 the error is answered.
struct Failure {
    OSErr error = kNoErr;
    int passes = 0;
};

// A local static is built on first use, so the table is ready however early a call asks for it.
std::map<std::string, Failure>& failures() {
    static std::map<std::string, Failure> table;
    return table;
}

// Kept apart from the failures, so arming or lifting an error leaves a call's count as it was.
std::map<std::string, int>& counts() {
    static std::map<std::string, int> table;
    return table;
}

}  // namespace

// Replaces whatever was armed for the call, its remaining passes included; kNoErr removes the
// entry. Negative passes become 0, so the very next call fails.
bool setFailure(const std::string& call, OSErr error, int passes) {
    if (std::find(std::begin(kServedCalls), std::end(kServedCalls), call) == std::end(kServedCalls))
        return false;
    if (error == kNoErr)
        failures().erase(call);
    else
        failures()[call] = Failure{error, std::max(passes, 0)};
    return true;
}

OSErr failureOf(const char* call) {
    // Counted before the lookup, so failing calls count too. A name seen for the first time starts
    // at 0 and becomes 1.
    ++counts()[call];
    const auto found = failures().find(call);
    if (found == failures().end()) return kNoErr;
    // With error -108 and one pass, the first call lowers passes to 0 and behaves; the second
    // finds 0 and answers -108. The entry stays, so later calls fail as well until it is replaced
    // or cleared.
    if (found->second.passes > 0) {
        --found->second.passes;
        return kNoErr;
    }
    return found->second.error;
}

int callCount(const std::string& call) {
    // Uses find instead of the subscript operator, so that asking about a call does not add an
    // entry for it.
    const auto found = counts().find(call);
    return found == counts().end() ? 0 : found->second;
}

void clearFailures() {
    failures().clear();
    counts().clear();
}

}  // namespace quicktime

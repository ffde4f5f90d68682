#pragma once

// What the VR module asks of the client module, beside the controls tests use.
#include "quicktime/QuickTimeClient.h"

#define QT_INTERNAL extern "C" __declspec(dllimport)

// The error a test made the call answer now (kNoErr: it behaves); also left for GetMoviesError.
QT_INTERNAL quicktime::OSErr QTStandInTakeFailure(const char* call);
// The movie's time, when it is a VR movie the client module holds.
QT_INTERNAL bool QTStandInVRMovieTime(quicktime::Movie movie, quicktime::TimeValue* time);
// Whether the controller is one the client module holds, over that movie.
QT_INTERNAL bool QTStandInControls(quicktime::MovieController controller, quicktime::Movie movie);

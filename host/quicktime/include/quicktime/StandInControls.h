#pragma once

// What tests set and read of the QuickTime stand-in, exported beside the
// client calls and resolved by name like them.
#include "quicktime/QuickTimeClient.h"

namespace quicktime {

// The major version Gestalt answers for kGestaltQuickTime (5, 6 or 7; 7 at load).
using SetMajorVersionProc = void (*)(int major);
// Makes the named call answer the error from now on (kNoErr: behave again);
// false for a name the stand-in does not serve.
using FailCallProc = bool (*)(const char* call, OSErr error);
// Every failure cleared, QuickTime terminated and the version back to 7.
using ResetStandInProc = void (*)();
// How often InitializeQTML has run without its TerminateQTML, and whether
// EnterMovies is in effect.
using StartCountProc = int (*)();
using MoviesEnteredProc = bool (*)();

}  // namespace quicktime

#pragma once

// The errors tests make the stand-in's calls answer.
#include "quicktime/QuickTimeClient.h"

#include <string>

namespace quicktime {

// False when the stand-in does not serve a call of that name.
bool setFailure(const std::string& call, OSErr error);
// The error the call is to answer; kNoErr when it behaves.
OSErr failureOf(const char* call);
void clearFailures();

}  // namespace quicktime

#pragma once

// The errors tests make the stand-in's calls answer.
#include "quicktime/QuickTimeClient.h"

#include <string>

namespace quicktime {

// False when the stand-in does not serve a call of that name. The call behaves
// `passes` more times before it fails.
bool setFailure(const std::string& call, OSErr error, int passes = 0);
// The error the call is to answer now; kNoErr when it behaves. Each call asks
// once, as it starts, which is also how its calls are counted.
OSErr failureOf(const char* call);
int callCount(const std::string& call);
// Every failure and count cleared.
void clearFailures();

}  // namespace quicktime

#pragma once

// The host's system beep: what the user tried is not allowed here.
#include "lintel/LintelAPI.h"

LINTEL_API void SystemBeep();

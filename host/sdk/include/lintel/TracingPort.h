#pragma once

// The host's tracing port, which the binding host serves: a port made into one
// writes a text of what reaches it, and clients that find its instance (named
// by kJ7_ROVTracingPortInterface) write their own notes into that text.
#include "kiv/kiv_types.h"
#include "lintel/LintelAPI.h"

extern "C" LINTEL_API const char* const kJ7_ROVTracingPortInterface;

// Makes the port a tracing port; the binding host's error with a reference for
// the caller, or null. Without a binding host: a Lintel error, null when none
// can be made either.
extern "C" LINTEL_API KIVErr InstallROVTracingPort(KIVContainer port);

#pragma once

// The host's tracing port, which the binding host serves: a port made into one
// writes a text of what reaches it, and clients that find its instance (named
// by kJ7_ROVTracingPortInterface) write their own notes into that text.
#include "kiv/kiv_types.h"
#include "lintel/ITSStream.h"
#include "lintel/LintelAPI.h"

extern "C" LINTEL_API const char* const kJ7_ROVTracingPortInterface;

// Makes the port a tracing port; the binding host's error with a reference for
// the caller, or null. Without a binding host: a Lintel error, null when none
// can be made either.
extern "C" LINTEL_API KIVErr InstallROVTracingPort(KIVContainer port);

// How a tracing port writes its trace into a stream.
struct TracingPortSettings {
    bool16 echoToDebugger;  // each line to the debugger's output too
    bool16 dumpDetails;     // noted in the trace's first line
    bool16 writeEachLine;   // as it is traced; else all of it when the port ends
    bool16 dumpImages;      // noted in the trace's first line
    const wchar_t* folder;  // where the tracer may put files beside the trace; may be null
};

// Makes the port a tracing port whose trace also goes into the stream, which
// it holds until the port ends; errors as above, and the stream is not taken
// when there is one.
LINTEL_API KIVErr InstallROVTracingPort(KIVContainer port, ITSStream* stream, const TracingPortSettings& settings);

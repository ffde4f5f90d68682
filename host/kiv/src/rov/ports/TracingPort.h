// Tracing ports: any port of the host can be made one. A client then writes
// lines into its trace, indents and outdents them, and dumps the objects it
// draws; the trace reads back as text, one line each.
#pragma once

#include "kiv/kiv_types.h"

#include <string>

namespace kivhost {

inline constexpr const char* kTracingPortInterfaceName = "ROVTracingPortInterface";

// Stacks the tracing interface on the port; an error when it is no live port
// or already traces.
KIVErr installTracingPort(KIVContainer port);
// Where a tracing port's lines go besides its trace: each line as it is
// written, ended by a line feed, then null once when the port ends.
using TraceSink = void(KIV_CALL*)(void* context, const char* line);
// An error for anything but a tracing port, or one that has its sink.
KIVErr setTracingPortSink(KIVContainer port, TraceSink sink, void* context);
// The trace of a tracing port, each line indented two spaces a level and ended
// by a line feed; empty for any other.
std::string tracingPortText(KIVContainer port);

void registerTracingPortInterface();

}  // namespace kivhost

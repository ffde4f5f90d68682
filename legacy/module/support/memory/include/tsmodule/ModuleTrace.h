#pragma once

namespace tsmodule {

// The module's diagnostic trace: one line to the debugger's output in a debug
// build, nothing in a release build.
void trace(const char* format, const char* text);

}  // namespace tsmodule

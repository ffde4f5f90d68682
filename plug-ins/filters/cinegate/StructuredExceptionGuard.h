#pragma once

// A structured-exception guard for GCC on 32-bit Windows, which has no __try:
// a frame of our own on the thread's exception-registration chain.

namespace cinegate {

// Runs body(context). Answers true when it returned, false when a structured
// exception (an access violation, a raised exception) ended it: the frames
// above are unwound and the call comes back here. The body must hold nothing
// that needs a destructor, since those are not run.
bool runGuarded(void (*body)(void* context), void* context);

}  // namespace cinegate

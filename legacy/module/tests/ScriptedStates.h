#pragma once

#include "tsmodule/TS65State.h"

#include <cstdint>
#include <vector>

namespace reader_testing {

// What a scripted state does when the engine calls it. RefusedMemory makes a
// framework object while the memory service refuses its block.
enum class Failure { None, BadParameter, RunFailedRead, FailedAssertion, Foreign, RefusedMemory };

// One state of a scripted walk: a list element (or none), its failures and
// its children in the order they are handed out.
struct StateScript {
    bool element = true;
    Failure onCreate = Failure::None;
    // Raised by the NextChildState call that would hand out child number
    // `failAtChild` (none when negative).
    int failAtChild = -1;
    Failure onNextChild = Failure::None;
    std::vector<StateScript> children;
};

// The walk the next read's root state follows, and the live scripted states.
void scriptNextRead(const StateScript& root);
TS65State* makeScriptedRoot();
int liveScriptedStates();

}  // namespace reader_testing

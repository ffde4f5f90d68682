#pragma once

#include "tsmodule/ConversionException.h"

#include <new>

// A new child state given its Init with the arguments at once; a state whose
// Init fails is deleted and the failure goes on.
template <class State, class... Arguments>
State* StartedState(Arguments... arguments) {
    auto* state = new (std::nothrow) State;
    ThrowIfNull(state, "Failed to make a child state");
    try {
        state->Init(arguments...);
    } catch (...) {
        delete state;
        throw;
    }
    return state;
}

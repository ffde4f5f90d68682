/*
 * Supplies state defaults, and deletes a state whose Init() throws before passing the exception
 * on.
 */
#include "tsmodule/TS65State.h"

TS65State* TS65State::NextChildState() { return nullptr; }

void TS65State::Init() { fInitialized = 1; }

TS65State* InitializedState(TS65State* state) {
    try {
        state->Init();
    } catch (...) {
        delete state;
        throw;
    }
    return state;
}

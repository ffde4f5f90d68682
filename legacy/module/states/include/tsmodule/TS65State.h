#pragma once

#include "tsmodule/ModuleMemory.h"

#include <cstdint>

class Element;

// One step of the walk over a legacy document. The pull engine asks a state
// for its element once, when it first reaches the top of the stack, then for
// its children one at a time until it answers null, and deletes it.
class TS65State : public tsmodule::ModuleAllocated {
public:
    TS65State() = default;
    TS65State(const TS65State&) = delete;
    TS65State& operator=(const TS65State&) = delete;

    // A new element that passes to the caller, or null.
    virtual Element* CreateElement() = 0;
    // A new, initialized child state that passes to the caller, or null when
    // there are no more.
    virtual TS65State* NextChildState();
    virtual void Init();
    virtual ~TS65State() = default;

protected:
    uint16_t fInitialized = 0;
};

// Initializes a new state and answers it; deletes it when Init fails.
TS65State* InitializedState(TS65State* state);

#include "tsmodule/TS65State.h"

TS65State* TS65State::NextChildState() { return nullptr; }

void TS65State::Init() { fInitialized = 1; }

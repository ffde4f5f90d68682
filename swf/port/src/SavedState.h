// Keeps a graphics state pushed on the port for a scope: the state is put
// back however the scope ends, also when a re-issued operation fails.
#pragma once

#include "vantryport/SWFGraphicsPort.h"

namespace vantry {

class SavedState {
public:
    explicit SavedState(SWFGraphicsPort& port) : port_(port) { port_.GSave(); }
    ~SavedState() { port_.GRestore(); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    SWFGraphicsPort& port_;
};

}  // namespace vantry

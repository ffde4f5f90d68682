#pragma once

#include "tsmodule/TS65State.h"

// Yields the publication's index settings.
class TS65IndexState : public TS65State {
public:
    ~TS65IndexState() override;
    // Takes a use of the support.
    void Init() override;
    Element* CreateElement() override;

private:
    bool fSupportHeld = false;
};

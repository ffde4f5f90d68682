#pragma once

#include "tsmodule/TS65State.h"

// Yields the adjust-layout preferences; no children.
class TS65AdjLayoutPrefsState : public TS65State {
public:
    Element* CreateElement() override;
};

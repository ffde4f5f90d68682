#pragma once

#include "tsmodule/TS65TableListState.h"

// Yields the font list and registers the fonts text refers to by name.
class TS65FontListState : public TS65TableListState {
public:
    void Init(uint16_t tid);
    Element* CreateElement() override;
};

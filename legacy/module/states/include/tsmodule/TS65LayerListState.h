#pragma once

#include "tsmodule/TS65TableListState.h"

// Yields the layer list: every legacy layer once for the master pages and once
// for the regular pages, and the layer map the drawing objects find them by.
class TS65LayerListState : public TS65TableListState {
public:
    // The layer table; kNoTable for a document without one.
    void Init(uint16_t tid);
    Element* CreateElement() override;
};

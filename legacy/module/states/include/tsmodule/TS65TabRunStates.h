#pragma once

#include "tsmodule/TS65RunListState.h"

#include <cstdint>

// The tab runs of a story, one a run of its tab-run table, empty ones too.
class TS65TabRunListState : public TS65RunListState {
public:
    Element* CreateElement() override;

protected:
    bool KeepsEmptyRuns() const override { return true; }
    TS65State* MakeRunState(uint32_t index, uint32_t start, uint32_t end) override;
};

// One tab run and the tab stops it carries.
class TS65TabRunState : public TS65RunState {
public:
    Element* CreateElement() override;
};

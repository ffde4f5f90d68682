#pragma once

#include "tsmodule/TS65RunListState.h"

#include <cstdint>

// The character runs of a story, one a non-empty run of its character table.
class TS65CharacterRunListState : public TS65RunListState {
public:
    Element* CreateElement() override;

protected:
    TS65State* MakeRunState(uint32_t index, uint32_t start, uint32_t end) override;
};

// One character run and its attributes; a run that is a drop cap says so, and
// through how many lines it drops.
class TS65CharacterRunState : public TS65RunState {
public:
    // `count`: the runs of the story, for the run after this one.
    void Init(uint16_t tid, uint32_t rix, uint32_t start, uint32_t end, uint32_t count);
    Element* CreateElement() override;

private:
    uint32_t fRunCount = 0;
};

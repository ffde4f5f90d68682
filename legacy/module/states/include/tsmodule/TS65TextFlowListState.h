#pragma once

#include "tsmodule/TS65TableListState.h"

// The text flows, made last from the story mapping table once the drawing
// objects have filled in the frame each text block stands in.
class TS65TextFlowListState : public TS65TableListState {
public:
    void Init() override;
    Element* CreateElement() override;
};

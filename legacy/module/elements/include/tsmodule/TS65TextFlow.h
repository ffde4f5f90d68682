#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/MapKeys.h"
#include "tsmodule/ModuleContainers.h"

#include <windows.h>

#include <cstdint>

// The linked text frames one story runs through, in the order the story
// fills them.
class TS65TextFlow : public MVGTextFlow, public Element {
public:
    TS65TextFlow(uint32_t parentStory, tsmodule::ModuleVector<MVID_MVType> frames);

    Value* GetStory() override;
    Value* GetTextFrameList() override;

private:
    uint32_t fParentStory;
    tsmodule::ModuleVector<MVID_MVType> fFrames;
};

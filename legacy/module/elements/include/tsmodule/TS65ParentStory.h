#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// A story as the document's flows see it; the story's text hangs below it.
class TS65ParentStory : public MVGParentStory, public Element {
public:
    // `tocStyle`: the table-of-contents style's element, or
    // TS65Support::kNoIdentifier for a story that is not the contents.
    explicit TS65ParentStory(uint32_t tocStyle);

    Value* GetLocation() override;
    Value* GetIsTextOnPath() override;
    Value* GetIsTextInPath() override;
    Value* GetTextDirection() override;
    Value* GetTOCStyle() override;

private:
    uint32_t fTOCStyle;
};

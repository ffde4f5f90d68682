#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// The characters one paragraph record covers, first and last, and the style
// the paragraph has; its look hangs below it.
class TS65ParagraphRun : public MVGParagraphRun, public Element {
public:
    TS65ParagraphRun(uint32_t start, uint32_t end, uint32_t style)
        : Element(kElementType), fStart(start), fEnd(end), fStyle(style) {}

    Value* GetEndIndex() override;
    Value* GetParagraphStyleID() override;
    Value* GetStartIndex() override;

private:
    uint32_t fStart;
    uint32_t fEnd;
    uint32_t fStyle;
};

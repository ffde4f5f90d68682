#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// Characters set upright across a vertical line, first and last.
class TS65TCYRun : public MVGTCYRun, public Element {
public:
    TS65TCYRun(uint32_t start, uint32_t end) : Element(kElementType), fStart(start), fEnd(end) {}

    Value* GetEndIndex() override;
    Value* GetStartIndex() override;

private:
    uint32_t fStart;
    uint32_t fEnd;
};

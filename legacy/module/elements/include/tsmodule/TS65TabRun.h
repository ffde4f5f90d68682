#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// The characters one tab-run record covers, first and last; its tab stops
// hang below it.
class TS65TabRun : public MVGTabRun, public Element {
public:
    TS65TabRun(uint32_t start, uint32_t end) : Element(kElementType), fStart(start), fEnd(end) {}

    Value* GetEndIndex() override;
    Value* GetStartIndex() override;

private:
    uint32_t fStart;
    uint32_t fEnd;
};

#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// The characters one character record covers, first and last; its look hangs
// below it as its character attributes.
class TS65CharacterRun : public MVGCharacterRun, public Element {
public:
    TS65CharacterRun(uint32_t start, uint32_t end) : Element(kElementType), fStart(start), fEnd(end) {}

    Value* GetEndIndex() override;
    Value* GetParagraphStyleID() override;
    Value* GetStartIndex() override;

private:
    uint32_t fStart;
    uint32_t fEnd;
};

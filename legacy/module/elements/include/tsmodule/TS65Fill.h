#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

struct FillFields {
    // The colour element, -1 for none.
    uint32_t color = 0xFFFFFFFF;
    int16_t overprint = 0;
    uint8_t type = 0;
    // Percent.
    uint16_t tint = 0;
};

// The inside of a shape or picture: its colour, pattern and tint.
class TS65Fill : public MVGFill, public Element {
public:
    explicit TS65Fill(const FillFields& fields) : Element(kElementType), fFields(fields) {}

    Value* GetColorRef() override;
    Value* GetOverprint() override;
    Value* GetPattern() override;
    Value* GetTint() override;

private:
    FillFields fFields;
};

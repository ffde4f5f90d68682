/*
 * Pairs a 32-bit colour reference with a 16-bit tint, both fixed at construction, and answers them
 * to the framework through two getters.
 */
#pragma once

#include "kttables/KTObjectReader.h"
#include "kttables/KTRecords.h"
#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// A cell's tint of a colour.
class KTFill : public MVGFill, public Element {
public:
    KTFill(uint32_t color, uint16_t tint) : Element(kElementType), fColor(color), fTint(tint) {}

    Value* GetColorRef() override;
    Value* GetTint() override;

private:
    uint32_t fColor;
    uint16_t fTint;
};

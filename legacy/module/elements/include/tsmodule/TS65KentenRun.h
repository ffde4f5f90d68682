/*
 * Describes one run of emphasis marks from a set of plain fields copied at construction. The
 * fields differ in unit: a size of 5 is 5 points, a horizontalScale of 500 is half width and a
 * distance of 15 is 1.5 points.
 */
#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

struct KentenFields {
    uint32_t start = 0;
    uint32_t end = 0;
    uint16_t mark = 0;
    uint16_t option1 = 0;
    uint16_t option2 = 0;
    // All bits set, the same default FillFields uses for no colour; 0 is thus not the unset value.
    uint32_t color = 0xFFFFFFFF;
    uint32_t font = 0xFFFFFFFF;
    // In whole points.
    uint16_t size = 0;
    // In thousandths.
    uint16_t horizontalScale = 0;
    // In tenths of a point.
    int16_t distance = 0;
};

// Emphasis marks set beside a run of characters.
class TS65KentenRun : public MVGKentenRun, public Element {
public:
    explicit TS65KentenRun(const KentenFields& fields) : Element(kElementType), fFields(fields) {}

    Value* GetKentenCharacter() override;
    Value* GetEndIndex() override;
    Value* GetStartIndex() override;
    Value* GetKentenRunValue5() override { return nullptr; }
    Value* GetSize() override;
    Value* GetKentenOption2() override;
    Value* GetKentenOption1() override;
    Value* GetHorizontalScale() override;
    Value* GetDistance() override;

private:
    KentenFields fFields;
};

/*
 * Exposes a row extra, a column extra and an alignment code to the framework as four insets and a
 * vertical alignment. Only two lengths are stored for the four sides, so no side can be set on its
 * own.
 */
#pragma once

#include "kttables/KTObjectReader.h"
#include "kttables/KTRecords.h"
#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// A cell's insets (the table's extras) and vertical alignment.
class KTFrameOptions : public MVGFrameOptions, public Element {
public:
    KTFrameOptions(uint32_t rowExtra, uint32_t columnExtra, int16_t alignmentCode)
        : Element(kElementType),
          fRowExtra(rowExtra),
          fColumnExtra(columnExtra),
          fAlignmentCode(alignmentCode) {}

    Value* GetBottomInset() override;
    Value* GetLeftInset() override;
    Value* GetRightInset() override;
    Value* GetTopInset() override;
    Value* GetVerticalAlignment() override;

private:
    uint32_t fRowExtra;
    uint32_t fColumnExtra;
    int16_t fAlignmentCode;
};

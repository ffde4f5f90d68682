/*
 * Answers a row's index, height and flag; the index and height are fixed at construction, while no
 * field stores the flag.
 */
#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

class KTTableRow : public MVGTableRow, public Element {
public:
    KTTableRow(int32_t index, uint32_t height) : Element(kElementType), fIndex(index), fHeight(height) {}

    Value* GetRowIndex() override;
    Value* GetRowHeight() override;
    Value* GetRowFlag() override;

private:
    int32_t fIndex;
    // 16.16 points.
    uint32_t fHeight;
};

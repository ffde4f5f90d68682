#pragma once

// clang-format off
#include <windows.h>

#include "marvosa/MVG.h"
// clang-format on

#include "kttables/KTCellPlan.h"

class KTTableMergeCell : public MVGTableMergeCell, public Element {
public:
    explicit KTTableMergeCell(const kttables::KTMergedCell& cell) : Element(kElementType), fCell(cell) {}

    Value* GetColumnIndex() override;
    Value* GetRowIndex() override;
    Value* GetRowSpan() override;
    Value* GetColumnSpan() override;

private:
    kttables::KTMergedCell fCell;
};

/*
 * Answers a merged cell's position and its row and column spans from its own copy of the merge,
 * taken at construction.
 */
#pragma once

#include "kttables/KTCellPlan.h"
#include "marvosa/MVG.h"

#include <windows.h>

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

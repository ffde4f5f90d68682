#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// A table object: its row and column counts; fonts, colours and strokes are
// its children.
class KTTable : public MVGTable, public Element {
public:
    KTTable(uint32_t rows, uint32_t columns) : Element(kElementType), fRows(rows), fColumns(columns) {}

    Value* GetNumberOfColumns() override;
    Value* GetNumberOfRows() override;

private:
    uint32_t fRows;
    uint32_t fColumns;
};

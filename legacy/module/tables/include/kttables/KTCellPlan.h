#pragma once

#include "kttables/KTCellBorders.h"
#include "kttables/KTObjectReader.h"
#include "kttables/KTRecords.h"
#include "tsmodule/ModuleContainers.h"

#include <cstdint>
#include <optional>

namespace kttables {

struct KTMergedCell {
    int32_t columnIndex = 0;
    int32_t rowIndex = 0;
    int32_t rowSpan = 1;
    int32_t columnSpan = 1;
};

struct KTCellFill {
    uint16_t tint = 0;
    uint32_t baseColourKey = 0;
};

// What a cell record of the second pass becomes, before any element is made:
// its record with the width of its column and the height of its row, its
// border stroke keys, the merged cell it starts, the tint it is filled with
// and the vertical alignment code of its cell format (0 when it has none).
struct KTCellPlan {
    KTCellRecord record;
    KTBorderKeys borders;
    std::optional<KTMergedCell> merge;
    std::optional<KTCellFill> fill;
    int16_t verticalAlignmentCode = 0;
};

KTCellPlan planCell(const KTCellRecord& record, const KTObjectReader& table,
                    const tsmodule::ModuleVector<uint32_t>& columnWidths, uint32_t rowHeight);

}  // namespace kttables

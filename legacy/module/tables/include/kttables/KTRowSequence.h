#pragma once

#include "kttables/KTCellPlan.h"
#include "kttables/KTTextLayout.h"
#include "tsmodule/ModuleContainers.h"
#include "tsmodule/ModuleMemory.h"

#include <cstdint>
#include <optional>

namespace kttables {

class KTObjectReader;
class KTStreamReader;

struct KTCellContent {
    KTCellPlan plan;
    KTTextLayout text;
};

struct KTRowPlan {
    int32_t index = 0;
    uint32_t height = 0;
    tsmodule::ModuleVector<KTCellContent> cells;
};

// The second pass, one row per call: a record 28 starts a row and the next
// 28 or the 24 ends it. Column widths (plus the column extra) and merged
// cells gather as the records come. A stream that ends inside a row ends the
// table with that row.
class KTRowSequence : public tsmodule::ModuleAllocated {
public:
    KTRowSequence(KTStreamReader& reader, const KTObjectReader& table) : reader_(reader), table_(table) {}

    // The next row, or none once the row count is passed or the table ended.
    std::optional<KTRowPlan> nextRow();
    const tsmodule::ModuleVector<KTMergedCell>& mergedCells() const { return merged_; }

private:
    KTRowPlan takeRow();

    KTStreamReader& reader_;
    const KTObjectReader& table_;
    tsmodule::ModuleVector<uint32_t> columnWidths_;
    tsmodule::ModuleVector<KTCellContent> cells_;
    tsmodule::ModuleVector<KTMergedCell> merged_;
    uint32_t rowHeight_ = 0;
    uint32_t rowCounter_ = 0;
    bool ended_ = false;
};

}  // namespace kttables

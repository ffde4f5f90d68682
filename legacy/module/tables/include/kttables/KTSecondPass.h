#pragma once

#include "kttables/KTCellText.h"
#include "kttables/KTRecords.h"

#include <cstdint>

namespace kttables {

class KTStreamReader;

// What one record of the second pass means for the rows.
struct KTRowRecord {
    enum class Kind {
        // Record 6 with its text.
        Cell,
        // Record 26: `value` is its column width.
        Column,
        // Record 28: `value` is its row height.
        Row,
        // Record 24.
        TableEnd,
        // The stream ended (or broke off) before a record 24.
        StreamEnd,
    };
    Kind kind = Kind::StreamEnd;
    uint32_t value = 0;
    KTCellRecord cell;
    KTCellText text;
};

// The next record of the second pass that matters to the rows; records that
// do not are skipped, with their trailing blocks.
[[nodiscard]] KTRowRecord readRowRecord(KTStreamReader& reader);

}  // namespace kttables

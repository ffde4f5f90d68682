/*
 * Groups the second pass's records into rows, one per call to nextRow. Cells come after their
 * row's record, so a row is handed out when the next row record or the end arrives, with the
 * height and cells gathered until then.
 */
#include "kttables/KTRowSequence.h"

#include "kttables/KTObjectReader.h"
#include "kttables/KTSecondPass.h"

#include <utility>

namespace kttables {

KTRowPlan KTRowSequence::takeRow() {
    KTRowPlan row;
    // The counter is already one past this row: 2 when the first is taken, giving index 0.
    row.index = static_cast<int32_t>(rowCounter_) - 2;
    row.height = rowHeight_;
    row.cells = std::move(cells_);
    cells_.clear();
    return row;
}

std::optional<KTRowPlan> KTRowSequence::nextRow() {
    if (ended_ || rowCounter_ > table_.rows) return std::nullopt;
    for (;;) {
        KTRowRecord record = readRowRecord(reader_);
        switch (record.kind) {
        case KTRowRecord::Kind::Cell: {
            KTCellContent cell{planCell(record.cell, table_, columnWidths_, rowHeight_),
                               layOutCellText(record.text, table_.formats)};
            if (cell.plan.merge) merged_.push_back(*cell.plan.merge);
            cells_.push_back(std::move(cell));
            break;
        }
        case KTRowRecord::Kind::Column:
            columnWidths_.push_back(record.value + table_.columnExtra);
            break;
        case KTRowRecord::Kind::Row: {
            ++rowCounter_;
            std::optional<KTRowPlan> row;
            // Taken before rowHeight_ changes, since takeRow still needs the closing row's height.
            if (rowCounter_ > 1) row = takeRow();
            rowHeight_ = record.value + table_.rowExtra;
            if (row) return row;
            break;
        }
        case KTRowRecord::Kind::TableEnd:
        case KTRowRecord::Kind::StreamEnd:
            // The end of a table that never started a row makes no row.
            ended_ = true;
            if (rowCounter_ == 0) return std::nullopt;
            // Counts as a next row would, so takeRow's index holds.
            ++rowCounter_;
            return takeRow();
        }
    }
}

}  // namespace kttables

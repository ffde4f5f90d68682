/*
 * Gathers for one cell its size, border keys, merge, vertical alignment and fill. The record is
 * copied first, then completed from the caller's widths and height and the table's definitions; a
 * failed lookup leaves its part of the plan at the default.
 */
#include "kttables/KTCellPlan.h"

namespace kttables {

KTCellPlan planCell(const KTCellRecord& record, const KTObjectReader& table,
                    const tsmodule::ModuleVector<uint32_t>& columnWidths, uint32_t rowHeight) {
    KTCellPlan plan;
    plan.record = record;
    const int32_t row = record.row();
    const int32_t column = record.column();
    // Columns count from 1; one without a collected width keeps the record's own.
    if (column >= 1 && uint32_t(column) <= columnWidths.size())
        plan.record.setWidth(columnWidths[column - 1]);
    plan.record.setHeight(rowHeight);
    plan.borders = borderStrokeKeys(table, row, column);

    if (record.rowSpan() != 0 || record.columnSpan() != 0) {
        plan.merge = KTMergedCell{column - 1, row - 1, record.rowSpan() == 0 ? 1 : record.rowSpan(),
                                  record.columnSpan() == 0 ? 1 : record.columnSpan()};
    }

    const auto format = table.cellFormats.find(record.cellFormatKey());
    // Without a format there is no colour key to follow either.
    if (format == table.cellFormats.end()) return plan;
    plan.verticalAlignmentCode = format->second.verticalAlignment();
    const auto tint = table.tints.find(format->second.colourKey());
    // A tint of 0 gives no fill.
    if (tint != table.tints.end() && tint->second.tint != 0)
        plan.fill = KTCellFill{tint->second.tint, tint->second.baseColourKey};
    return plan;
}

}  // namespace kttables

/*
 * Finds the stroke keys on a cell's four edges by turning its row and column into positions in the
 * table's two gridline lists.
 */
#include "kttables/KTCellBorders.h"

#include "kttables/KTObjectReader.h"

namespace kttables {

namespace {

// Indices count from 1; one outside the list gives no key.
std::optional<uint32_t> entry(const tsmodule::ModuleVector<uint32_t>& list, int64_t index) {
    if (index < 1 || index > static_cast<int64_t>(list.size())) return std::nullopt;
    return list[static_cast<size_t>(index - 1)];
}

}  // namespace

// Horizontal gridlines are numbered row by row, vertical ones column by column. With 3 rows and 4
// columns, cell (2, 3) has top 7, bottom 11, left 8 and right 11.
KTGridlineIndices gridlineIndices(int32_t row, int32_t column, uint32_t rows, uint32_t columns) {
    KTGridlineIndices indices;
    indices.top = (int64_t{row} - 1) * columns + column;
    indices.bottom = indices.top + columns;
    indices.left = (int64_t{column} - 1) * rows + row;
    indices.right = indices.left + rows;
    return indices;
}

KTBorderKeys borderStrokeKeys(const KTObjectReader& table, int32_t row, int32_t column) {
    // Without this check column 5 of a four-column table would take the edges of the next row's
    // first cell.
    if (row < 1 || column < 1 || uint32_t(row) > table.rows || uint32_t(column) > table.columns) return {};
    const KTGridlineIndices indices = gridlineIndices(row, column, table.rows, table.columns);
    return {entry(table.horizontalGridlines, indices.top), entry(table.horizontalGridlines, indices.bottom),
            entry(table.verticalGridlines, indices.left), entry(table.verticalGridlines, indices.right)};
}

}  // namespace kttables

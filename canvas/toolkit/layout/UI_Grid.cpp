/*
 * Holds the table of cells with one height per row and one width per column, and keeps these in
 * step when the table is resized. Cells and sizes that remain inside the new table are kept, while
 * those cut off are dropped and start afresh if the table grows again.
 */
#include "canvas_layout/UI_Grid.h"

#include <algorithm>

namespace zelui::ui {

namespace {

std::vector<CountedRef<UI_Cell>> freshCells(int count) {
    std::vector<CountedRef<UI_Cell>> cells;
    // Each place gets its own cell; filling the vector with one reference would make them share
    // it.
    for (int i = 0; i < count; ++i) cells.emplace_back(new UI_Cell);
    return cells;
}

}  // namespace

void UI_Grid::SetSize(int rows, int columns) {
    columns = std::clamp(columns, 1, kMostCells);
    // Limiting rows by the columns already chosen keeps rows times columns within kMostCells.
    rows = std::clamp(rows, 1, kMostCells / columns);
    if (rows_.empty()) {
        rowHeights_.assign(rows, kNewRowHeight);
        columnWidths_.assign(columns, kNewColumnWidth);
        for (int i = 0; i < rows; ++i) rows_.push_back(freshCells(columns));
        return;
    }
    if (rows != RowCount()) {
        // New rows first get the old number of columns, so the step below widens all rows alike:
        // from 2 by 2 to 3 by 3, the new row gets two cells and then its third.
        const int oldColumns = ColumnCount();
        rowHeights_.resize(rows, kNewRowHeight);
        rows_.resize(rows);
        for (auto& row : rows_)
            if (row.empty()) row = freshCells(oldColumns);
    }
    if (columns != ColumnCount()) {
        columnWidths_.resize(columns, kNewColumnWidth);
        for (auto& row : rows_) {
            const int old = static_cast<int>(row.size());
            row.resize(columns);
            for (int j = old; j < columns; ++j) row[j] = CountedRef<UI_Cell>(new UI_Cell);
        }
    }
}

CountedRef<UI_Cell> UI_Grid::GetCell(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return {};
    return rows_[row][column];
}

float UI_Grid::GetRowHeight(int row) const {
    return row >= 0 && row < RowCount() ? rowHeights_[row] : 0.0f;
}

float UI_Grid::GetColumnWidth(int column) const {
    return column >= 0 && column < ColumnCount() ? columnWidths_[column] : 0.0f;
}

void UI_Grid::SetRowHeight(int row, float height) {
    if (row >= 0 && row < RowCount()) rowHeights_[row] = height;
}

void UI_Grid::SetColumnWidth(int column, float width) {
    if (column >= 0 && column < ColumnCount()) columnWidths_[column] = width;
}

}  // namespace zelui::ui

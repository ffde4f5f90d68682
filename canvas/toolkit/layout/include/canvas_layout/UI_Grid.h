#pragma once

#include "canvas_core/RefCountedObject.h"
#include "canvas_layout/UI_Cell.h"

#include <vector>

namespace zelui::ui {

// Rows of cells with a height per row and a width per column.
class UI_Grid : public zelcore::utility::RefCountedObject {
public:
    static constexpr float kNewRowHeight = 32, kNewColumnWidth = 90;
    // Every place is an object of its own: a larger table asked for by a stored
    // size or a huge view is cut down to this many places.
    static constexpr int kMostCells = 10000;

    // A count of 0 is taken as 1; new rows and columns get fresh cells.
    void SetSize(int rows, int columns);
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColumnCount() const { return static_cast<int>(columnWidths_.size()); }
    // None out of range.
    CountedRef<UI_Cell> GetCell(int row, int column) const;
    // 0 out of range.
    float GetRowHeight(int row) const;
    float GetColumnWidth(int column) const;
    // Ignored out of range.
    void SetRowHeight(int row, float height);
    void SetColumnWidth(int column, float width);

    const std::vector<float>& RowHeights() const { return rowHeights_; }
    const std::vector<float>& ColumnWidths() const { return columnWidths_; }

private:
    std::vector<float> rowHeights_;
    std::vector<float> columnWidths_;
    std::vector<std::vector<CountedRef<UI_Cell>>> rows_;
};

}  // namespace zelui::ui

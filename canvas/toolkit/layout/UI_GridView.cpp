/*
 * Turns sizes into a table, passes layout on to a formatter, and converts row and column sizes to
 * and from text. Relayout first assigns children to cells by the rectangles of the last format and
 * then formats; Reformat keeps the assignment.
 */
#include "canvas_layout/UI_GridView.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace zelui::ui {

namespace {

// A count from a size; one that is no number or beyond any table stays in range
// before it becomes an integer.
int countFor(float places) {
    // Written as a negation so that a value that is no number also gives 1.
    if (!(places >= 1)) return 1;
    return static_cast<int>(std::trunc(std::min(places, float(UI_Grid::kMostCells))));
}

// The factor is 1/32, so a height of 70 gives 3.19 and thus 3 rows.
int rowsFor(float height) { return countFor(height * 0.03125f + 1); }
int columnsFor(float width) { return countFor(width / 90 + 1); }

std::u16string joinValues(const std::vector<float>& values) {
    std::wostringstream out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out << L',';
        out << values[i];
    }
    const std::wstring text = out.str();
    return std::u16string(text.begin(), text.end());
}

// Reads one value per piece into `store(index, value)` until `count` are stored;
// a piece that is no number repeats the one before.
template <typename Store>
void readValues(const std::u16string& text, int count, Store store) {
    std::wistringstream pieces(std::wstring(text.begin(), text.end()));
    std::wstring piece;
    float value = 0;
    for (int index = 0; index < count && std::getline(pieces, piece, L','); ++index) {
        // A stream for each piece keeps one failed read from spoiling the next. The separate
        // variable is needed because a failed read sets its target to 0.
        std::wistringstream in(piece);
        float read = 0;
        if (in >> read) value = read;
        store(index, value);
    }
}

}  // namespace

UI_GridView::UI_GridView(float initialWidth, float initialHeight)
    : formatter_(std::make_unique<zelui::layout::UI_SimpleLayoutFormatter>()) {
    SetName("UI_GridView");
    grid_.SetSize(rowsFor(initialHeight), columnsFor(initialWidth));
}

void UI_GridView::Relayout(zelui::drawbot::SupplierInterface* supplier) {
    for (int i = 0; i < grid_.RowCount(); ++i)
        for (int j = 0; j < grid_.ColumnCount(); ++j) grid_.GetCell(i, j)->CollectChildren(*this);
    Reformat(supplier);
}

void UI_GridView::Reformat(zelui::drawbot::SupplierInterface* supplier) { formatter_->Format(supplier, *this); }

void UI_GridView::OnResized(const RectF& bounds) {
    if (sized_) return;
    // Set before formatting, which may resize the view and lead back here.
    sized_ = true;
    grid_.SetSize(rowsFor(bounds.height), columnsFor(bounds.width));
    Reformat(GetSupplier());
}

void UI_GridView::SetTableSize(int rows, int columns) {
    // Keeps the first resize from replacing the chosen counts.
    sized_ = true;
    grid_.SetSize(rows, columns);
}

std::u16string UI_GridView::GetRowHeightsText() const { return joinValues(grid_.RowHeights()); }

std::u16string UI_GridView::GetColumnWidthsText() const { return joinValues(grid_.ColumnWidths()); }

void UI_GridView::SetRowHeightsText(const std::u16string& text) {
    // Only stores the heights; cells move at the next format.
    readValues(text, grid_.RowCount(), [this](int i, float value) { grid_.SetRowHeight(i, value); });
}

void UI_GridView::SetColumnWidthsText(const std::u16string& text) {
    readValues(text, grid_.ColumnCount(), [this](int i, float value) { grid_.SetColumnWidth(i, value); });
}

}  // namespace zelui::ui

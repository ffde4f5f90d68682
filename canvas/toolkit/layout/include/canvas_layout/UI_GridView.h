#pragma once

#include "canvas_layout/UI_Grid.h"
#include "canvas_layout/UI_LayoutFormatter.h"
#include "canvas_nodes/UI_SubView.h"

#include <memory>
#include <string>

namespace zelui::ui {

// A windowless view whose children sit in the cells of a table; rows and columns
// grow until every cell's content fits, and the view grows to hold the table.
class UI_GridView : public UI_SubView {
public:
    UI_GridView(float initialWidth, float initialHeight);

    // Every cell collects its children again, then the table is formatted.
    virtual void Relayout(zelui::drawbot::SupplierInterface* supplier);
    virtual void Reformat(zelui::drawbot::SupplierInterface* supplier);
    // The first resize sizes the table from the view's bounds; later ones change nothing.
    void OnResized(const RectF& bounds) override;

    // Sizes the table once and for all, as its first resize would.
    void SetTableSize(int rows, int columns);
    UI_Grid& Grid() { return grid_; }
    const UI_Grid& Grid() const { return grid_; }
    int HorizontalInset() const { return horizontalInset_; }
    int VerticalInset() const { return verticalInset_; }
    zelui::layout::UI_LayoutFormatter& Formatter() { return *formatter_; }

    // The values in order as a wide stream writes them, joined by ",".
    std::u16string GetRowHeightsText() const;
    std::u16string GetColumnWidthsText() const;
    // Stores the pieces of a ","-joined list from the first row (column) on.
    void SetRowHeightsText(const std::u16string& text);
    void SetColumnWidthsText(const std::u16string& text);

private:
    bool sized_ = false;
    int horizontalInset_ = 4;
    int verticalInset_ = 4;
    std::unique_ptr<zelui::layout::UI_LayoutFormatter> formatter_;
    UI_Grid grid_;
};

}  // namespace zelui::ui

#pragma once

#include "canvas_drawbot/SupplierInterface.h"
#include "canvas_nodes/RectT.h"

namespace zelui::ui {
class UI_GridView;
}

namespace zelui::layout {

using SupplierInterface = zelui::drawbot::SupplierInterface;

// Sizes a grid view's table from its cells' content and grows the view to hold it.
class UI_LayoutFormatter {
public:
    virtual ~UI_LayoutFormatter() = default;
    // Grows the view when a cell with children lies outside it.
    virtual void Format(SupplierInterface* supplier, zelui::ui::UI_GridView& view);
    // Sizes the view to the rectangle plus its insets, then formats the grid views around it.
    virtual void GrowView(SupplierInterface* supplier, const zelcore::geom::RectF& extent,
                          zelui::ui::UI_GridView& view);
    // Widens columns and heightens rows until every cell's content fits.
    virtual void FitCellSizes(SupplierInterface* supplier, zelui::ui::UI_GridView& view);

protected:
    bool busy_ = false;
};

// Lays the cells out from the view's inset corner, then grows the view.
class UI_SimpleLayoutFormatter : public UI_LayoutFormatter {
public:
    void Format(SupplierInterface* supplier, zelui::ui::UI_GridView& view) override;
};

}  // namespace zelui::layout

/*
 * Fits rows and columns to their content, places the cells, and enlarges the view if occupied
 * cells reach beyond it. The simple formatter measures, places, and then calls the base Format,
 * which depends on those new rectangles. Growth then passes upwards, formatting each enclosing
 * grid from the nearest outwards. Rows, columns and views only grow here.
 */
#include "canvas_layout/UI_LayoutFormatter.h"

#include "MeasuringDrawbot.h"
#include "NoChildLayout.h"
#include "canvas_layout/UI_GridView.h"

#include <algorithm>
#include <vector>

namespace zelui::layout {

using zelcore::geom::RectF;
using zelui::ui::UI_GridView;

void UI_LayoutFormatter::Format(SupplierInterface* supplier, UI_GridView& view) {
    // Growing the view can call back into this formatter; the flag ends that recursion.
    if (busy_) return;
    RectF extent = view.GetBounds(false);
    const RectF own = extent;
    const zelui::ui::UI_Grid& grid = view.Grid();
    for (int i = 0; i < grid.RowCount(); ++i) {
        for (int j = 0; j < grid.ColumnCount(); ++j) {
            const auto cell = grid.GetCell(i, j);
            if (!cell->children.empty()) RectF::Union(cell->rect, extent);
        }
    }
    if (extent.width <= own.width && extent.height <= own.height) return;
    busy_ = true;
    try {
        GrowView(supplier, extent, view);
    } catch (...) {
        // Left set, the flag would make every later format return at once.
        busy_ = false;
        throw;
    }
    busy_ = false;
}

void UI_LayoutFormatter::GrowView(SupplierInterface*, const RectF& extent, UI_GridView& view) {
    // Holds the view while its bounds change and its parents are formatted.
    zelui::ui::CountedRef<zelui::ui::UI_Node> held(&view);
    RectF bounds = view.GetBounds(true);
    bounds.width = extent.width + 2.0f * view.HorizontalInset();
    bounds.height = extent.height + 2.0f * view.VerticalInset();
    {
        NoChildLayout scope(view);
        view.SetBounds(bounds);
    }
    for (zelui::ui::UI_Node* node = view.GetParentNode(); node; node = node->GetParentNode()) {
        if (auto* outer = dynamic_cast<UI_GridView*>(node)) outer->Formatter().Format(outer->GetSupplier(), *outer);
    }
}

void UI_LayoutFormatter::FitCellSizes(SupplierInterface* supplier, UI_GridView& view) {
    MeasuringDrawbot drawbot(supplier);
    // Without a drawbot the sizes stay as they are, and the cells are still placed.
    if (!drawbot) return;
    zelui::ui::UI_Grid& grid = view.Grid();
    for (int i = 0; i < grid.RowCount(); ++i) {
        float height = grid.GetRowHeight(i);
        for (int j = 0; j < grid.ColumnCount(); ++j) {
            const auto [width, cellHeight] = grid.GetCell(i, j)->MeasureContent(*drawbot);
            height = std::max(height, cellHeight);
            // The extra 4 is added only on growth: content of 126 widens 90 to 130, and the next
            // format finds 126 below 130 and adds nothing.
            if (width > grid.GetColumnWidth(j)) grid.SetColumnWidth(j, width + 4);
        }
        if (height != grid.GetRowHeight(i)) grid.SetRowHeight(i, height + 4);
    }
    // Measures once more by column, since the first pass has resized children.
    for (int j = 0; j < grid.ColumnCount(); ++j) {
        float width = grid.GetColumnWidth(j);
        for (int i = 0; i < grid.RowCount(); ++i)
            width = std::max(width, grid.GetCell(i, j)->MeasureContent(*drawbot).first);
        if (width != grid.GetColumnWidth(j)) grid.SetColumnWidth(j, width + 4);
    }
}

void UI_SimpleLayoutFormatter::Format(SupplierInterface* supplier, UI_GridView& view) {
    if (busy_) return;
    RectF area = view.GetBounds(false);
    area.Inset(static_cast<float>(view.HorizontalInset()), static_cast<float>(view.VerticalInset()));
    FitCellSizes(supplier, view);
    zelui::ui::UI_Grid& grid = view.Grid();
    float y = area.y;
    for (int i = 0; i < grid.RowCount(); ++i) {
        float x = area.x;
        for (int j = 0; j < grid.ColumnCount(); ++j) {
            const auto cell = grid.GetCell(i, j);
            cell->rect = RectF{x, y, grid.GetColumnWidth(j), grid.GetRowHeight(i)};
            cell->PlaceChildren();
            RectF overlap = cell->rect;
            overlap.Intersect(area);
            cell->visible = !overlap.IsEmpty();
            x += grid.GetColumnWidth(j);
        }
        y += grid.GetRowHeight(i);
    }
    // Names the base class explicitly, as a virtual call would come back to this method.
    UI_LayoutFormatter::Format(supplier, view);
}

}  // namespace zelui::layout

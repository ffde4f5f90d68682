/*
 * Assigns a grid view's children to one cell, puts them back at their offsets when the cell moves,
 * and measures the room they need. Entry i of offsets belongs to entry i of children, and the
 * rectangle must come from an earlier format before children are collected.
 */
#include "canvas_layout/UI_Cell.h"

#include "canvas_layout/UI_GridView.h"

#include <algorithm>

namespace zelui::ui {

void UI_Cell::CollectChildren(UI_GridView& view) {
    children.clear();
    offsets.clear();
    for (const CountedRef<UI_Node>& child : view.Children()) {
        const RectF bounds = child->GetBounds(true);
        // The right and bottom edges are excluded, so a corner on the border of two cells belongs
        // to the later one.
        if (bounds.x < rect.x || bounds.x >= rect.x + rect.width) continue;
        if (bounds.y < rect.y || bounds.y >= rect.y + rect.height) continue;
        children.push_back(child);
        offsets.emplace_back(bounds.x - rect.x, bounds.y - rect.y);
    }
}

void UI_Cell::PlaceChildren() {
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectF bounds = children[i]->GetBounds(true);
        bounds.x = rect.x + offsets[i].first;
        bounds.y = rect.y + offsets[i].second;
        children[i]->SetBounds(bounds);
    }
}

std::pair<float, float> UI_Cell::MeasureContent(Drawbot& drawbot) {
    float width = 0, height = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        UI_Node& child = *children[i];
        RectF bounds = child.GetBounds(true);
        const auto [idealWidth, idealHeight] = child.CalcIdealSize(drawbot);
        // If either side is too small, both ideal sides are taken: 40 by 20 with an ideal of 120
        // by 10 becomes 120 by 10.
        if (idealWidth > bounds.width || idealHeight > bounds.height) {
            bounds.width = idealWidth;
            bounds.height = idealHeight;
            child.SetBounds(bounds);
        }
        width = std::max(width, offsets[i].first + bounds.width);
        height = std::max(height, offsets[i].second + bounds.height);
    }
    return {width, height};
}

}  // namespace zelui::ui

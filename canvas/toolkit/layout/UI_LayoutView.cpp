/*
 * Lines a view's children up along one axis, letting each grow to its ideal size, and then grows
 * the view to match. Relayout works through the children by position; nested layout views size
 * themselves first, so the outer pass measures their final bounds. One running total moves later
 * children on by what earlier ones gained, and the same total decides whether and how far the view
 * itself grows.
 */
#include "canvas_layout/UI_LayoutView.h"

#include "MeasuringDrawbot.h"
#include "NoChildLayout.h"
#include "canvas_binding/CanvasErrors.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zelui::ui {

using tolvo::tamsel_canvas::canvas_require;
using zelui::layout::MeasuringDrawbot;
using zelui::layout::NoChildLayout;

namespace {

// Lays out every layout view below the node: each lays out its own subtree.
void relayoutBelow(UI_Node& node, zelui::drawbot::SupplierInterface* supplier) {
    for (const CountedRef<UI_Node>& child : UI_Container::ChildList(node.Children())) {
        if (auto* layout = dynamic_cast<UI_LayoutView*>(child.get()))
            layout->Relayout(supplier);
        else
            relayoutBelow(*child, supplier);
    }
}

// Along the line, x or y adds up what the children gained; across it, the other holds the largest
// gain.
struct Growth {
    float x = 0, y = 0;
    float largestWidth = 0, largestHeight = 0;
    float extentX = 0, extentY = 0;
};

}  // namespace

void UI_LayoutView::Relayout(zelui::drawbot::SupplierInterface* supplier) {
    if (!layoutEnabled) return;
    canvas_require(supplier != nullptr);
    CountedRef<UI_Node> self(this);
    NoChildLayout scope(*this);
    const bool vertical = layoutMode == kVertical;

    // Sorting a copy leaves the tree's child order alone, and the stable sort keeps that order
    // where positions are equal.
    std::vector<CountedRef<UI_Node>> order(Children().begin(), Children().end());
    std::stable_sort(order.begin(), order.end(), [vertical](const CountedRef<UI_Node>& a, const CountedRef<UI_Node>& b) {
        canvas_require(a->GetParentContainer() == b->GetParentContainer());
        const RectF ra = a->GetBounds(true), rb = b->GetBounds(true);
        return vertical ? ra.y < rb.y : ra.x < rb.x;
    });

    MeasuringDrawbot drawbot(supplier);
    Growth growth;
    for (const CountedRef<UI_Node>& child : order) {
        RectF b = child->GetBounds(true);
        // Taken before a nested view's Relayout changes its bounds, so that its growth counts too.
        const float w0 = b.width, h0 = b.height;
        if (auto* layout = dynamic_cast<UI_LayoutView*>(child.get())) {
            layout->Relayout(supplier);
            b = child->GetBounds(true);
        } else {
            relayoutBelow(*child, supplier);
            if (drawbot) {
                const auto [idealWidth, idealHeight] = child->CalcIdealSize(*drawbot);
                if (idealWidth > b.width) b.width = std::ceil(idealWidth);
                if (idealHeight > b.height) b.height = std::ceil(idealHeight);
            }
        }
        growth.largestWidth = std::max(growth.largestWidth, b.width);
        growth.largestHeight = std::max(growth.largestHeight, b.height);
        if (vertical)
            b.y += growth.y;
        else
            b.x += growth.x;
        b.x = std::floor(b.x);
        b.y = std::floor(b.y);
        // In a row, a child widened from 50 to 70 moves the next from x 60 to 80, so the gap of 10
        // stays. Growth is taken before sizes are rounded up, so a width of 20.5 that did not grow
        // moves nothing.
        if (vertical) {
            growth.x = std::max(growth.x, b.width - w0);
            growth.y += b.height - h0;
        } else {
            growth.x += b.width - w0;
            growth.y = std::max(growth.y, b.height - h0);
        }
        b.width = std::ceil(b.width);
        b.height = std::ceil(b.height);
        {
            NoChildLayout childScope(*child);
            child->SetBounds(b);
        }
        growth.extentX = std::max(growth.extentX, b.x + b.width);
        growth.extentY = std::max(growth.extentY, b.y + b.height);
    }

    if (scaleChildren) {
        for (const CountedRef<UI_Node>& child : order) {
            RectF b = child->GetBounds(true);
            if (vertical)
                b.width = growth.largestWidth;
            else
                b.height = growth.largestHeight;
            child->SetBounds(b);
        }
    }

    // Without growth the view keeps its bounds, even when maintainMargins is off.
    if (growth.x == 0 && growth.y == 0) return;
    RectF bounds = GetBounds(true);
    // Either the gain is added to the old size, which keeps the space around the children, or the
    // view ends at the furthest child edge.
    if (maintainMargins) {
        bounds.width = std::ceil(bounds.width + growth.x);
        bounds.height = std::ceil(bounds.height + growth.y);
    } else {
        bounds.width = std::ceil(growth.extentX);
        bounds.height = std::ceil(growth.extentY);
    }
    SetBounds(bounds);
}

}  // namespace zelui::ui

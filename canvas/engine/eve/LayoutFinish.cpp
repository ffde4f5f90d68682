/*
 * Turns solved places into final ones in two walks over the views. The first goes from the leaves
 * up and raises container overhangs to cover the children's drawing; the second goes from the
 * roots down, writes guides as distances from the start edge and adds container origins to child
 * positions. The order matters, since the overhang sums need positions that are still relative to
 * the container.
 */
#include "LayoutSteps.h"
#include "SolverView.h"

#include <algorithm>

namespace tolvo {
inline namespace version_1 {

namespace {

long raised(long overhang, WideLength need) { return clampLength(std::max<WideLength>(overhang, need)); }

// How far the children's drawing reaches beyond the container's box.
void takeOverhangs(view_proxy_t& view, ViewIterator at, int o) {
    place_data_t::slice_t& place = view.place.slice[o];
    const ViewIterator first = isContainer(view) ? firstVisibleChild(at) : ViewIterator();
    // A leaf, or a container without visible children, has just the overhang from its own extents.
    if (first.empty()) {
        place.overhang = view.geometry.extents.slice[o].overhang;
        return;
    }
    const WideLength length = place.length;
    if (isStacking(view, o)) {
        const place_data_t::slice_t& head = first->place.slice[o];
        const place_data_t::slice_t& tail = lastVisibleChild(at)->place.slice[o];
        // In a stack the first and last child decide: a head at position 2 that overhangs by 5
        // reaches 3 beyond the start.
        place.overhang.first = raised(place.overhang.first, WideLength{head.overhang.first} - head.position);
        place.overhang.second = raised(place.overhang.second, WideLength{tail.position} + tail.length +
                                                                  tail.overhang.second - length);
        return;
    }
    const long_pair_t& border = view.geometry.extents.slice[o].border;
    WideLength low = border.first, high = border.second;
    // A child at 90 with length 10 and overhang 5 in a box of 100 makes high -5, hence an overhang
    // of at least 5.
    forEachChild(at, [&](view_proxy_t& child) {
        const place_data_t::slice_t& c = child.place.slice[o];
        low = std::min(low, WideLength{c.position} - c.overhang.first);
        high = std::min(high, length - c.overhang.second - c.position - c.length);
    });
    place.overhang.first = raised(place.overhang.first, -low);
    place.overhang.second = raised(place.overhang.second, -high);
}

// A view's guides as the placeable sees them: from its start edge.
void takeFinalGuides(view_proxy_t& view, int o) {
    place_data_t::slice_t& place = view.place.slice[o];
    const view_proxy_t::guide_set_t& guides = view.guide_sets[o];
    if (isForwardOrFill(view, o)) {
        place.guides.assign(guides.forward.begin(), guides.forward.end());
        return;
    }
    if (alignmentOf(view, o) != AlignmentKind::Reverse) return;
    // This undoes the mirroring of takeLeafGuides, but against the final length: {30, 80} in a
    // length of 120 gives {40, 90}.
    place.guides.clear();
    for (auto r = guides.reverse.rbegin(); r != guides.reverse.rend(); ++r)
        place.guides.push_back(clampLength(WideLength{place.length} - *r));
}

}  // namespace

void finishOrientation(forest<view_proxy_t>& views, int o, bool absolute) {
    postOrder(views, [o](view_proxy_t& view, ViewIterator at) { takeOverhangs(view, at, o); });
    preOrder(views, [o, absolute](view_proxy_t& view, ViewIterator at) {
        takeFinalGuides(view, o);
        // Children of a creating container stay relative to it unless absolute positions are
        // wanted.
        if (!isContainer(view) || (!absolute && view.geometry.creating)) return;
        // The parent was visited first, so this position is already final: origin 50 and child 10
        // give 60.
        const WideLength origin = view.place.slice[o].position;
        forEachChild(at, [&](view_proxy_t& child) {
            child.place.slice[o].position = clampLength(origin + child.place.slice[o].position);
        });
    });
}

}  // namespace version_1
}  // namespace tolvo

/*
 * Runs the layout of a forest of views: measure, solve the horizontal orientation, measure
 * heights, solve the vertical one, then hand each view its place. Width has to be finished first
 * because two-pass views derive their height from it. Measuring goes from children to parents and
 * placing from parents to children. Views hold plain pointers to their placeables, which must stay
 * valid for every evaluation.
 */
#include "canvas_eve/EveT.h"

#include "LayoutSteps.h"
#include "VisibleWalk.h"
#include "canvas_values/PolyPlaceable.h"

namespace tolvo {
inline namespace version_1 {

namespace {

// A view's place in orientation o starts from what it measured.
void startFromExtents(view_proxy_t& view, int o) {
    const extents_t::slice_t& extents = view.geometry.extents.slice[o];
    place_data_t::slice_t& place = view.place.slice[o];
    place.length = extents.length;
    place.overhang = extents.overhang;
    // Replaced, not appended to, so guides from an earlier layout do not pile up.
    place.guides.assign(extents.guides.begin(), extents.guides.end());
    view.measured_length[o] = extents.length;
}

// The horizontal place then starts from these extents in the layout.
void measureAll(forest<view_proxy_t>& views) {
    postOrder(views, [](view_proxy_t& view, ViewIterator) {
        if (view.placeable) view.placeable->measure(view.geometry.extents);
    });
}

// Views whose height depends on their width measure it once the width is known.
void measureVertically(forest<view_proxy_t>& views) {
    postOrder(views, [](view_proxy_t& view, ViewIterator) {
        poly_placeable_twopass_interface* twopass = view.placeable ? view.placeable->twopass() : nullptr;
        if (twopass) {
            // The view measures into a copy and only the vertical slice is taken back, so it
            // cannot disturb the horizontal extents already solved.
            extents_t copy = view.geometry.extents;
            twopass->measure_vertical(copy, view.place);
            view.geometry.extents.vertical() = std::move(copy.vertical());
        }
        // Done for views without a second pass too, whose height comes from the first measurement.
        startFromExtents(view, kVertical);
    });
}

void placeAll(forest<view_proxy_t>& views) {
    preOrder(views, [](view_proxy_t& view, ViewIterator) {
        if (view.placeable) view.placeable->place(view.place);
    });
}

}  // namespace

eve_t::eve_t() : object_(new implementation_t()) {}
eve_t::~eve_t() = default;

eve_t::iterator eve_t::add_placeable(iterator parent, const layout_attributes_t& initial, bool isContainer,
                                     poly<placeable>* placeable) {
    view_proxy_t view;
    view.placeable = placeable;
    view.geometry = initial;
    // Overrides whatever placement the attributes carried, so a view that is no container is
    // always a leaf.
    if (!isContainer) view.geometry.placement = PlacementKind::Leaf;
    return object_->views().insert_last_child(parent, std::move(view));
}

std::pair<long, long> eve_t::evaluate(evaluate_options_t options, long width, long height) {
    return object_->evaluate(options, width, height);
}

// Only this entry measures the views in full; layout alone reuses the stored extents, which is
// enough when just the size changes.
std::pair<long, long> eve_t::implementation_t::evaluate(evaluate_options_t options, long width, long height) {
    if (forest_.empty()) return {0, 0};
    measureAll(forest_);
    return layout(options, width, height);
}

std::pair<long, long> eve_t::implementation_t::layout(evaluate_options_t options, long width, long height) {
    guideIterations_ = {0, 0};
    if (forest_.empty()) return {0, 0};
    const bool absolute = options == evaluate_absolute;
    // Each layout starts from the last measurement, so that a smaller window
    // lays out smaller again.
    postOrder(forest_, [](view_proxy_t& view, ViewIterator) { startFromExtents(view, kHorizontal); });
    solveOrientation(kHorizontal, width, absolute);
    measureVertically(forest_);
    solveOrientation(kVertical, height, absolute);
    placeAll(forest_);
    // The answer is the size of the first top-level view.
    const place_data_t& root = forest_.first_top_level()->place;
    return {root.horizontal().length, root.vertical().length};
}

// The order is fixed: solveGuides works after the lists are prepared, and placeChildren reads the
// guides it leaves. A length of 0 keeps the measured one.
void eve_t::implementation_t::solveOrientation(int o, long length, bool absolute) {
    prepareGuideLists(forest_, o);
    guideIterations_[o] = solveGuides(forest_, o);
    placeChildren(forest_, o, length);
    finishOrientation(forest_, o, absolute);
}

}  // namespace version_1
}  // namespace tolvo

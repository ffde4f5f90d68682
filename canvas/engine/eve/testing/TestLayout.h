#pragma once

#include "canvas_eve/ContainerAttributes.h"
#include "canvas_eve/EveT.h"
#include "canvas_values/PolyPlaceable.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <ostream>
#include <utility>

namespace tolvo {
inline namespace version_1 {

// Place data as a failing test prints it: length@position per orientation.
inline void PrintTo(const place_data_t& place, std::ostream* out) {
    for (const auto& slice : place.slice) {
        *out << slice.length << "@" << slice.position << " (" << slice.overhang.first << ","
             << slice.overhang.second << ") [";
        for (long g : slice.guides) *out << " " << g;
        *out << " ] ";
    }
}

}  // namespace version_1
}  // namespace tolvo

namespace tolvo::testing {

// A placeable that reports fixed extents and keeps what it was told.
struct FixedPlaceable {
    extents_t extents;
    place_data_t placed;
    int measures = 0;
    int places = 0;

    void measure(extents_t& result) {
        result = extents;
        ++measures;
    }
    void place(const place_data_t& place) {
        placed = place;
        ++places;
    }
};

// Alignments of one view, horizontal then vertical.
inline layout_attributes_t aligned(AlignmentKind horizontal, AlignmentKind vertical = AlignmentKind::Default,
                                   layout_attributes_t base = {}) {
    base.slice[kHorizontal].alignment = horizontal;
    base.slice[kVertical].alignment = vertical;
    return base;
}

// An engine with the placeables it holds; each view's placeable lives as long
// as the layout.
class TestLayout {
public:
    using iterator = eve_t::iterator;

    // A leaf of fixed size; guides are the horizontal (label) guides.
    iterator leaf(iterator parent, long width, long height, layout_attributes_t attributes = {},
                  std::initializer_list<long> labelGuides = {}) {
        FixedPlaceable& object = objects_.emplace_back();
        object.extents.horizontal().length = width;
        object.extents.vertical().length = height;
        object.extents.horizontal().guides = labelGuides;
        return add(parent, attributes, false, object);
    }

    // A container measuring nothing of its own.
    iterator container(iterator parent, layout_attributes_t attributes) {
        return add(parent, attributes, true, objects_.emplace_back());
    }
    iterator row(iterator parent) { return container(parent, rowAttributes()); }
    iterator column(iterator parent) { return container(parent, columnAttributes()); }

    iterator add(iterator parent, const layout_attributes_t& attributes, bool isContainer,
                 FixedPlaceable& object) {
        poly<placeable>& holder = holders_.emplace_back(&object);
        return eve.add_placeable(parent, attributes, isContainer, &holder);
    }

    static FixedPlaceable& object(iterator view) { return *view->placeable->cast<FixedPlaceable*>(); }
    // What the view's placeable was last told in orientation o.
    static const place_data_t::slice_t& placed(iterator view, int o) { return object(view).placed.slice[o]; }

    std::pair<long, long> evaluate(long width = 0, long height = 0,
                                   eve_t::evaluate_options_t options = eve_t::evaluate_relative) {
        return eve.evaluate(options, width, height);
    }
    std::pair<long, long> layout(long width, long height,
                                 eve_t::evaluate_options_t options = eve_t::evaluate_relative) {
        return eve.implementation().layout(options, width, height);
    }

    std::deque<FixedPlaceable>& objects() { return objects_; }

    eve_t eve;

private:
    std::deque<FixedPlaceable> objects_;
    std::deque<poly<placeable>> holders_;
};

}  // namespace tolvo::testing

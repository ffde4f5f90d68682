#pragma once

#include "LayoutArithmetic.h"
#include "VisibleWalk.h"

namespace tolvo {
inline namespace version_1 {

// One view seen in the orientation being solved.
inline AlignmentKind alignmentOf(const view_proxy_t& v, int o) noexcept {
    return v.geometry.slice[o].alignment;
}
inline bool isForwardOrFill(const view_proxy_t& v, int o) noexcept {
    const AlignmentKind a = alignmentOf(v, o);
    return a == AlignmentKind::Forward || a == AlignmentKind::Fill;
}
inline bool isReverseOrFill(const view_proxy_t& v, int o) noexcept {
    const AlignmentKind a = alignmentOf(v, o);
    return a == AlignmentKind::Reverse || a == AlignmentKind::Fill;
}
inline bool isSharer(const view_proxy_t& v, int o) noexcept {
    const AlignmentKind a = alignmentOf(v, o);
    return a == AlignmentKind::Center || a == AlignmentKind::Proportional || a == AlignmentKind::Fill;
}
inline bool suppressed(const view_proxy_t& v, int o) noexcept { return v.geometry.slice[o].suppress; }

// A row stacks horizontally, a column vertically; everything else is a cross
// direction, an overlay in both orientations.
inline bool isStacking(const view_proxy_t& v, int o) noexcept {
    return (v.geometry.placement == PlacementKind::Row && o == kHorizontal) ||
           (v.geometry.placement == PlacementKind::Column && o == kVertical);
}

inline WideLength leadSpace(const view_proxy_t& v, int o) noexcept {
    return WideLength{v.geometry.extents.slice[o].border.first} + v.geometry.slice[o].margin.first;
}
inline WideLength trailSpace(const view_proxy_t& v, int o) noexcept {
    return WideLength{v.geometry.extents.slice[o].border.second} + v.geometry.slice[o].margin.second;
}
inline WideLength contentStart(const view_proxy_t& v, int o) noexcept { return leadSpace(v, o); }
inline WideLength contentEnd(const view_proxy_t& v, int o) noexcept {
    return WideLength{v.place.slice[o].length} - trailSpace(v, o);
}

// The guide list slot k of a container, or nothing when a list that changed
// size under the solver has no such slot.
inline long* slot(guide_list_t& list, std::size_t k) noexcept { return k < list.size() ? &list[k] : nullptr; }

// Raises a container guide to at least value.
inline void raiseGuide(guide_list_t& list, std::size_t k, WideLength value) noexcept {
    if (long* g = slot(list, k)) *g = clampLength(std::max<WideLength>(*g, value));
}

// A walk's visitor that hands each container to stacking or cross by its
// direction in o, and passes leaves by.
template <typename Stacking, typename Cross>
auto byDirection(int o, Stacking stacking, Cross cross) {
    return [=](view_proxy_t& view, ViewIterator at) {
        if (!isContainer(view)) return;
        if (isStacking(view, o))
            stacking(view, at, o);
        else
            cross(view, at, o);
    };
}

}  // namespace version_1
}  // namespace tolvo

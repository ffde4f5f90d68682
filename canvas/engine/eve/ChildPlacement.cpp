/*
 * Gives the views their final position and length in one orientation, going from the root down
 * because a container's own length must be set before its children are placed in it. In a
 * container's stacking direction the trailing reverse children are set from the end and the others
 * from the start, sharing out surplus length. In the cross direction each child is placed on its
 * own between the container's edges. The guide lists are read here, so they have to be solved for
 * the orientation first.
 */
#include "CrossEdges.h"
#include "LayoutSteps.h"
#include "canvas_eve/EveErrors.h"

#include <cmath>
#include <stdexcept>

namespace tolvo {
inline namespace version_1 {

namespace {

// The place of a proportional child inside its share: the same relative place
// as its start within the content. A zero denominator places it at pos.
WideLength proportionalOffset(WideLength pos, WideLength contentStart, WideLength contentLength,
                              WideLength length, WideLength share) {
    // With a content of 100 from 10, a length of 20 and a share of 30, the denominator is 50; a
    // pos of 35 is then halfway and gives an offset of 15.
    const WideLength denominator = contentLength - length - share;
    if (denominator == 0) return 0;
    const double offset =
        std::floor(static_cast<double>(pos - contentStart) / static_cast<double>(denominator) * share + 0.5);
    if (!std::isfinite(offset)) return 0;
    // Converting a double that the integer type cannot hold is undefined, so the value is bounded
    // before the cast.
    return clampLength(static_cast<WideLength>(std::fmax(std::fmin(offset, 4e18), -4e18)));
}

// The children from the last backwards while they are aligned reverse, placed
// from the content end; answers the first child of that run (an empty
// position when the run is empty).
ViewIterator placeTrailingRun(view_proxy_t& container, ViewIterator at, int o) {
    const guide_list_t& own = container.guide_sets[o].reverse;
    WideLength end = contentEnd(container, o);
    std::size_t k = 0;
    // Here end is where the current child stops. Without guides, a content end of 200 and two
    // children of length 70 with 10 before each give positions 130 and 50.
    ViewIterator i = lastVisibleChild(at);
    for (; !i.empty() && alignmentOf(*i, o) == AlignmentKind::Reverse; i = priorVisible(i)) {
        view_proxy_t& child = *i;
        place_data_t::slice_t& place = child.place.slice[o];
        place.length = child.measured_length[o];
        const guide_list_t& guides = child.guide_sets[o].reverse;
        // A container child does not move to a guide, but its guides still advance k, so that
        // later children find their own entries in the list.
        if (!suppressed(child, o) && !guides.empty()) {
            // The container's reverse guides are distances from its own end, so
            // the child's end follows from the container's length, as across.
            if (!isContainer(child) && k < own.size())
                end = WideLength{container.place.slice[o].length} - (WideLength{own[k]} - guides[0]);
            k += guides.size();
        }
        place.position = clampLength(end - place.length);
        end -= WideLength{child.space_before} + place.length;
    }
    // When the walk stopped at a child of another alignment, the run begins right after it; if
    // that was the last child, the result is empty and placeStacking goes through to the end.
    return i.empty() ? firstVisibleChild(at) : nextVisible(i);
}

void placeStacking(view_proxy_t& container, ViewIterator at, int o) {
    const guide_list_t& own = container.guide_sets[o].forward;
    // What the container received beyond its container_length; it is negative when the container
    // received less.
    WideLength surplus = WideLength{container.place.slice[o].length} - container.container_length[o];
    WideLength sharers = 0;
    forEachChild(at, [&](view_proxy_t& child) { sharers += isSharer(child, o) ? 1 : 0; });
    const WideLength start = contentStart(container, o);
    const WideLength contentLength = contentEnd(container, o) - start;

    const ViewIterator run = placeTrailingRun(container, at, o);
    WideLength pos = start;
    std::size_t k = 0;
    for (ViewIterator i = firstVisibleChild(at); !i.empty() && i != run; i = nextVisible(i)) {
        view_proxy_t& child = *i;
        place_data_t::slice_t& place = child.place.slice[o];
        pos += child.space_before;
        WideLength length = child.measured_length[o];
        WideLength share = 0;
        if (isSharer(child, o)) {
            // Dividing what is left by the sharers left loses nothing to rounding: 10 among three
            // gives 3, 3 and 4.
            share = surplus / sharers;
            --sharers;
            surplus -= share;
        }
        switch (alignmentOf(child, o)) {
        case AlignmentKind::Forward:
        case AlignmentKind::Fill: {
            const guide_list_t& guides = child.guide_sets[o].forward;
            if (!suppressed(child, o) && !guides.empty()) {
                // The guide replaces the running position: a container guide at 80 and a child
                // guide at 5 put the child at 75.
                if (!isContainer(child) && k < own.size()) pos = WideLength{own[k]} - guides[0];
                k += guides.size();
            }
            if (alignmentOf(child, o) == AlignmentKind::Fill) length += share;
            place.position = clampLength(pos);
            break;
        }
        case AlignmentKind::Center:
            // The child keeps its length, so the share is added to pos separately. From pos 40
            // with share 10 and length 20 it sits at 45, and the next child starts from 70.
            place.position = clampLength(pos + share / 2);
            pos += share;
            break;
        case AlignmentKind::Proportional:
            place.position = clampLength(pos + proportionalOffset(pos, start, contentLength, length, share));
            pos += share;
            break;
        // The trailing run took the reverse children at the end, so one met here has a child of
        // another alignment after it.
        case AlignmentKind::Reverse:
            // A reverse child belongs to the trailing run.
            throw std::logic_error(error_text::kRightAlignBeforeOther);
        default:
            break;
        }
        place.length = clampLength(length);
        pos += place.length;
    }
}

void placeCross(view_proxy_t& container, ViewIterator at, int o) {
    const view_proxy_t::guide_set_t& own = container.guide_sets[o];
    const WideLength containerLength = container.place.slice[o].length;
    const WideLength lead = contentStart(container, o);
    const WideLength end = contentEnd(container, o);
    forEachChild(at, [&](view_proxy_t& child) {
        place_data_t::slice_t& place = child.place.slice[o];
        const view_proxy_t::guide_set_t& guides = child.guide_sets[o];
        const WideLength length = child.measured_length[o];
        place.length = child.measured_length[o];
        CrossEdges edges{lead, end};
        // Indent moves only the edge the child is aligned to; centered and proportional children
        // ignore it.
        if (isForwardOrFill(child, o))
            edges.start += child.geometry.indent;
        else if (alignmentOf(child, o) == AlignmentKind::Reverse)
            edges.end -= child.geometry.indent;
        const bool lined = !isContainer(child) && !suppressed(child, o);
        switch (alignmentOf(child, o)) {
        case AlignmentKind::Forward:
        case AlignmentKind::Fill:
            // Only the first guide counts across, and it replaces the start together with the
            // indent. A fill child still ends at the same edge, so its length changes instead.
            if (lined && !guides.forward.empty() && !own.forward.empty())
                edges.start = WideLength{own.forward[0]} - guides.forward[0];
            if (alignmentOf(child, o) == AlignmentKind::Fill)
                place.length = clampLength(edges.end - edges.start);
            place.position = clampLength(edges.start);
            break;
        case AlignmentKind::Reverse:
            // Reverse guides are distances from the end: with a container of 200, a container
            // guide of 30 and a child guide of 5, the child ends at 175.
            if (lined && !guides.reverse.empty() && !own.reverse.empty())
                edges.end = containerLength - (WideLength{own.reverse[0]} - guides.reverse[0]);
            place.position = clampLength(edges.end - length);
            break;
        case AlignmentKind::Center:
        case AlignmentKind::Proportional:
            // With edges 10 and 110 and a length of 40 this gives 40, leaving 30 on either side.
            place.position = clampLength((edges.end - length + edges.start) / 2);
            break;
        default:
            break;
        }
    });
}

}  // namespace

void placeChildren(forest<view_proxy_t>& views, int o, long given_length) {
    if (views.empty()) return;
    view_proxy_t& root = *views.first_top_level();
    // A given length of 0 means that the root keeps its measured length.
    root.place.slice[o].length = given_length != 0 ? given_length : root.measured_length[o];
    preOrder(views, byDirection(o, placeStacking, placeCross));
}

}  // namespace version_1
}  // namespace tolvo

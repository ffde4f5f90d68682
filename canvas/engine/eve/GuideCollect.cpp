/*
 * Measures containers from the leaves up: a container gathers its children's guides into its own
 * lists, and its length follows from where those guides put the children. In the stacking
 * direction the guides of successive children take successive slots, while in the cross direction
 * children share the slots from 0. A leaf is shifted until its first guide meets its slot; a child
 * container is not shifted, because it takes up the difference inside itself once distributeGuides
 * has changed its guides. The lists are not cleared between calls, so one round of solveGuides
 * builds on the last.
 */
#include "CrossEdges.h"
#include "GuidePasses.h"

#include <algorithm>

namespace tolvo {
inline namespace version_1 {

namespace {

// container_length is replaced but measured_length only grows: a total of 80 over a measured 100
// leaves 80 and 100.
void finishLength(view_proxy_t& container, int o, WideLength total) {
    container.container_length[o] = clampLength(total);
    container.measured_length[o] = std::max(container.measured_length[o], clampLength(total));
}

// Spreads a balanced container's forward guides at its widest gap.
void balance(guide_list_t& guides) {
    // The first guide stays put: {10, 30, 70} has a widest gap of 40 and becomes {10, 50, 90}.
    if (guides.size() <= 2) return;
    WideLength gap = WideLength{guides[1]} - guides[0];
    for (std::size_t i = 2; i < guides.size(); ++i)
        gap = std::max<WideLength>(gap, WideLength{guides[i]} - guides[i - 1]);
    for (std::size_t i = 1; i < guides.size(); ++i)
        guides[i] = clampLength(guides[0] + static_cast<WideLength>(i) * gap);
}

// Reverse guides from the end, children last to first; extra is what the
// reverse guides push the content beyond the children's own lengths.
WideLength collectTrailing(view_proxy_t& container, ViewIterator at, int o) {
    guide_list_t& own = container.guide_sets[o].reverse;
    WideLength trail = trailSpace(container, o);
    WideLength extra = trail;
    std::size_t k = 0;
    for (ViewIterator i = lastVisibleChild(at); !i.empty(); i = priorVisible(i)) {
        view_proxy_t& child = *i;
        const guide_list_t& guides = child.guide_sets[o].reverse;
        if (isReverseOrFill(child, o) && !suppressed(child, o)) {
            // k runs on across children, so slots follow the walking order; distributeStacking has
            // to walk the same way to find them again.
            const std::size_t first = k;
            for (long r : guides) raiseGuide(own, k++, r + trail);
            const long* lined = slot(own, first);
            if (!isContainer(child) && !guides.empty() && lined) {
                // With trail 0, a guide at 5 and its slot at 12, the leaf moves in by 7, and extra
                // and trail both grow by 7.
                const WideLength shift = WideLength{*lined} - guides[0];
                extra += shift - trail;
                trail = shift;
            }
        }
        trail += WideLength{child.space_before} + child.measured_length[o];
    }
    return extra;
}

WideLength collectLeading(view_proxy_t& container, ViewIterator at, int o) {
    guide_list_t& own = container.guide_sets[o].forward;
    WideLength lead = leadSpace(container, o);
    std::size_t k = 0;
    for (ViewIterator i = firstVisibleChild(at); !i.empty(); i = nextVisible(i)) {
        view_proxy_t& child = *i;
        const guide_list_t& guides = child.guide_sets[o].forward;
        lead += child.space_before;
        if (isForwardOrFill(child, o) && !suppressed(child, o)) {
            const std::size_t first = k;
            for (long f : guides) raiseGuide(own, k++, f + lead);
            const long* lined = slot(own, first);
            if (!isContainer(child) && !guides.empty() && lined) lead = WideLength{*lined} - guides[0];
        }
        lead += child.measured_length[o];
    }
    return lead;
}

void collectStacking(view_proxy_t& container, ViewIterator at, int o) {
    const WideLength extra = collectTrailing(container, at, o);
    const WideLength lead = collectLeading(container, at, o);
    // Balancing comes after lead is known, so the spread guides count towards the length only when
    // they are collected again.
    if (container.geometry.slice[o].balance) balance(container.guide_sets[o].forward);
    finishLength(container, o, lead + extra);
}

void collectCross(view_proxy_t& container, ViewIterator at, int o) {
    view_proxy_t::guide_set_t& own = container.guide_sets[o];
    const WideLength lead = leadSpace(container, o);
    const WideLength trail = trailSpace(container, o);
    // Raising is finished before measuring starts, since a later child can still move slot 0:
    // forward guides 10 and 25, both from start 0, put it at 25, and the first leaf then starts at
    // 15.
    forEachChild(at, [&](view_proxy_t& child) {
        if (suppressed(child, o)) return;
        const CrossEdges edges = crossEdges(child, o, lead, trail);
        const view_proxy_t::guide_set_t& guides = child.guide_sets[o];
        if (isForwardOrFill(child, o))
            for (std::size_t k = 0; k != guides.forward.size(); ++k)
                raiseGuide(own.forward, k, guides.forward[k] + edges.start);
        if (isReverseOrFill(child, o))
            for (std::size_t k = 0; k != guides.reverse.size(); ++k)
                raiseGuide(own.reverse, k, guides.reverse[k] + edges.end);
    });
    WideLength total = lead + trail;
    forEachChild(at, [&](view_proxy_t& child) {
        CrossEdges edges = crossEdges(child, o, lead, trail);
        const view_proxy_t::guide_set_t& guides = child.guide_sets[o];
        if (!isContainer(child) && !suppressed(child, o)) {
            if (isForwardOrFill(child, o) && !guides.forward.empty() && !own.forward.empty())
                edges.start = WideLength{own.forward[0]} - guides.forward[0];
            if (isReverseOrFill(child, o) && !guides.reverse.empty() && !own.reverse.empty())
                edges.end = WideLength{own.reverse[0]} - guides.reverse[0];
        }
        total = std::max(total, edges.start + child.measured_length[o] + edges.end);
    });
    finishLength(container, o, total);
}

}  // namespace

void collectGuides(forest<view_proxy_t>& views, int o) {
    // Children come first, because the container reads their measured lengths and lists.
    postOrder(views, byDirection(o, collectStacking, collectCross));
}

}  // namespace version_1
}  // namespace tolvo

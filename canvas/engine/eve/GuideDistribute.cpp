/*
 * Hands container guides back to the children and repeats this until nothing moves. solveGuides
 * drives the work: it collects once, then alternates distributeGuides and collectGuides until a
 * round changes no child guide or the limit is reached. A leaf follows its slot by moving as a
 * whole, with just its later guides rewritten, whereas a child container has its guides rewritten
 * from the first one and passes them on when the walk reaches it.
 */
#include "CrossEdges.h"
#include "GuidePasses.h"
#include "LayoutSteps.h"

namespace tolvo {
inline namespace version_1 {

namespace {

// Sets a child guide to the container guide at slot k seen from offset;
// true when it changed.
bool lineUp(long& guide, const guide_list_t& own, std::size_t k, WideLength offset) {
    if (k >= own.size()) return false;
    const long wanted = clampLength(own[k] - offset);
    if (guide == wanted) return false;
    guide = wanted;
    return true;
}

// Hands the guides of one stacking list to a child starting at slot k; a leaf
// first moves offset so that its first guide sits on its slot. Returns whether
// any guide changed; k ends past the child's slots.
bool handDown(view_proxy_t& child, guide_list_t& guides, const guide_list_t& own, std::size_t& k,
              WideLength& offset) {
    std::size_t j = 0;
    if (!isContainer(child) && !guides.empty()) {
        if (k < own.size()) offset = WideLength{own[k]} - guides[0];
        // The slot is used up even when the list is too short, so the next child still starts at
        // its own slot.
        ++k;
        // A leaf's first guide sets the offset and is not rewritten: slots 40 and 70 with guides
        // {15, 35} give offset 25 and guides {15, 45}.
        j = 1;
    }
    bool changed = false;
    for (; j < guides.size(); ++j, ++k) changed |= lineUp(guides[j], own, k, offset);
    return changed;
}

bool distributeStacking(view_proxy_t& container, ViewIterator at, int o) {
    const view_proxy_t::guide_set_t& own = container.guide_sets[o];
    WideLength pos = trailSpace(container, o);
    std::size_t k = 0;
    // A change ends the pass at once: the changed child may measure differently after the next
    // collecting, and the offsets of the children after it depend on that length.
    for (ViewIterator i = lastVisibleChild(at); !i.empty(); i = priorVisible(i)) {
        view_proxy_t& child = *i;
        WideLength h = pos;
        if (isReverseOrFill(child, o) && !suppressed(child, o) &&
            handDown(child, child.guide_sets[o].reverse, own.reverse, k, h))
            return true;
        pos = h + child.space_before + child.measured_length[o];
    }
    pos = leadSpace(container, o);
    k = 0;
    for (ViewIterator i = firstVisibleChild(at); !i.empty(); i = nextVisible(i)) {
        view_proxy_t& child = *i;
        pos += child.space_before;
        if (isForwardOrFill(child, o) && !suppressed(child, o) &&
            handDown(child, child.guide_sets[o].forward, own.forward, k, pos))
            return true;
        pos += child.measured_length[o];
    }
    return false;
}

// In a cross direction every child shares the container's slots from 0.
bool handAcross(view_proxy_t& child, guide_list_t& guides, const guide_list_t& own, WideLength offset) {
    std::size_t j = 0;
    if (!isContainer(child)) {
        if (guides.empty() || own.empty()) return false;
        offset = WideLength{own[0]} - guides[0];
        j = 1;
    }
    bool changed = false;
    for (; j < guides.size(); ++j) changed |= lineUp(guides[j], own, j, offset);
    return changed;
}

bool distributeCross(view_proxy_t& container, ViewIterator at, int o) {
    const view_proxy_t::guide_set_t& own = container.guide_sets[o];
    const WideLength lead = leadSpace(container, o);
    const WideLength trail = trailSpace(container, o);
    bool changed = false;
    // Children do not push each other along here, so the walk goes on after a change.
    forEachChild(at, [&](view_proxy_t& child) {
        if (suppressed(child, o)) return;
        const CrossEdges edges = crossEdges(child, o, lead, trail);
        view_proxy_t::guide_set_t& guides = child.guide_sets[o];
        if (isForwardOrFill(child, o)) changed |= handAcross(child, guides.forward, own.forward, edges.start);
        if (isReverseOrFill(child, o)) changed |= handAcross(child, guides.reverse, own.reverse, edges.end);
    });
    return changed;
}

}  // namespace

bool distributeGuides(forest<view_proxy_t>& views, int o) {
    bool changed = false;
    // Containers come before their children, so guides a container has just received travel
    // further down in the same walk.
    preOrder(views, [&](view_proxy_t& view, ViewIterator at) {
        if (!isContainer(view)) return;
        changed |= isStacking(view, o) ? distributeStacking(view, at, o) : distributeCross(view, at, o);
    });
    return changed;
}

std::size_t solveGuides(forest<view_proxy_t>& views, int o) {
    collectGuides(views, o);
    // A size of 3 allows at most four rounds; a layout that is already lined up stops after one.
    const std::size_t limit = views.size() + 1;
    std::size_t rounds = 0;
    while (rounds < limit) {
        ++rounds;
        const bool changed = distributeGuides(views, o);
        // Collecting also follows the last round, so that lengths match the guides as they now
        // stand.
        collectGuides(views, o);
        if (!changed) break;
    }
    return rounds;
}

}  // namespace version_1
}  // namespace tolvo

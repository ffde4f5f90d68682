/*
 * Sets up the guide lists and spacing that the collecting and distributing passes work on. Going
 * from the leaves up, a container settles its children's alignment, takes the guides of its leaves
 * and then sizes its own lists to hold what the children will put in.
 */
#include "LayoutSteps.h"
#include "SolverView.h"

#include <algorithm>

namespace tolvo {
inline namespace version_1 {

namespace {

// A leaf's own guides, as distances from the edge it is aligned to.
void takeLeafGuides(view_proxy_t& leaf, int o) {
    const extents_t::slice_t& extents = leaf.geometry.extents.slice[o];
    view_proxy_t::guide_set_t& guides = leaf.guide_sets[o];
    if (isForwardOrFill(leaf, o)) guides.forward.assign(extents.guides.begin(), extents.guides.end());
    if (alignmentOf(leaf, o) != AlignmentKind::Reverse) return;
    guides.reverse.clear();
    // Walking backwards keeps ascending guides ascending: length 100 with guides {20, 70} gives
    // {30, 80}.
    for (auto g = extents.guides.rbegin(); g != extents.guides.rend(); ++g)
        guides.reverse.push_back(clampLength(WideLength{extents.length} - *g));
}

void prepareContainer(view_proxy_t& container, ViewIterator at, int o) {
    const layout_attributes_t::alignment_slice_t& own = container.geometry.slice[o];
    const std::vector<long>& spacing = container.geometry.spacing;
    const bool stacking = isStacking(container, o);
    std::size_t index = 0, forwardCount = 0, reverseCount = 0;
    forEachChild(at, [&](view_proxy_t& child) {
        layout_attributes_t::alignment_slice_t& slice = child.geometry.slice[o];
        // Default has to be resolved first, because takeLeafGuides and the counts below depend on
        // the alignment.
        if (slice.alignment == AlignmentKind::Default) slice.alignment = own.child_alignment;
        if (!isContainer(child)) takeLeafGuides(child, o);
        // With spacing {0, 10} the first child gets 0 and the later ones 10. Suppressed children
        // count in index too.
        if (stacking) {
            // Children beyond the list's end take its last gap.
            if (!spacing.empty())
                child.space_before = spacing[std::min(index, spacing.size() - 1)];
            else
                child.space_before = 0;
        }
        ++index;
        // Such a child is not held to either edge, so its guides have nothing to be measured from.
        if (slice.alignment == AlignmentKind::Center || slice.alignment == AlignmentKind::Proportional)
            slice.suppress = true;
        if (slice.suppress) return;
        const std::size_t forward = isForwardOrFill(child, o) ? child.guide_sets[o].forward.size() : 0;
        const std::size_t reverse = isReverseOrFill(child, o) ? child.guide_sets[o].reverse.size() : 0;
        // Children with 2 and 1 guides need 3 slots when stacked, 2 when they share.
        forwardCount = stacking ? forwardCount + forward : std::max(forwardCount, forward);
        reverseCount = stacking ? reverseCount + reverse : std::max(reverseCount, reverse);
    });
    view_proxy_t::guide_set_t& guides = container.guide_sets[o];
    // Earlier contents are wiped, so old slot values do not hold the new ones up.
    guides.forward.assign(forwardCount, 0);
    guides.reverse.assign(reverseCount, 0);
}

}  // namespace

void prepareGuideLists(forest<view_proxy_t>& views, int o) {
    postOrder(views, [o](view_proxy_t& view, ViewIterator at) {
        if (isContainer(view)) prepareContainer(view, at, o);
    });
}

}  // namespace version_1
}  // namespace tolvo

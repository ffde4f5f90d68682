/*
 * Ties nodes and divider lines to an arrangement group. A bridge measures its node in Prepare,
 * reports that natural size to the group, and gives the node its rectangle in Place. It remembers
 * the size it last placed, which is how it tells its own change from one the node's owner made.
 * Bridges and separators both finish in placeInRoot.
 */
#include "ArrangementMembers.h"

#include "canvas_nodes/UI_SubView.h"

#include <cmath>

namespace zelui::ui::arrangement_members {

using zelcore::arrange::Rect;
using zelcore::arrange::Size;

namespace {

// A node that is not a UI_SubView has no constraints, so it never stretches.
std::uint8_t constraintsOf(UI_Node& node) {
    auto* view = dynamic_cast<UI_SubView*>(&node);
    return view ? view->GetLayoutConstraints() : 0;
}

bool stretchesH(UI_Node& node) { return (constraintsOf(node) & kRightFollowsRight) != 0; }
bool stretchesV(UI_Node& node) { return (constraintsOf(node) & kBottomFollowsBottom) != 0; }

// A view's own visible flag, not its visibility: a hidden member is placed at 0 by
// 0, and an empty view never counts as visible, so it could never come back.
bool isShown(UI_Node& node) {
    auto* view = dynamic_cast<UI_SubView*>(&node);
    return view ? (view->GetViewFlags() & kViewVisible) != 0 : node.IsVisible();
}

}  // namespace

void placeInRoot(UI_Node& node, const Rect& rect) {
    UI_Node* parent = node.GetParentNode();
    if (!parent || rect.left < 0 || rect.top < 0 || rect.width < 0 || rect.height < 0) return;
    // Rounds the edges, not the size, so neighbours that share an edge still meet. Left 10.4 with
    // width 20.3 becomes 10 to 31, a width of 21.
    const float left = std::round(rect.left), top = std::round(rect.top);
    const float right = std::round(rect.left + rect.width), bottom = std::round(rect.top + rect.height);
    node.SetBounds(parent->RootToLocalRect(RectF{left, top, right - left, bottom - top}));
}

bool ArrangeableNodeBridge::StretchesHorizontally() const { return node_ && stretchesH(*node_); }

bool ArrangeableNodeBridge::StretchesVertically() const { return node_ && stretchesV(*node_); }

bool ArrangeableNodeBridge::needsRefresh() const {
    if (!node_) return false;
    const RectF bounds = node_->GetBounds(false);
    // Rounding in placeInRoot shifts a size by less than 1, so only a difference of 1 or more
    // counts as a change. The initial -1 makes even an empty node differ, which forces the first
    // measurement.
    return isShown(*node_) != shown_ || std::fabs(bounds.width - placedWidth_) >= 1 ||
           std::fabs(bounds.height - placedHeight_) >= 1 || stretchesH(*node_) != stretchesHorizontally_ ||
           stretchesV(*node_) != stretchesVertically_;
}

void ArrangeableNodeBridge::Prepare() {
    if (node_ && needsRefresh()) {
        const RectF bounds = node_->GetBounds(false);
        // A size the arrangement gave the node is not its natural size; one its owner gave it is.
        if (bounds.width != placedWidth_) naturalWidth_ = bounds.width;
        if (bounds.height != placedHeight_) naturalHeight_ = bounds.height;
        placedWidth_ = bounds.width;
        placedHeight_ = bounds.height;
        shown_ = isShown(*node_);
        stretchesHorizontally_ = stretchesH(*node_);
        stretchesVertically_ = stretchesV(*node_);
    }
    ResetArrangement();
}

Size ArrangeableNodeBridge::Place(const Rect& rect) {
    if (!node_ || !node_->GetParentNode()) return Size{0, 0};
    // The node changed after Prepare, so its measurements are stale: ask for a new arrangement and
    // leave it where it is.
    if (needsRefresh()) {
        Rearrange();
        return Size{placedWidth_, placedHeight_};
    }
    const float width = StretchesHorizontally() ? rect.width : Width();
    const float height = StretchesVertically() ? rect.height : Height();
    placedWidth_ = width;
    placedHeight_ = height;
    placeInRoot(*node_, Rect{rect.left, rect.top, width, height});
    return Size{width, height};
}

void UI_ArrangeableSeparator::Place(int orientation, const Rect& rect) {
    const bool horizontal = orientation == 1;
    const Rect line = horizontal ? Rect{rect.left, rect.top + (rect.height - 2) / 2, rect.width, 2}
                                 : Rect{rect.left + (rect.width - 2) / 2, rect.top, 2, rect.height};
    placeInRoot(*this, line);
}

}  // namespace zelui::ui::arrangement_members

/*
 * Makes the one candidate of a leaf and translates between the two ways of counting: callers
 * include margins, the item does not. Offers lose the margins before they reach the item, and
 * constrained sizes get them back.
 */
#include "SingleArrangement.h"

#include <algorithm>

namespace zelcore::arrange {

void Single::ResetArrangement() {
    candidates_.clear();
    candidates_.push_back(CandidateRef(new impl::SingleArrangement(*this)));
}

namespace impl {

// The minimum and natural sizes use the margin sums, so the sums must stay declared before them in
// the class.
SingleArrangement::SingleArrangement(Single& item)
    : item_(item),
      stretchesHorizontally_(item.StretchesHorizontally()),
      stretchesVertically_(item.StretchesVertically()),
      leftMargin_(item.LeftMargin()),
      topMargin_(item.TopMargin()),
      horizontalMargins_(item.LeftMargin() + item.RightMargin()),
      verticalMargins_(item.TopMargin() + item.BottomMargin()),
      minWidth_(item.MinWidth() + horizontalMargins_),
      minHeight_(item.MinHeight() + verticalMargins_),
      naturalWidth_(item.Width() + horizontalMargins_),
      naturalHeight_(item.Height() + verticalMargins_) {}

float SingleArrangement::ConstrainWidth(float width) {
    return item_.ConstrainWidth(width - horizontalMargins_) + horizontalMargins_;
}

float SingleArrangement::ConstrainHeight(float height) {
    return item_.ConstrainHeight(height - verticalMargins_) + verticalMargins_;
}

// Counts the missing area on both sides, the corner twice: a minimum of 20 x 8 in 15 x 6 gives 8 x
// 5 + 20 x 2 = 80.
float SingleArrangement::Overflow(const Size& size) {
    return minHeight_ * std::max(0.0f, minWidth_ - size.width) +
           minWidth_ * std::max(0.0f, minHeight_ - size.height);
}

float SingleArrangement::Waste(const Size& size) {
    // The products are taken in double, since the difference of two large float areas would lose
    // small amounts.
    double offered = static_cast<double>(size.width) * size.height;
    double taken = static_cast<double>(ConstrainWidth(size.width)) * ConstrainHeight(size.height);
    return static_cast<float>(offered - taken);
}

// Hands back the item's own answer, without adding the margins.
Size SingleArrangement::Place(const Rect& rect) {
    return item_.Place(Rect{rect.left + leftMargin_, rect.top + topMargin_, rect.width - horizontalMargins_,
                            rect.height - verticalMargins_});
}

}  // namespace impl
}  // namespace zelcore::arrange

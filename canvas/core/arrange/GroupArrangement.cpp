/*
 * Lays children out in one line, as a row or as a column, with the same code for both: sizes are
 * handled as along and across the line and turned into width and height only at the edges. The
 * constructor fixes the minimum size, and Measure adds the natural size and the stretching flags.
 * Waste and Place both go through distribute, which shares the offered room among the children and
 * keeps the result in one record per child. The group supplies margins, spacing and alignment and
 * is told the origin and size of the content.
 */
#include "GroupArrangement.h"

#include <algorithm>
#include <cmath>

namespace zelcore::arrange::impl {

namespace {

// Sizes that differ by less than this are the same size for the distribution.
constexpr float kSameSize = 0.0001f;

// Where aligned content starts within the extra room e.
float alignmentOffset(int alignment, float extra) {
    // For 20 of extra room, alignment 1 starts at 10, 2 at 20, and other values at 0.
    if (alignment == 1) return extra * 0.5f;
    if (alignment == 2) return extra;
    return 0;
}

bool withinSameSize(float a, float b) { return std::fabs(a - b) < kSameSize; }

}  // namespace

template <typename Arrangement>
CandidateRef makeArrangement(CandidateSet children, IGroupParameters& group, const SeparatorList& separators,
                             bool appliesMargins) {
    return CandidateRef(new Arrangement(std::move(children), group, separators, appliesMargins));
}
// The template's body is in this source file, so other files can link only to the two versions
// instantiated here. A new arrangement type needs its own line.
template CandidateRef makeArrangement<RowArrangement>(CandidateSet, IGroupParameters&, const SeparatorList&,
                                                      bool);
template CandidateRef makeArrangement<ColumnArrangement>(CandidateSet, IGroupParameters&, const SeparatorList&,
                                                         bool);

GroupArrangement::GroupArrangement(bool alongX, CandidateSet children, IGroupParameters& group,
                                   const SeparatorList& separators, bool appliesMargins)
    : alongX_(alongX),
      group_(group),
      children_(std::move(children)),
      separators_(separators),
      appliesMargins_(appliesMargins) {
    float sumAlong = 0, maxAcross = 0;
    for (const CandidateRef& child : children_) {
        sumAlong += childMinAlong(*child);
        maxAcross = std::max(maxAcross, childMinAcross(*child));
    }
    // Both minimums include the margins, and the one along the line also the gaps; distribute
    // relies on this when it works out the free room.
    minAlong_ = sumAlong + marginsAlong() + gaps();
    minAcross_ = maxAcross + marginsAcross();
}

float GroupArrangement::marginsAlong() const {
    // An arrangement built without margins counts none in its sizes and starts its children at the
    // very edge.
    if (!appliesMargins_) return 0;
    return alongX_ ? group_.LeftMargin() + group_.RightMargin() : group_.TopMargin() + group_.BottomMargin();
}

float GroupArrangement::marginsAcross() const {
    if (!appliesMargins_) return 0;
    return alongX_ ? group_.TopMargin() + group_.BottomMargin() : group_.LeftMargin() + group_.RightMargin();
}

float GroupArrangement::startMarginAlong() const {
    if (!appliesMargins_) return 0;
    return alongX_ ? group_.LeftMargin() : group_.TopMargin();
}

float GroupArrangement::startMarginAcross() const {
    if (!appliesMargins_) return 0;
    return alongX_ ? group_.TopMargin() : group_.LeftMargin();
}

float GroupArrangement::lineSpacing() const {
    return alongX_ ? group_.HorizontalSpacing() : group_.VerticalSpacing();
}

float GroupArrangement::gaps() const {
    // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge count.
    if (children_.empty()) return 0;
    return lineSpacing() * static_cast<float>(children_.size() - 1);
}

int GroupArrangement::alignmentAlong() const {
    return alongX_ ? group_.HorizontalAlignment() : group_.VerticalAlignment();
}

int GroupArrangement::alignmentAcross() const {
    return alongX_ ? group_.VerticalAlignment() : group_.HorizontalAlignment();
}

float GroupArrangement::childMinAlong(IArrangement& child) const {
    return alongX_ ? child.MinWidth() : child.MinHeight();
}

float GroupArrangement::childMinAcross(IArrangement& child) const {
    return alongX_ ? child.MinHeight() : child.MinWidth();
}

float GroupArrangement::childNaturalAlong(IArrangement& child) const {
    return alongX_ ? child.NaturalWidth() : child.NaturalHeight();
}

float GroupArrangement::childNaturalAcross(IArrangement& child) const {
    return alongX_ ? child.NaturalHeight() : child.NaturalWidth();
}

float GroupArrangement::childConstrainAlong(IArrangement& child, float along) const {
    return alongX_ ? child.ConstrainWidth(along) : child.ConstrainHeight(along);
}

float GroupArrangement::childConstrainAcross(IArrangement& child, float across) const {
    return alongX_ ? child.ConstrainHeight(across) : child.ConstrainWidth(across);
}

bool GroupArrangement::childStretchesAlong(IArrangement& child) const {
    return alongX_ ? child.StretchesHorizontally() : child.StretchesVertically();
}

float GroupArrangement::childWaste(IArrangement& child, float along, float across) const {
    return child.Waste(toSize(along, across));
}

// For a column, 30 along and 10 across become a Size of width 10 and height 30.
Size GroupArrangement::toSize(float along, float across) const {
    return alongX_ ? Size{along, across} : Size{across, along};
}

Rect GroupArrangement::toRect(float along, float across, float alongExtent, float acrossExtent) const {
    return alongX_ ? Rect{along, across, alongExtent, acrossExtent}
                   : Rect{across, along, acrossExtent, alongExtent};
}

float GroupArrangement::ConstrainWidth(float width) {
    return alongX_ ? constrainAlong(width) : constrainAcross(width);
}

float GroupArrangement::ConstrainHeight(float height) {
    return alongX_ ? constrainAcross(height) : constrainAlong(height);
}

// The children take what they can of the line in turn; the line never claims more
// than it was offered.
float GroupArrangement::constrainAlong(float along) {
    float inner = along - marginsAlong();
    float used = 0;
    for (const CandidateRef& child : children_) {
        // Written as a negated comparison so that lengths that are not numbers end the loop too.
        if (!(used < inner)) break;
        used += childConstrainAlong(*child, inner - used);
    }
    // The children were offered the room without regard to the gaps, so the sum can pass the inner
    // length, and the minimum below cuts it back. If the margins alone exceed the offer, inner is
    // negative, no child is asked, and the offered length comes back.
    used += gaps();
    return std::min(used, inner) + marginsAlong();
}

float GroupArrangement::constrainAcross(float across) {
    float inner = across - marginsAcross();
    float taken = 0;
    for (const CandidateRef& child : children_) {
        if (!(taken < inner)) break;
        // Across the line the children lie side by side, so each is offered the full extent and
        // the largest answer counts, not the sum. The loop stops early once one child fills the
        // extent.
        taken = std::max(taken, childConstrainAcross(*child, inner));
    }
    return taken + marginsAcross();
}

// Adds up, child by child at minimum size, the area that sticks out. Without spacing or margins,
// two 60 x 20 children in a row offered 100 x 10 give 60 x 10 for the first, and 20 x 20 plus 60 x
// 10 for the second: 1600.
float GroupArrangement::Overflow(const Size& size) {
    float innerAlong = (alongX_ ? size.width : size.height) - marginsAlong();
    float innerAcross = (alongX_ ? size.height : size.width) - marginsAcross();
    float position = 0, overflow = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        float along = childMinAlong(*children_[i]);
        float across = childMinAcross(*children_[i]);
        if (innerAlong < position + along)
            overflow += (along - std::max(0.0f, innerAlong - position)) * across;
        overflow += along * std::max(0.0f, across - innerAcross);
        position += along;
        if (i > 0) position += lineSpacing();
    }
    return overflow;
}

void GroupArrangement::Measure() {
    // Records exist once this has run, so later calls return at once.
    if (!records_.empty()) return;
    // The children go first, because their natural sizes and stretching flags are read below.
    for (const CandidateRef& child : children_) child->Measure();
    records_.assign(children_.size(), ItemRecord{});
    ComputeNaturalWidth();
    ComputeNaturalHeight();
    stretchesHorizontally_ = std::any_of(children_.begin(), children_.end(), [](const CandidateRef& child) {
        return child->StretchesHorizontally();
    });
    stretchesVertically_ = std::any_of(children_.begin(), children_.end(), [](const CandidateRef& child) {
        return child->StretchesVertically();
    });
}

float GroupArrangement::naturalAlongSum() const {
    float sum = 0;
    for (const CandidateRef& child : children_) sum += childNaturalAlong(*child);
    return sum + marginsAlong() + gaps();
}

float GroupArrangement::naturalAcrossMax() const {
    float largest = 0;
    for (const CandidateRef& child : children_) largest = std::max(largest, childNaturalAcross(*child));
    return largest + marginsAcross();
}

void GroupArrangement::ComputeNaturalWidth() {
    if (alongX_)
        naturalAlong_ = naturalAlongSum();
    else
        naturalAcross_ = naturalAcrossMax();
}

void GroupArrangement::ComputeNaturalHeight() {
    if (alongX_)
        naturalAcross_ = naturalAcrossMax();
    else
        naturalAlong_ = naturalAlongSum();
}

// Takes the room inside the margins, in contrast to the minimum lengths, which include them.
void GroupArrangement::distribute(float along, float across) {
    if (records_.size() != children_.size()) Measure();
    // Waste and Place ask for the same room when a candidate is placed at the size it was just
    // weighed for, and the records can then be reused.
    if (withinSameSize(along, lastAlong_) && withinSameSize(across, lastAcross_)) return;
    lastAlong_ = along;
    lastAcross_ = across;
    usedAlong_ = usedAcross_ = 0;
    // The margins are added back because minAlong_ contains them and along does not: for 100
    // offered and a minimum of 44 that includes margins of 2, 58 is free.
    float free = along - minAlong_ + marginsAlong();
    float stretchingSum = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        ItemRecord& record = records_[i];
        record.along = childNaturalAlong(*children_[i]);
        record.across = childConstrainAcross(*children_[i], across);
        usedAcross_ = std::max(usedAcross_, record.across);
        record.stretches = childStretchesAlong(*children_[i]);
        if (record.stretches) stretchingSum += record.along;
    }
    // Rounding can leave a pass that moves nothing, or a sum just above 0 after every
    // child stopped stretching; values that are not numbers never settle. So the
    // passes also end when none changes a width, when no child stretches, and after
    // one pass per child plus a few (each pass but the last stops a child or shares
    // out all the room).
    std::size_t passesLeft = children_.size() + 4;
    auto stretching = [this] {
        return std::any_of(records_.begin(), records_.end(), [](const ItemRecord& r) { return r.stretches; });
    };
    // One pass may not be enough. Take stretching lengths 10 and 30 with 40 free, where the second
    // child stops at 40: the first pass gives 20 and 40 and leaves 20 free, and the second pass
    // brings the first child to 40.
    while (!(std::fabs(free) < kSameSize) && (stretchingSum > 0 || stretching()) && passesLeft-- > 0) {
        // stretchPass changes the records in place, so a copy is needed to tell whether a length
        // moved.
        std::vector<ItemRecord> before = records_;
        stretchPass(free, stretchingSum);
        bool changed = false;
        for (std::size_t i = 0; i < records_.size(); ++i) changed |= records_[i].along != before[i].along;
        if (!changed || !stretching()) break;
    }
    // Room that no child took is left out here, and Place uses it to align the content.
    usedAlong_ = along - free;
}

// Shares the free room among the stretching children in proportion to their
// current lengths. Children whose lengths sum to 0 have no proportion: they share
// the room equally instead of dividing by zero.
void GroupArrangement::stretchPass(float& free, float& stretchingSum) {
    // This copy shrinks as children are visited, so it covers only those still to come, while
    // stretchingSum is kept up to date for the next pass.
    float total = stretchingSum;
    std::size_t stretchingLeft =
        std::count_if(records_.begin(), records_.end(), [](const ItemRecord& r) { return r.stretches; });
    for (std::size_t i = 0; i < children_.size(); ++i) {
        ItemRecord& record = records_[i];
        if (!record.stretches) continue;
        IArrangement& child = *children_[i];
        float old = record.along;
        float target;
        if (total > 0) {
            // Lengths 10 and 30 with 40 free: the factor is 80 / 40 = 2, so the first takes 20.
            // Then 30 is free for a total of 30, the factor is 2 again, and the second takes 60.
            float factor = static_cast<float>((total + free) / total);
            target = static_cast<float>(old * factor);
        } else {
            // The count still includes this child, so it is at least 1. Two empty children with 30
            // free take 30 / 2 and then 15 / 1.
            target = static_cast<float>(old + free / static_cast<float>(stretchingLeft));
        }
        // Free room can be negative and shrink the children, but not below their minimum.
        float taken = std::max(childMinAlong(child), childConstrainAlong(child, target));
        if (taken == target) {
            stretchingSum += taken - old;
        } else {
            // The child did not take the length it was offered, so it keeps what it took and is
            // left out of later passes.
            record.stretches = false;
            stretchingSum -= old;
        }
        record.along = taken;
        // Only the real change is subtracted, so room refused here raises the share of the
        // children after it.
        free -= taken - old;
        total -= old;
        --stretchingLeft;
    }
}

// Adds the waste inside each child's strip, the gaps, the rest of the line and the margins. For a
// row without margins offered 100 x 20 with one fixed leaf of 30 x 10, the strip wastes 600 - 300
// and the rest 70 x 20, in all 1700.
float GroupArrangement::Waste(const Size& size) {
    float innerAlong = (alongX_ ? size.width : size.height) - marginsAlong();
    float innerAcross = (alongX_ ? size.height : size.width) - marginsAcross();
    // Must come before the loop, which reads the lengths it leaves in the records.
    distribute(innerAlong, innerAcross);
    float used = 0, waste = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        float gap = i > 0 ? lineSpacing() : 0;
        waste += childWaste(*children_[i], records_[i].along, innerAcross) + gap * innerAcross;
        used += gap + records_[i].along;
    }
    float marginsH = alongX_ ? marginsAlong() : marginsAcross();
    float marginsV = alongX_ ? marginsAcross() : marginsAlong();
    return (innerAlong - used) * innerAcross + waste + (marginsH * size.height + marginsV * size.width);
}

// Places the children one after another and returns the size used inside the margins. Shares out
// the room itself, so it can be called without Waste before it.
Size GroupArrangement::Place(const Rect& rect) {
    float innerAlong = (alongX_ ? rect.width : rect.height) - marginsAlong();
    float innerAcross = (alongX_ ? rect.height : rect.width) - marginsAcross();
    distribute(innerAlong, innerAcross);
    float startAlong = (alongX_ ? rect.left : rect.top) + startMarginAlong();
    float startAcross = (alongX_ ? rect.top : rect.left) + startMarginAcross();
    float position = startAlong + alignmentOffset(alignmentAlong(), innerAlong - usedAlong_);
    // An arrangement built without margins reports nothing to the group, neither the origin here
    // nor the size at the end.
    if (appliesMargins_) {
        Size origin =
            toSize(position, startAcross + alignmentOffset(alignmentAcross(), innerAcross - usedAcross_));
        group_.ContentOrigin(Point{origin.width, origin.height});
    }
    float spacing = lineSpacing();
    float previousTop = 0, previousUsed = 0, largestUsed = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (i > 0) position += spacing;
        const ItemRecord& record = records_[i];
        // Each child is aligned by its own extent, while the origin above uses the largest one.
        float top = startAcross + alignmentOffset(alignmentAcross(), innerAcross - record.across);
        Size used = children_[i]->Place(toRect(position, top, record.along, record.across));
        float usedAlong = alongX_ ? used.width : used.height;
        float usedAcross = alongX_ ? used.height : used.width;
        // Separator i - 1 lies between children i - 1 and i and needs the used extent of both, so
        // it follows the placement of child i. A short list or a null entry simply leaves that gap
        // without one.
        if (i > 0 && i - 1 < separators_.size() && separators_[i - 1]) {
            // The separator spans only the shorter neighbour, so it never sticks out.
            bool previousShorter = previousUsed < usedAcross;
            float sepTop = previousShorter ? previousTop : top;
            float sepExtent = previousShorter ? previousUsed : usedAcross;
            // The position is still the start of this child, so the gap begins one spacing before
            // it. The first argument is 0 in a row and 1 in a column.
            separators_[i - 1]->Place(alongX_ ? 0 : 1,
                                      toRect(position - spacing, sepTop, spacing, sepExtent));
        }
        // Moves on by what the child reports as used, not by the length shared out to it, so the
        // next child follows directly after the spacing.
        position += usedAlong;
        previousTop = top;
        previousUsed = usedAcross;
        largestUsed = std::max(largestUsed, usedAcross);
    }
    // At least the inner room, and more if the children ran past it.
    Size result = toSize(std::max(innerAlong, position - startAlong), std::max(innerAcross, largestUsed));
    if (appliesMargins_) group_.ContentSize(result);
    return result;
}

}  // namespace zelcore::arrange::impl

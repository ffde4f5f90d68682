#include "GroupArrangement.h"

#include <algorithm>
#include <cmath>

namespace zelcore::arrange::impl {

namespace {

// Sizes that differ by less than this are the same size for the distribution.
constexpr float kSameSize = 0.0001f;

// Where aligned content starts within the extra room e.
float AlignmentOffset(int alignment, float extra) {
    if (alignment == 1) return extra * 0.5f;
    if (alignment == 2) return extra;
    return 0;
}

bool WithinSameSize(float a, float b) { return std::fabs(a - b) < kSameSize; }

}  // namespace

template <typename Arrangement>
CandidateRef MakeArrangement(const CandidateSet& children, IGroupParameters& group,
                             const SeparatorList& separators, bool appliesMargins) {
    return CandidateRef(new Arrangement(children, group, separators, appliesMargins));
}
template CandidateRef MakeArrangement<RowArrangement>(const CandidateSet&, IGroupParameters&,
                                                      const SeparatorList&, bool);
template CandidateRef MakeArrangement<ColumnArrangement>(const CandidateSet&, IGroupParameters&,
                                                         const SeparatorList&, bool);

GroupArrangement::GroupArrangement(bool alongX, const CandidateSet& children, IGroupParameters& group,
                                   const SeparatorList& separators, bool appliesMargins)
    : alongX_(alongX),
      group_(group),
      children_(children),
      separators_(separators),
      appliesMargins_(appliesMargins) {
    float sumAlong = 0, maxAcross = 0;
    for (const CandidateRef& child : children_) {
        sumAlong += ChildMinAlong(*child);
        maxAcross = std::max(maxAcross, ChildMinAcross(*child));
    }
    minAlong_ = sumAlong + MarginsAlong() + Gaps();
    minAcross_ = maxAcross + MarginsAcross();
}

float GroupArrangement::MarginsAlong() const {
    if (!appliesMargins_) return 0;
    return alongX_ ? group_.LeftMargin() + group_.RightMargin() : group_.TopMargin() + group_.BottomMargin();
}

float GroupArrangement::MarginsAcross() const {
    if (!appliesMargins_) return 0;
    return alongX_ ? group_.TopMargin() + group_.BottomMargin() : group_.LeftMargin() + group_.RightMargin();
}

float GroupArrangement::StartMarginAlong() const {
    if (!appliesMargins_) return 0;
    return alongX_ ? group_.LeftMargin() : group_.TopMargin();
}

float GroupArrangement::StartMarginAcross() const {
    if (!appliesMargins_) return 0;
    return alongX_ ? group_.TopMargin() : group_.LeftMargin();
}

float GroupArrangement::Spacing() const {
    return alongX_ ? group_.HorizontalSpacing() : group_.VerticalSpacing();
}

float GroupArrangement::Gaps() const {
    if (children_.empty()) return 0;
    return Spacing() * static_cast<float>(children_.size() - 1);
}

int GroupArrangement::AlignmentAlong() const {
    return alongX_ ? group_.HorizontalAlignment() : group_.VerticalAlignment();
}

int GroupArrangement::AlignmentAcross() const {
    return alongX_ ? group_.VerticalAlignment() : group_.HorizontalAlignment();
}

float GroupArrangement::ChildMinAlong(IArrangement& child) const {
    return alongX_ ? child.MinWidth() : child.MinHeight();
}

float GroupArrangement::ChildMinAcross(IArrangement& child) const {
    return alongX_ ? child.MinHeight() : child.MinWidth();
}

float GroupArrangement::ChildNaturalAlong(IArrangement& child) const {
    return alongX_ ? child.NaturalWidth() : child.NaturalHeight();
}

float GroupArrangement::ChildNaturalAcross(IArrangement& child) const {
    return alongX_ ? child.NaturalHeight() : child.NaturalWidth();
}

float GroupArrangement::ChildConstrainAlong(IArrangement& child, float along) const {
    return alongX_ ? child.ConstrainWidth(along) : child.ConstrainHeight(along);
}

float GroupArrangement::ChildConstrainAcross(IArrangement& child, float across) const {
    return alongX_ ? child.ConstrainHeight(across) : child.ConstrainWidth(across);
}

bool GroupArrangement::ChildStretchesAlong(IArrangement& child) const {
    return alongX_ ? child.StretchesHorizontally() : child.StretchesVertically();
}

float GroupArrangement::ChildWaste(IArrangement& child, float along, float across) const {
    return child.Waste(ToSize(along, across));
}

Size GroupArrangement::ToSize(float along, float across) const {
    return alongX_ ? Size{along, across} : Size{across, along};
}

Rect GroupArrangement::ToRect(float along, float across, float alongExtent, float acrossExtent) const {
    return alongX_ ? Rect{along, across, alongExtent, acrossExtent}
                   : Rect{across, along, acrossExtent, alongExtent};
}

float GroupArrangement::ConstrainWidth(float width) {
    return alongX_ ? ConstrainAlong(width) : ConstrainAcross(width);
}

float GroupArrangement::ConstrainHeight(float height) {
    return alongX_ ? ConstrainAcross(height) : ConstrainAlong(height);
}

// The children take what they can of the line in turn; the line never claims more
// than it was offered.
float GroupArrangement::ConstrainAlong(float along) {
    float inner = along - MarginsAlong();
    float used = 0;
    for (const CandidateRef& child : children_) {
        if (!(used < inner)) break;
        used += ChildConstrainAlong(*child, inner - used);
    }
    used += Gaps();
    return std::min(used, inner) + MarginsAlong();
}

float GroupArrangement::ConstrainAcross(float across) {
    float inner = across - MarginsAcross();
    float taken = 0;
    for (const CandidateRef& child : children_) {
        if (!(taken < inner)) break;
        taken = std::max(taken, ChildConstrainAcross(*child, inner));
    }
    return taken + MarginsAcross();
}

float GroupArrangement::Overflow(const Size& size) {
    float innerAlong = (alongX_ ? size.width : size.height) - MarginsAlong();
    float innerAcross = (alongX_ ? size.height : size.width) - MarginsAcross();
    float position = 0, overflow = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        float along = ChildMinAlong(*children_[i]);
        float across = ChildMinAcross(*children_[i]);
        if (innerAlong < position + along)
            overflow += (along - std::max(0.0f, innerAlong - position)) * across;
        overflow += along * std::max(0.0f, across - innerAcross);
        position += along;
        if (i > 0) position += Spacing();
    }
    return overflow;
}

void GroupArrangement::Measure() {
    if (!records_.empty()) return;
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

float GroupArrangement::NaturalAlongSum() const {
    float sum = 0;
    for (const CandidateRef& child : children_) sum += ChildNaturalAlong(*child);
    return sum + MarginsAlong() + Gaps();
}

float GroupArrangement::NaturalAcrossMax() const {
    float largest = 0;
    for (const CandidateRef& child : children_) largest = std::max(largest, ChildNaturalAcross(*child));
    return largest + MarginsAcross();
}

void GroupArrangement::ComputeNaturalWidth() {
    if (alongX_)
        naturalAlong_ = NaturalAlongSum();
    else
        naturalAcross_ = NaturalAcrossMax();
}

void GroupArrangement::ComputeNaturalHeight() {
    if (alongX_)
        naturalAcross_ = NaturalAcrossMax();
    else
        naturalAlong_ = NaturalAlongSum();
}

void GroupArrangement::Distribute(float along, float across) {
    if (records_.size() != children_.size()) Measure();
    if (WithinSameSize(along, lastAlong_) && WithinSameSize(across, lastAcross_)) return;
    lastAlong_ = along;
    lastAcross_ = across;
    usedAlong_ = usedAcross_ = 0;
    float free = along - minAlong_ + MarginsAlong();
    float stretchingSum = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        ItemRecord& record = records_[i];
        record.along = ChildNaturalAlong(*children_[i]);
        record.across = ChildConstrainAcross(*children_[i], across);
        usedAcross_ = std::max(usedAcross_, record.across);
        record.stretches = ChildStretchesAlong(*children_[i]);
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
    while (!(std::fabs(free) < kSameSize) && (stretchingSum > 0 || stretching()) && passesLeft-- > 0) {
        std::vector<ItemRecord> before = records_;
        StretchPass(free, stretchingSum);
        bool changed = false;
        for (std::size_t i = 0; i < records_.size(); ++i) changed |= records_[i].along != before[i].along;
        if (!changed || !stretching()) break;
    }
    usedAlong_ = along - free;
}

// Shares the free room among the stretching children in proportion to their
// current lengths. Children whose lengths sum to 0 have no proportion: they share
// the room equally instead of dividing by zero.
void GroupArrangement::StretchPass(float& free, float& stretchingSum) {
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
            float factor = static_cast<float>((total + free) / total);
            target = static_cast<float>(old * factor);
        } else {
            target = static_cast<float>(old + free / static_cast<float>(stretchingLeft));
        }
        float taken = std::max(ChildMinAlong(child), ChildConstrainAlong(child, target));
        if (taken == target) {
            stretchingSum += taken - old;
        } else {
            record.stretches = false;
            stretchingSum -= old;
        }
        record.along = taken;
        free -= taken - old;
        total -= old;
        --stretchingLeft;
    }
}

float GroupArrangement::Waste(const Size& size) {
    float innerAlong = (alongX_ ? size.width : size.height) - MarginsAlong();
    float innerAcross = (alongX_ ? size.height : size.width) - MarginsAcross();
    Distribute(innerAlong, innerAcross);
    float used = 0, waste = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        float gap = i > 0 ? Spacing() : 0;
        waste += ChildWaste(*children_[i], records_[i].along, innerAcross) + gap * innerAcross;
        used += gap + records_[i].along;
    }
    float marginsH = alongX_ ? MarginsAlong() : MarginsAcross();
    float marginsV = alongX_ ? MarginsAcross() : MarginsAlong();
    return (innerAlong - used) * innerAcross + waste + (marginsH * size.height + marginsV * size.width);
}

Size GroupArrangement::Place(const Rect& rect) {
    float innerAlong = (alongX_ ? rect.width : rect.height) - MarginsAlong();
    float innerAcross = (alongX_ ? rect.height : rect.width) - MarginsAcross();
    Distribute(innerAlong, innerAcross);
    float startAlong = (alongX_ ? rect.left : rect.top) + StartMarginAlong();
    float startAcross = (alongX_ ? rect.top : rect.left) + StartMarginAcross();
    float position = startAlong + AlignmentOffset(AlignmentAlong(), innerAlong - usedAlong_);
    if (appliesMargins_) {
        Size origin =
            ToSize(position, startAcross + AlignmentOffset(AlignmentAcross(), innerAcross - usedAcross_));
        group_.ContentOrigin(Point{origin.width, origin.height});
    }
    float spacing = Spacing();
    float previousTop = 0, previousUsed = 0, largestUsed = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (i > 0) position += spacing;
        const ItemRecord& record = records_[i];
        float top = startAcross + AlignmentOffset(AlignmentAcross(), innerAcross - record.across);
        Size used = children_[i]->Place(ToRect(position, top, record.along, record.across));
        float usedAlong = alongX_ ? used.width : used.height;
        float usedAcross = alongX_ ? used.height : used.width;
        if (i > 0 && i - 1 < separators_.size() && separators_[i - 1]) {
            // The separator spans only the shorter neighbour, so it never sticks out.
            bool previousShorter = previousUsed < usedAcross;
            float sepTop = previousShorter ? previousTop : top;
            float sepExtent = previousShorter ? previousUsed : usedAcross;
            separators_[i - 1]->Place(alongX_ ? 0 : 1,
                                      ToRect(position - spacing, sepTop, spacing, sepExtent));
        }
        position += usedAlong;
        previousTop = top;
        previousUsed = usedAcross;
        largestUsed = std::max(largestUsed, usedAcross);
    }
    Size result = ToSize(std::max(innerAlong, position - startAlong), std::max(innerAcross, largestUsed));
    if (appliesMargins_) group_.ContentSize(result);
    return result;
}

}  // namespace zelcore::arrange::impl

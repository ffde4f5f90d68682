/*
 * Lays out child candidates on one line, keeping one set of figures along and across that line and
 * turning them into widths and heights through alongX_. The row and column classes add only the
 * value of that flag, so the cached figures, the per-child records and the child calls all live in
 * the base class. A line keeps a reference to its group's parameters and does not own them, so the
 * group must outlive it.
 */
#pragma once

#include "canvas_core/arrange/Arrangeable.h"

#include <utility>
#include <vector>

namespace zelcore::arrange::impl {

// A row or a column of child candidates. Everything is worked out along the line
// and across it, so the row (along = x) and the column (along = y) share the code.
class GroupArrangement : public IArrangement {
public:
    Size Place(const Rect& rect) override;
    bool StretchesHorizontally() const override { return stretchesHorizontally_; }
    bool StretchesVertically() const override { return stretchesVertically_; }
    // Three 10 x 10 leaves in a column, without spacing or margins, have 30 along and 10 across;
    // alongX_ is false, so this returns 10 and MinHeight 30. The natural sizes below swap in the
    // same way.
    float MinWidth() const override { return alongX_ ? minAlong_ : minAcross_; }
    float MinHeight() const override { return alongX_ ? minAcross_ : minAlong_; }
    float NaturalWidth() const override { return alongX_ ? naturalAlong_ : naturalAcross_; }
    float NaturalHeight() const override { return alongX_ ? naturalAcross_ : naturalAlong_; }
    float ConstrainWidth(float width) override;
    float ConstrainHeight(float height) override;
    float Overflow(const Size& size) override;
    float Waste(const Size& size) override;
    void Measure() override;
    bool AppliesMargins() const override { return appliesMargins_; }
    virtual void ComputeNaturalWidth();
    virtual void ComputeNaturalHeight();

    const CandidateSet& children() const { return children_; }

protected:
    // The children come by value so that a caller can move its set in, while the separators are
    // stored as this line's own list.
    GroupArrangement(bool alongX, CandidateSet children, IGroupParameters& group,
                     const SeparatorList& separators, bool appliesMargins);

private:
    struct ItemRecord {
        float along = 0, across = 0;
        bool stretches = false;
    };

    // The group's figures seen along and across this line.
    float marginsAlong() const;
    float marginsAcross() const;
    float startMarginAlong() const;
    float startMarginAcross() const;
    float lineSpacing() const;
    float gaps() const;
    int alignmentAlong() const;
    int alignmentAcross() const;

    // A child's figures along and across this line.
    float childMinAlong(IArrangement& child) const;
    float childMinAcross(IArrangement& child) const;
    float childNaturalAlong(IArrangement& child) const;
    float childNaturalAcross(IArrangement& child) const;
    float childConstrainAlong(IArrangement& child, float along) const;
    float childConstrainAcross(IArrangement& child, float across) const;
    bool childStretchesAlong(IArrangement& child) const;
    float childWaste(IArrangement& child, float along, float across) const;
    Size toSize(float along, float across) const;
    Rect toRect(float along, float across, float alongExtent, float acrossExtent) const;

    float constrainAlong(float along);
    float constrainAcross(float across);
    float naturalAlongSum() const;
    float naturalAcrossMax() const;
    void distribute(float along, float across);
    void stretchPass(float& free, float& stretchingSum);

    bool alongX_;
    // The getters return these as they stand and compute nothing, so a caller that reads one
    // before it has been set gets -1, not a size.
    float minAlong_ = -1, minAcross_ = -1, naturalAlong_ = -1, naturalAcross_ = -1;
    IGroupParameters& group_;
    std::vector<ItemRecord> records_;
    float usedAlong_ = 0, usedAcross_ = 0;
    float lastAlong_ = 0, lastAcross_ = 0;
    CandidateSet children_;
    SeparatorList separators_;
    bool appliesMargins_;
    // Kept by screen direction, unlike the figures above, so their getters need no look at
    // alongX_.
    bool stretchesHorizontally_ = false, stretchesVertically_ = false;
};

// Passing true makes x the direction along the line, so widths come from the along figures.
class RowArrangement : public GroupArrangement {
public:
    RowArrangement(CandidateSet children, IGroupParameters& group, const SeparatorList& separators,
                   bool appliesMargins)
        : GroupArrangement(true, std::move(children), group, separators, appliesMargins) {}
};

// Passing false makes y the direction along the line, so heights come from the along figures.
class ColumnArrangement : public GroupArrangement {
public:
    ColumnArrangement(CandidateSet children, IGroupParameters& group, const SeparatorList& separators,
                      bool appliesMargins)
        : GroupArrangement(false, std::move(children), group, separators, appliesMargins) {}
};

}  // namespace zelcore::arrange::impl

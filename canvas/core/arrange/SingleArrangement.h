#pragma once

#include "canvas_core/arrange/Arrangeable.h"

namespace zelcore::arrange::impl {

// The one candidate of a leaf: a snapshot of the item's sizes, flags and margins
// taken when it is made, so the item is read again only after the leaf is out of date.
class SingleArrangement : public IArrangement {
public:
    explicit SingleArrangement(Single& item);

    Size Place(const Rect& rect) override;
    bool StretchesHorizontally() const override { return stretchesHorizontally_; }
    bool StretchesVertically() const override { return stretchesVertically_; }
    float MinWidth() const override { return minWidth_; }
    float MinHeight() const override { return minHeight_; }
    float NaturalWidth() const override { return naturalWidth_; }
    float NaturalHeight() const override { return naturalHeight_; }
    float ConstrainWidth(float width) override;
    float ConstrainHeight(float height) override;
    float Overflow(const Size& size) override;
    float Waste(const Size& size) override;
    void Measure() override {}
    bool AppliesMargins() const override { return true; }

private:
    Single& item_;
    bool stretchesHorizontally_, stretchesVertically_;
    float leftMargin_, topMargin_;
    float horizontalMargins_, verticalMargins_;
    float minWidth_, minHeight_, naturalWidth_, naturalHeight_;
};

}  // namespace zelcore::arrange::impl

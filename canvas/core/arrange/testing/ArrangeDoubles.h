#pragma once

#include "canvas_core/arrange/Arrangeable.h"

#include <functional>
#include <memory>
#include <vector>

namespace zelcore::arrange::testing {

// A leaf of fixed sizes that records where it was placed.
class TestLeaf : public Single {
public:
    TestLeaf(float width, float height) : width_(width), height_(height) {}

    float Width() const override { return width_; }
    float Height() const override { return height_; }
    // Until minimum() is called the minimum follows the natural size, so resize() moves both.
    float MinWidth() const override { return minWidth_ ? *minWidth_ : width_; }
    float MinHeight() const override { return minHeight_ ? *minHeight_ : height_; }
    bool StretchesHorizontally() const override { return stretchH_; }
    bool StretchesVertically() const override { return stretchV_; }
    // Counts only the calls that reach the test's own constraint; without one the counter stays at
    // 0. The method is const, hence the mutable counter.
    float ConstrainWidth(float width) const override {
        if (!constrainWidth_) return Single::ConstrainWidth(width);
        ++constrainCalls;
        return constrainWidth_(width);
    }
    float LeftMargin() const override { return margins_.left; }
    float TopMargin() const override { return margins_.top; }
    float RightMargin() const override { return margins_.width; }
    float BottomMargin() const override { return margins_.height; }
    Size Place(const Rect& rect) override {
        // Recorded before the callback runs, so onPlace already finds this rectangle in the list.
        placed.push_back(rect);
        if (onPlace) onPlace();
        // The item's own answer, so only the candidates consult the test's constraint.
        return Size{Single::ConstrainWidth(rect.width), Single::ConstrainHeight(rect.height)};
    }

    // The setters return the leaf so that they can be chained.
    TestLeaf& stretch(bool horizontally, bool vertically) {
        stretchH_ = horizontally;
        stretchV_ = vertically;
        return *this;
    }
    TestLeaf& minimum(float width, float height) {
        minWidth_ = std::make_unique<float>(width);
        minHeight_ = std::make_unique<float>(height);
        return *this;
    }
    // Left, top, right, bottom.
    TestLeaf& margins(float left, float top, float right, float bottom) {
        // A Rect serves as four margins here: its width holds the right one and its height the
        // bottom one.
        margins_ = Rect{left, top, right, bottom};
        return *this;
    }
    TestLeaf& constrain(std::function<float(float)> constrainWidth) {
        constrainWidth_ = std::move(constrainWidth);
        return *this;
    }
    // Tells no one about the change. A SingleArrangement made earlier keeps the old sizes until
    // the leaf's candidate is made again.
    void resize(float width, float height) {
        width_ = width;
        height_ = height;
    }

    std::vector<Rect> placed;
    std::function<void()> onPlace;
    mutable int constrainCalls = 0;

private:
    float width_, height_;
    std::unique_ptr<float> minWidth_, minHeight_;
    bool stretchH_ = false, stretchV_ = false;
    Rect margins_;
    std::function<float(float)> constrainWidth_;
};

struct SeparatorPlacement {
    int orientation;
    Rect rect;
};

class TestSeparator : public ISeparator {
public:
    void Place(int orientation, const Rect& rect) override { placed.push_back({orientation, rect}); }
    std::vector<SeparatorPlacement> placed;
};

// A host with stored parameters whose items are the test's boxes.
class TestHost : public DefaultGroup<DynamicGroup> {
public:
    explicit TestHost(GroupKind kind = GroupKind::AutoLayout)
        : DefaultGroup(static_cast<std::int32_t>(kind)) {}

    // Stops at the first item the visitor refuses and passes that refusal on as false; with no
    // items the answer is true.
    bool VisitItems(const IArrangeable::ConstVisitor& visitor) const override {
        for (const IArrangeable* item : items)
            if (!visitor(*item)) return false;
        return true;
    }
    bool VisitItems(const IArrangeable::Visitor& visitor) override {
        for (IArrangeable* item : items)
            if (!visitor(*item)) return false;
        return true;
    }
    ISeparator* CreateSeparator() override {
        // Requests are counted even when separators are off and the caller gets null.
        ++separatorsCreated;
        if (!separatorsOn) return nullptr;
        // Each separator has its own allocation, so pointers given out earlier stay valid when the
        // vector grows.
        separators.push_back(std::make_unique<TestSeparator>());
        return separators.back().get();
    }
    void RemoveSeparators() override {
        ++removals;
        // Destroys the separators, so pointers from CreateSeparator must not be used after this.
        separators.clear();
    }
    void ContentOrigin(const Point& origin) override { origins.push_back(origin); }
    void ContentSize(const Size& size) override { sizes.push_back(size); }

    // Gives tests the group itself, to prepare candidates, to rearrange, or to nest it as an item
    // of another host.
    impl::AbstractArrangeableGroup& box() const { return *group(); }

    std::vector<IArrangeable*> items;
    bool separatorsOn = false;
    int separatorsCreated = 0, removals = 0;
    std::vector<std::unique_ptr<TestSeparator>> separators;
    std::vector<Point> origins;
    std::vector<Size> sizes;
};

}  // namespace zelcore::arrange::testing

namespace zelcore::arrange::testing {

// A candidate whose sizes and measures are given outright.
class FixedCandidate : public impl::IArrangement {
public:
    // Only the minimum is required; the other numbers are public fields a test may overwrite at
    // any time.
    FixedCandidate(float minWidth, float minHeight) : minWidth(minWidth), minHeight(minHeight) {}

    Size Place(const Rect& rect) override { return Size{rect.width, rect.height}; }
    bool StretchesHorizontally() const override { return false; }
    bool StretchesVertically() const override { return false; }
    float MinWidth() const override { return minWidth; }
    float MinHeight() const override { return minHeight; }
    float NaturalWidth() const override { return naturalWidth; }
    float NaturalHeight() const override { return naturalHeight; }
    // Ignores the offer, so however much room there is the candidate takes its minimum.
    float ConstrainWidth(float) override { return minWidth; }
    float ConstrainHeight(float) override { return minHeight; }
    float Overflow(const Size&) override { return overflow; }
    float Waste(const Size&) override { return waste; }
    void Measure() override {}
    bool AppliesMargins() const override { return true; }

    float minWidth, minHeight;
    float naturalWidth = 1, naturalHeight = 1;
    float overflow = 0, waste = 0;
};

inline CandidateRef fixedCandidate(float minWidth, float minHeight) {
    return CandidateRef(new FixedCandidate(minWidth, minHeight));
}

}  // namespace zelcore::arrange::testing

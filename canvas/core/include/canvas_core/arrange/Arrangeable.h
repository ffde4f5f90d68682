#pragma once

#include "canvas_core/RefCountedObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Box arrangement: every box offers candidate arrangements, each with a minimum
// size, and the root places the candidate that suits its rectangle best.
namespace zelcore::arrange {

struct Point {
    float x = 0, y = 0;
};

struct Size {
    float width = 0, height = 0;
};

struct Rect {
    float left = 0, top = 0, width = 0, height = 0;
};

// A counted reference to a RefCountedObject: holding adds one, letting go releases one.
template <typename T>
class Counted {
public:
    Counted() = default;
    explicit Counted(T* object) : object_(object) {
        if (object_) object_->addRef();
    }
    Counted(const Counted& other) : Counted(other.object_) {}
    Counted(Counted&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Counted& operator=(Counted other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Counted() {
        if (object_) object_->Release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

namespace impl {

// One way of arranging a box.
class IArrangement : public utility::RefCountedObject {
public:
    // Places the box's content and answers the size it used.
    virtual Size Place(const Rect& rect) = 0;
    virtual bool StretchesHorizontally() const = 0;
    virtual bool StretchesVertically() const = 0;
    virtual float MinWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float NaturalWidth() const = 0;
    virtual float NaturalHeight() const = 0;
    // The width the candidate takes when offered that width.
    virtual float ConstrainWidth(float width) = 0;
    virtual float ConstrainHeight(float height) = 0;
    // Area of the content that does not fit the size.
    virtual float Overflow(const Size& size) = 0;
    // Area of the size that the content leaves empty.
    virtual float Waste(const Size& size) = 0;
    // Computes what construction left open.
    virtual void Measure() = 0;
    virtual bool AppliesMargins() const = 0;
};

}  // namespace impl

using CandidateRef = Counted<impl::IArrangement>;
using CandidateSet = std::vector<CandidateRef>;

class IArrangeable {
public:
    using ConstVisitor = std::function<bool(const IArrangeable&)>;
    using Visitor = std::function<bool(IArrangeable&)>;

    explicit IArrangeable(IArrangeable* parent = nullptr) : parent_(parent) {}
    IArrangeable(const IArrangeable&) = delete;
    IArrangeable& operator=(const IArrangeable&) = delete;
    virtual ~IArrangeable() = default;

    // Call the visitor on each direct child in order while it answers true, and
    // answer its last result; a box without children answers true at once.
    virtual bool VisitChildren(const ConstVisitor& visitor) const = 0;
    // The form the library itself uses, when a group collects its children.
    virtual bool VisitChildren(const Visitor& visitor) = 0;
    // Rebuilds the candidate set.
    virtual void Prepare() {}
    virtual const CandidateSet& GetCandidates() const = 0;

    // Arranges the whole tree within the rectangle, from the root.
    void Arrange(const Rect& rect);
    // Arranges the root again within its stored bounds.
    void ArrangeRoot();
    // Marks this box out of date and, when the root arranges automatically,
    // arranges the tree again.
    void Rearrange();
    void SetRootAutoArrange(bool autoArrange);
    bool IsRootAutoArrange() const;
    const CandidateSet& GetPreparedCandidates();

    IArrangeable* parent() const { return parent_; }
    void setParent(IArrangeable* parent) { parent_ = parent; }
    bool isValid() const { return valid_; }
    const Rect& bounds() const { return bounds_; }

    // Passes of one arrangement run: placing may mark the tree out of date again.
    static constexpr int kMaxPasses = 5;

private:
    IArrangeable& rootBox();
    const IArrangeable& rootBox() const;

    bool valid_ = false;
    bool autoArrange_ = true;
    Rect bounds_;
    IArrangeable* parent_ = nullptr;
};

// Adds a candidate unless one already in the set dominates it (is no larger in
// either direction), and removes those it dominates.
void AddCandidate(CandidateSet& candidates, CandidateRef candidate);
// The best candidate for the size, or none for an empty set.
CandidateRef ChooseCandidate(const CandidateSet& candidates, const Size& size);

// A leaf box: an item that knows its size and can be placed.
class Single : public IArrangeable {
public:
    Single() = default;

    bool VisitChildren(const ConstVisitor&) const override { return true; }
    bool VisitChildren(const Visitor&) override { return true; }
    void Prepare() override { ResetArrangement(); }
    const CandidateSet& GetCandidates() const override { return candidates_; }

    // Takes a fresh snapshot of the item as the leaf's only candidate.
    void ResetArrangement();

    virtual float MinWidth() const { return Width(); }
    virtual float MinHeight() const { return Height(); }
    virtual float ConstrainWidth(float width) const { return StretchesHorizontally() ? width : Width(); }
    virtual float ConstrainHeight(float height) const { return StretchesVertically() ? height : Height(); }
    virtual bool StretchesHorizontally() const { return false; }
    virtual bool StretchesVertically() const { return false; }
    virtual float LeftMargin() const { return 0; }
    virtual float RightMargin() const { return 0; }
    virtual float TopMargin() const { return 0; }
    virtual float BottomMargin() const { return 0; }
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    // Places the item and answers the size it used.
    virtual Size Place(const Rect& rect) = 0;

private:
    CandidateSet candidates_;
};

// A line drawn between neighbouring items.
class ISeparator {
public:
    // Orientation 0 lies between neighbours of a row, 1 between neighbours of a column.
    virtual void Place(int orientation, const Rect& rect) = 0;
    virtual ~ISeparator() = default;
};

using SeparatorList = std::vector<ISeparator*>;

namespace impl {

// What every group answers: its spacing, alignment and margins, its separators,
// and the candidates it builds for one combination of child candidates.
class IGroupParameters {
public:
    virtual float HorizontalSpacing() const { return 0; }
    virtual float VerticalSpacing() const { return 0; }
    // 0 start, 1 centre, 2 end; any other value acts as start.
    virtual int HorizontalAlignment() const { return 0; }
    virtual int VerticalAlignment() const { return 0; }
    virtual ISeparator* CreateSeparator() { return nullptr; }
    virtual void RemoveSeparators() {}
    virtual float LeftMargin() const { return 0; }
    virtual float RightMargin() const { return 0; }
    virtual float TopMargin() const { return 0; }
    virtual float BottomMargin() const { return 0; }
    virtual void ContentOrigin(const Point&) {}
    virtual void ContentSize(const Size&) {}
    virtual void BuildCandidates(CandidateSet& candidates, const CandidateSet& chosen,
                                 const SeparatorList& separators) = 0;

protected:
    ~IGroupParameters() = default;
};

class RowArrangement;
class ColumnArrangement;

// Makes a row or column candidate of the children, measured for its minimum size;
// it keeps the children it is given, so a caller done with its list moves it in.
template <typename Arrangement>
CandidateRef makeArrangement(CandidateSet children, IGroupParameters& group, const SeparatorList& separators,
                             bool appliesMargins);

// The base of every group: collects the children from the host, keeps one
// separator between neighbours and builds the candidates of every combination
// of child candidates.
class AbstractArrangeableGroup : public virtual IArrangeable, public IGroupParameters {
public:
    // Built candidates one preparation may spend before children beyond it offer
    // only their first candidate and wrapping keeps only even line splits: the
    // full product grows as 2^(n-1) with the items of a wrapping group.
    static constexpr std::uint64_t kBuildBudget = 4096;

    void Prepare() override;
    const CandidateSet& GetCandidates() const override { return candidates_; }

    void RebuildSeparators();
    const std::vector<IArrangeable*>& children() const { return children_; }
    const SeparatorList& separators() const { return separators_; }
    // Candidates the last preparation built (before pruning), for measurements.
    std::uint64_t builtCandidates() const { return builtCandidates_; }

protected:
    // How many candidates BuildCandidates makes for one combination of n items.
    virtual std::uint64_t buildCount(std::size_t items, bool evenSplitsOnly) const = 0;
    // Whether this preparation went past the budget with wrapping's full splits.
    bool usesEvenSplits() const { return evenSplitsOnly_; }
    void offer(CandidateSet& candidates, CandidateRef candidate);

private:
    void enumerate(CandidateSet& combination, std::size_t child);
    void planBudget();

    std::vector<IArrangeable*> children_;
    SeparatorList separators_;
    CandidateSet candidates_;
    // Candidates of each child that take part in the combinations.
    std::vector<std::size_t> choicesPerChild_;
    bool evenSplitsOnly_ = false;
    std::uint64_t builtCandidates_ = 0;
};

template <typename Arrangement>
class BasicArrangeableGroup : public virtual AbstractArrangeableGroup {
public:
    void BuildCandidates(CandidateSet& candidates, const CandidateSet& chosen,
                         const SeparatorList& separators) override {
        offer(candidates, makeArrangement<Arrangement>(chosen, *this, separators, true));
    }

protected:
    std::uint64_t buildCount(std::size_t, bool) const override { return 1; }
};

// Splits the items into consecutive lines in every way (or only evenly) and
// offers each split as a stack of lines.
void buildWrappedCandidates(AbstractArrangeableGroup& group, CandidateSet& candidates,
                            const CandidateSet& chosen, const SeparatorList& separators, bool evenSplitsOnly,
                            const std::function<void(CandidateSet&, CandidateRef)>& offer,
                            decltype(&makeArrangement<RowArrangement>) makeLine,
                            decltype(&makeArrangement<RowArrangement>) makeStack);
std::uint64_t wrappedBuildCount(std::size_t items, bool evenSplitsOnly);

template <typename Line, typename Stack>
class WrappingArrangeableGroup : public virtual AbstractArrangeableGroup {
public:
    void BuildCandidates(CandidateSet& candidates, const CandidateSet& chosen,
                         const SeparatorList& separators) override {
        buildWrappedCandidates(
            *this, candidates, chosen, separators, usesEvenSplits(),
            [this](CandidateSet& set, CandidateRef candidate) { offer(set, std::move(candidate)); },
            &makeArrangement<Line>, &makeArrangement<Stack>);
    }

protected:
    std::uint64_t buildCount(std::size_t items, bool evenSplitsOnly) const override {
        return wrappedBuildCount(items, evenSplitsOnly);
    }
};

template <typename First, typename Second>
class BinaryArrangeableGroup : public First, public Second {
public:
    void BuildCandidates(CandidateSet& candidates, const CandidateSet& chosen,
                         const SeparatorList& separators) override {
        First::BuildCandidates(candidates, chosen, separators);
        Second::BuildCandidates(candidates, chosen, separators);
    }

protected:
    std::uint64_t buildCount(std::size_t items, bool evenSplitsOnly) const override {
        std::uint64_t sum =
            First::buildCount(items, evenSplitsOnly) + Second::buildCount(items, evenSplitsOnly);
        return sum < First::buildCount(items, evenSplitsOnly) ? UINT64_MAX : sum;
    }
};

}  // namespace impl

class Row : public impl::BasicArrangeableGroup<impl::RowArrangement> {};
class Column : public impl::BasicArrangeableGroup<impl::ColumnArrangement> {};
// A row or a column, whichever suits.
class Flipping : public impl::BinaryArrangeableGroup<Row, Column> {};
// Rows of items stacked in a column, with every possible line break.
class HorizontalWrapping
    : public impl::WrappingArrangeableGroup<impl::RowArrangement, impl::ColumnArrangement> {};
// Columns of items side by side.
class VerticalWrapping
    : public impl::WrappingArrangeableGroup<impl::ColumnArrangement, impl::RowArrangement> {};
// Both wrappings.
class AutoLayout : public impl::BinaryArrangeableGroup<HorizontalWrapping, VerticalWrapping> {};

// The kinds a DynamicGroup can switch between, by number.
enum class GroupKind : std::int32_t {
    Row = 0,
    Column = 1,
    Flipping = 2,
    HorizontalWrapping = 3,
    VerticalWrapping = 4,
    AutoLayout = 5,
};

// A host whose group kind can change at run time. It gives the group its items
// and answers its parameters.
class DynamicGroup {
public:
    explicit DynamicGroup(std::int32_t kind);
    DynamicGroup(const DynamicGroup&) = delete;
    DynamicGroup& operator=(const DynamicGroup&) = delete;
    virtual ~DynamicGroup() = default;

    virtual bool VisitItems(const IArrangeable::ConstVisitor& visitor) const = 0;
    virtual bool VisitItems(const IArrangeable::Visitor& visitor) = 0;
    virtual float HorizontalSpacing() const { return 0; }
    virtual float VerticalSpacing() const { return 0; }
    virtual int HorizontalAlignment() const { return 0; }
    virtual int VerticalAlignment() const { return 0; }
    virtual float LeftMargin() const { return 0; }
    virtual float RightMargin() const { return 0; }
    virtual float TopMargin() const { return 0; }
    virtual float BottomMargin() const { return 0; }
    virtual ISeparator* CreateSeparator() { return nullptr; }
    virtual void RemoveSeparators() {}
    virtual void ContentOrigin(const Point&) {}
    virtual void ContentSize(const Size&) {}

    // Replaces the hosted group by one of the kind (0 to 5); another number is
    // stored while the old group stays in use.
    void SetGroupKind(std::int32_t kind);
    std::int32_t kind() const { return kind_; }
    const std::shared_ptr<impl::AbstractArrangeableGroup>& group() const { return group_; }

private:
    std::shared_ptr<impl::AbstractArrangeableGroup> group_;
    std::int32_t kind_;
};

// A group of the given kind that asks its host for its items and parameters.
template <typename Kind, typename Host>
class HostedGroup final : public Kind {
public:
    explicit HostedGroup(Host& host) : host_(host) {}

    bool VisitChildren(const IArrangeable::ConstVisitor& visitor) const override {
        return std::as_const(host_).VisitItems(visitor);
    }
    bool VisitChildren(const IArrangeable::Visitor& visitor) override { return host_.VisitItems(visitor); }
    float HorizontalSpacing() const override { return host_.HorizontalSpacing(); }
    float VerticalSpacing() const override { return host_.VerticalSpacing(); }
    int HorizontalAlignment() const override { return host_.HorizontalAlignment(); }
    int VerticalAlignment() const override { return host_.VerticalAlignment(); }
    ISeparator* CreateSeparator() override { return host_.CreateSeparator(); }
    void RemoveSeparators() override { host_.RemoveSeparators(); }
    float LeftMargin() const override { return host_.LeftMargin(); }
    float RightMargin() const override { return host_.RightMargin(); }
    float TopMargin() const override { return host_.TopMargin(); }
    float BottomMargin() const override { return host_.BottomMargin(); }
    void ContentOrigin(const Point& origin) override { host_.ContentOrigin(origin); }
    void ContentSize(const Size& size) override { host_.ContentSize(size); }

private:
    Host& host_;
};

// A host that answers its parameters from stored values, all 0 at first.
template <typename Base>
class DefaultGroup : public Base {
public:
    explicit DefaultGroup(std::int32_t kind) : Base(kind) {}

    float HorizontalSpacing() const override { return horizontalSpacing_; }
    float VerticalSpacing() const override { return verticalSpacing_; }
    int HorizontalAlignment() const override { return horizontalAlignment_; }
    int VerticalAlignment() const override { return verticalAlignment_; }
    float LeftMargin() const override { return leftMargin_; }
    float RightMargin() const override { return rightMargin_; }
    float TopMargin() const override { return topMargin_; }
    float BottomMargin() const override { return bottomMargin_; }

    void setSpacing(float horizontal, float vertical) {
        horizontalSpacing_ = horizontal;
        verticalSpacing_ = vertical;
    }
    void setAlignment(int horizontal, int vertical) {
        horizontalAlignment_ = horizontal;
        verticalAlignment_ = vertical;
    }
    void setMargins(float left, float top, float right, float bottom) {
        leftMargin_ = left;
        topMargin_ = top;
        rightMargin_ = right;
        bottomMargin_ = bottom;
    }

private:
    float leftMargin_ = 0, rightMargin_ = 0, topMargin_ = 0, bottomMargin_ = 0;
    float horizontalSpacing_ = 0, verticalSpacing_ = 0;
    int horizontalAlignment_ = 0, verticalAlignment_ = 0;
};

}  // namespace zelcore::arrange

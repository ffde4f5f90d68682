/*
 * Checks the layout engine in unusual situations: no views, a zero denominator, lengths at the
 * limits, repeated layouts, and a view whose height depends on its width. The tests build views
 * through TestLayout or directly through eve_t, evaluate them and, in several cases, lay them out
 * again at other sizes. Evaluating measures and places the views, whereas a later layout places
 * them without calling measure again.
 */
#include "testing/TestLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace tolvo;
using namespace tolvo::testing;

namespace {

using A = AlignmentKind;

// Without views the requested 100 by 100 is not used.
TEST(LayoutFaults, EmptyEngineAnswersZeroSize) {
    eve_t eve;
    EXPECT_EQ(eve.evaluate(eve_t::evaluate_relative, 100, 100), (std::pair<long, long>{0, 0}));
    EXPECT_EQ(eve.implementation().layout(eve_t::evaluate_absolute, 0, 0), (std::pair<long, long>{0, 0}));
}

// The only proportional child fills its row exactly: the denominator of its
// relative place is 0, and it stays at the running position.
TEST(LayoutFaults, ProportionalChildWithZeroDenominatorStaysAtThePosition) {
    TestLayout t;
    auto row = t.row({});
    auto child = t.leaf(row, 30, 10, aligned(A::Proportional));
    // The request of 60 does not stretch the child, which stays 30 long.
    t.evaluate(60, 0);
    EXPECT_EQ(TestLayout::placed(child, kHorizontal).position, 0);
    EXPECT_EQ(TestLayout::placed(child, kHorizontal).length, 30);
}

// A column of rows with label guides, a filling edit, a reverse button and
// drawings that overhang their boxes.
void buildDialog(TestLayout& t) {
    auto column = t.column({});
    // The labels carry their guides at 40 and 70, their right ends, so lining these up moves the
    // shorter label by 30.
    for (long label : {40L, 70L}) {
        auto row = t.row(column);
        t.leaf(row, label, 20, {}, {label});
        auto edit = t.leaf(row, 100, 20, aligned(A::Fill));
        TestLayout::object(edit).extents.horizontal().overhang = {3, 4};
        auto button = t.leaf(row, 60, 20, aligned(A::Reverse));
        TestLayout::object(button).extents.horizontal().overhang = {2, 9};
    }
    t.leaf(column, 120, 30, aligned(A::Center));
}

std::vector<place_data_t> placements(TestLayout& t) {
    std::vector<place_data_t> out;
    auto& views = t.eve.implementation().views();
    // Keeping just the leading visit records a view's place a single time.
    for (auto i = views.begin(); i != views.end(); ++i)
        if (i.is_leading()) out.push_back(i->place);
    return out;
}

TEST(LayoutFaults, RepeatedLayoutsMatchAFreshEvaluationAtEachSize) {
    TestLayout resized;
    buildDialog(resized);
    resized.evaluate();
    // The widths shrink, return to 500, drop to 0 and repeat 260, so anything left over from an
    // earlier layout would show up against the fresh one.
    for (long width : {500L, 150L, 500L, 0L, 260L, 260L}) {
        SCOPED_TRACE(width);
        const auto size = resized.layout(width, 0);
        TestLayout fresh;
        buildDialog(fresh);
        EXPECT_EQ(size, fresh.evaluate(width, 0));
        EXPECT_EQ(placements(resized), placements(fresh));
    }
}

TEST(LayoutFaults, LayoutWithoutEvaluationDoesNotMeasure) {
    TestLayout t;
    auto row = t.row({});
    auto leaf = t.leaf(row, 30, 10);
    t.evaluate();
    t.layout(80, 40);
    t.layout(40, 40);
    // evaluate measures once and places once; the two layouts add one place each, which makes 1
    // and 3.
    EXPECT_EQ(TestLayout::object(leaf).measures, 1);
    EXPECT_EQ(TestLayout::object(leaf).places, 3);
}

// Lengths near the limits of 32 bits saturate instead of wrapping.
TEST(LayoutFaults, HostileExtentsSaturate) {
    TestLayout t;
    layout_attributes_t wide = rowAttributes();
    wide.spacing = {LONG_MAX, LONG_MAX};
    wide.slice[kHorizontal].margin = {LONG_MAX, LONG_MIN};
    auto row = t.container({}, wide);
    t.leaf(row, LONG_MAX, LONG_MAX, {}, {LONG_MAX, LONG_MIN});
    t.leaf(row, LONG_MAX, LONG_MIN, aligned(A::Center));
    t.leaf(row, LONG_MIN, LONG_MAX, aligned(A::Proportional));
    t.leaf(row, LONG_MAX, LONG_MAX, aligned(A::Reverse), {LONG_MIN});
    // Only the widths are checked: the first stops at LONG_MAX, and the later request of 1 is met
    // exactly.
    const auto size = t.evaluate();
    EXPECT_EQ(size.first, LONG_MAX);
    const auto shrunk = t.layout(1, LONG_MIN);
    EXPECT_EQ(shrunk.first, 1);
}

// Text that wraps: its height is known once its width is.
struct WrappingText {
    long area = 1000;
    place_data_t placed;
    void measure(extents_t& e) {
        e.horizontal().length = 10;
        e.vertical().length = 0;
    }
    void measure_vertical(extents_t& e, const place_data_t& horizontal) {
        // Area 1000 is 10 high at width 100 and 20 high at width 50. The width must not be 0.
        e.vertical().length = area / horizontal.horizontal().length;
    }
    void place(const place_data_t& p) { placed = p; }
};

}  // namespace

namespace tolvo {
// C++ wants a specialization in its template's namespace and declared before its first use, so it
// stands here, ahead of the test that makes a poly from a WrappingText*.
inline namespace version_1 {

// Wrapping text offers the second measuring pass.
template <>
struct poly_placeable_instance<WrappingText*>
    : poly_instance<WrappingText*, poly_placeable_twopass_interface, poly_placeable_instance<WrappingText*>> {
    using poly_instance::poly_instance;
    void measure(extents_t& result) override { this->target().measure(result); }
    void place(const place_data_t& place_data) override { this->target().place(place_data); }
    void measure_vertical(extents_t& e, const place_data_t& p) override {
        this->target().measure_vertical(e, p);
    }
};

}  // namespace version_1
}  // namespace tolvo

namespace {

TEST(LayoutFaults, TwoPassViewsMeasureTheirHeightAtTheirWidth) {
    WrappingText text;
    // The holder is given a pointer, so the test can read from text what was placed.
    poly<placeable> holder(&text);
    eve_t eve;
    layout_attributes_t filled = aligned(A::Fill);
    eve.add_placeable({}, filled, false, &holder);
    EXPECT_EQ(eve.evaluate(eve_t::evaluate_relative, 100, 0), (std::pair<long, long>{100, 10}));
    // layout runs the second pass again, so the height follows the new width without another
    // evaluate.
    EXPECT_EQ(eve.implementation().layout(eve_t::evaluate_relative, 50, 0), (std::pair<long, long>{50, 20}));
    EXPECT_EQ(text.placed.vertical().length, 20);
}

}  // namespace

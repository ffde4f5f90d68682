/*
 * Tests the slider, scroll bar and progress bar adapters: how their parameters become a direction,
 * a range or a size, and which values they send back. The tests drive the controls through their
 * own notifications and collect what the monitor callback receives. Edge cases are a missing
 * format, an unknown orientation, and values outside the range or not finite.
 */
#include "canvas_binding_adapters/eve/EveRangeAdapters.h"
#include "testing/AdapterWindowTest.h"
#include "testing/ParameterDictionaries.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace zeladameve;
using eve_testing::dict;
using tolvo::any_regular_t;
using tolvo::name_t;

namespace {

any_regular_t number(double value) { return any_regular_t(value); }
// Builds the format parameter: a dictionary with the two ends of the range under first and last.
any_regular_t range(double first, double last) {
    return any_regular_t(dict({{"first", number(first)}, {"last", number(last)}}));
}

class RangeAdapters : public eve_testing::AdapterWindowTest {};

TEST_F(RangeAdapters, OrientationAndPointerSideGiveTheSliderDirection) {
    struct Case {
        const char* orientation;
        const char* point;
        std::int32_t direction;
    };
    // Horizontal sliders take 0 to 2 and vertical ones 3 to 5. The last number of each group is
    // for a point that names no side of that orientation, such as up on a vertical slider.
    for (const Case c : {Case{"horizontal", "up", 0}, Case{"horizontal", "down", 1}, Case{"horizontal", "none", 2},
                         Case{"vertical", "left", 3}, Case{"vertical", "right", 4}, Case{"vertical", "up", 5}})
        EXPECT_EQ(UI_EveSliderAdapter::direction_for(name_t(c.orientation), name_t(c.point)), c.direction)
            << c.orientation << " " << c.point;

    // For a vertical slider minLength sets the height, here 80, while the width is the ideal
    // thickness for direction 3.
    auto* vertical = make<UI_EveSliderAdapter>(dict({{"orientation", any_regular_t(name_t("vertical"))},
                                                     {"slider_point", any_regular_t(name_t("left"))},
                                                     {"minLength", number(80)}}));
    EXPECT_EQ(vertical->control->GetDirection(), 3);
    const auto bounds = vertical->control->GetBounds(false);
    EXPECT_FLOAT_EQ(bounds.width, zelui::ui::UI_Slider::GetIdealThickness(3, false));
    EXPECT_FLOAT_EQ(bounds.height, 80.0f);
}

TEST_F(RangeAdapters, ASliderWithoutFormatHasAnEmptyRangeAndSendsEveryChangedValue) {
    auto* plain = make<UI_EveSliderAdapter>();
    EXPECT_EQ(plain->control->GetMinimum(), 0.0);
    EXPECT_EQ(plain->control->GetMaximum(), 0.0);
    EXPECT_EQ(plain->control->GetIntervalCount(), 0u);

    // A range from 0 to 10 gives ten intervals, one for each whole step.
    auto* adapter = make<UI_EveSliderAdapter>(dict({{"format", range(0, 10)}}));
    EXPECT_EQ(adapter->control->GetIntervalCount(), 10u);
    std::vector<double> sent;
    // The value 4 arrives once although both begin and update follow it, because the update finds
    // it unchanged. The 6 arrives once, by the time of the commit.
    adapter->monitor([&](const double& value) { sent.push_back(value); });
    adapter->control->SetValue(4);
    adapter->control->NotifyInteractionBegin();
    adapter->control->NotifyInteractionUpdate(0);
    adapter->control->SetValue(6);
    adapter->control->NotifyInteractionCommit();
    EXPECT_EQ(sent, (std::vector<double>{4, 6})) << "the first interaction sends, an unchanged value does not";
}

TEST_F(RangeAdapters, AScrollBarOfNoKnownOrientationIsKindZeroWithZeroBounds) {
    auto* adapter = make<UI_EveScrollBarAdapter>(dict({{"orientation", any_regular_t(std::string("diagonal"))},
                                                      {"minLength", number(50)}}));
    // Without a known orientation the requested length of 50 is ignored and both measured sides
    // are 0.
    EXPECT_EQ(adapter->kind, 0u);
    tolvo::extents_t extents;
    adapter->measure(extents);
    EXPECT_EQ(extents.horizontal().length, 0);
    EXPECT_EQ(extents.vertical().length, 0);
    auto* vertical = make<UI_EveScrollBarAdapter>(dict({{"orientation", any_regular_t(std::string("vertical"))},
                                                      {"minLength", number(50)}, {"minThickness", number(15)}}));
    EXPECT_EQ(vertical->kind, 4u);
    std::vector<UI_EveScrollBarAdapter::run_t> sent;
    vertical->monitor([&](const UI_EveScrollBarAdapter::run_t& run) { sent.push_back(run); });
    // The run is low 5 and high 20. Display and the notification together produce one sent run,
    // and it equals the adapter's stored last value.
    vertical->display({5.0f, 20.0f});
    EXPECT_EQ(vertical->control->GetLow(), 5.0f);
    vertical->control->NotifyChanged();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], vertical->last_value);
}

TEST_F(RangeAdapters, AProgressBarShowsHowFarTheValueIsThroughItsRange) {
    auto* adapter = make<UI_EveProgressBarAdapter>(dict({{"format", range(10, 20)}}));
    struct Case {
        double value;
        unsigned amount;
    };
    // With a range of 10 to 20 the total is 10 and the amount is the value minus 10, held between
    // 0 and 10: 15 gives 5, 5 gives 0 and 30 gives 10. Not-a-number counts as 0 and positive
    // infinity as full.
    for (const Case c : {Case{5, 0}, Case{15, 5}, Case{30, 10}, Case{std::numeric_limits<double>::quiet_NaN(), 0},
                         Case{std::numeric_limits<double>::infinity(), 10}}) {
        adapter->display(c.value);
        EXPECT_EQ(adapter->control->GetAmount(), c.amount) << c.value;
        EXPECT_EQ(adapter->control->GetTotal(), 10u);
    }
}

}  // namespace

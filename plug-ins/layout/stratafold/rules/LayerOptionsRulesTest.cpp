/*
 * Checks the dialog's rules with tables of inputs and expected results: names, setting commands,
 * combined switches and colours. The name cases share one list of three layers, so the edited
 * index alone decides whether "Art" or "Text" counts as taken. The setting cases pair each switch
 * state with a known or absent current value.
 */
#include "LayerOptionsRules.h"

#include <gtest/gtest.h>

namespace stratafold {
namespace {

// Index 1 is "Art", which may therefore keep its name but not become "Text". The comparison is
// exact, so "art" is free beside "Art". Control characters that are not white space survive
// trimming, and a name of 10000 characters passes because no length limit applies.
TEST(LayerNameCheck, RefusesEmptyAndOtherLayersNames) {
    const std::vector<std::string> names = {"Layer 1", "Art", "Text"};
    const std::string longName(10000, 'x');
    struct Case {
        std::string text;
        std::optional<std::size_t> edited;
        bool several;
        NameProblem problem;
        std::string name;
    } const cases[] = {
        {"   ", std::nullopt, false, NameProblem::Empty, ""},
        {"", 1, false, NameProblem::Empty, ""},
        {"\t\r\n", 1, false, NameProblem::Empty, ""},
        {"  Art ", 1, false, NameProblem::None, "Art"},         // its own name
        {" Text\t", 1, false, NameProblem::Duplicate, "Text"},  // another layer's
        {"Text", std::nullopt, false, NameProblem::Duplicate, "Text"},
        {"art", std::nullopt, false, NameProblem::None, "art"},
        {"", std::nullopt, true, NameProblem::None, ""},  // several layers keep their names
        {longName, std::nullopt, false, NameProblem::None, longName},
        {"\x01\x02 a \x7f", std::nullopt, false, NameProblem::None, "\x01\x02 a \x7f"},
    };
    for (const Case& c : cases) {
        // Cuts the trace short, since one case has a text of 10000 characters.
        SCOPED_TRACE(c.text.substr(0, 20));
        const NameCheck check = checkLayerName(c.text, names, c.edited, c.several);
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.name, c.name);
    }
    EXPECT_STREQ(problemKey(NameProblem::Empty), "EmptyLayerName");
    EXPECT_STREQ(problemKey(NameProblem::Duplicate), "DuplicateLayer");
}

// When a current value exists it decides and the new-layer value is ignored: On over false gives
// true even though the new-layer value is already true. Without a current value the new-layer
// value takes its place, so On against true gives nothing and Off gives false.
TEST(LayerSettingCommand, OnlyForASwitchThatDiffers) {
    struct Case {
        TriState state;
        std::optional<bool> current;
        bool newLayerValue;
        std::optional<bool> value;
    } const cases[] = {
        {TriState::Mixed, false, true, std::nullopt},  // a mixed switch makes no command
        {TriState::Mixed, std::nullopt, false, std::nullopt},
        {TriState::On, true, false, std::nullopt},
        {TriState::On, false, true, true},
        {TriState::Off, true, true, false},
        {TriState::On, std::nullopt, true, std::nullopt},  // new layer, as proposed
        {TriState::Off, std::nullopt, true, false},
        {TriState::On, std::nullopt, false, true},
    };
    for (const Case& c : cases) EXPECT_EQ(settingValue(c.state, c.current, c.newLayerValue), c.value);
}

TEST(LayerSettingCommand, SwitchesCombineAndPrintFollowsShow) {
    EXPECT_EQ(combinedSetting({true, true}), TriState::On);
    EXPECT_EQ(combinedSetting({false, false}), TriState::Off);
    EXPECT_EQ(combinedSetting({true, false, true}), TriState::Mixed);
    EXPECT_FALSE(printSwitchEnabled(TriState::Off));
    EXPECT_TRUE(printSwitchEnabled(TriState::Mixed));
    EXPECT_TRUE(printSwitchEnabled(TriState::On));
    // These two pin the table's order, show first and print second, since OK applies the switches
    // in that order.
    EXPECT_EQ(kLayerSwitches[0].widget, 0x4816u);
    EXPECT_EQ(kLayerSwitches[1].command, 0x323u);
}

// Layers whose colours differ show no colour; rounding is no difference.
TEST(LayerColorCombination, OneColourOnlyWhenEveryComponentAgrees) {
    // The tolerance is 1e-8 per component: a difference of 1e-9 passes and one of 1e-7 does not.
    const struct {
        std::vector<double> first, other;
        bool same;
    } cases[] = {
        {{1, 0.5, 0}, {1, 0.5, 0}, true},
        {{1, 0.5, 0}, {1, 0.5 + 1e-9, 0}, true},
        {{1, 0.5, 0}, {1, 0.5 + 1e-7, 0}, false},
        {{1, 0.5, 0}, {1, 0.5}, false},  // another number of components
        {{}, {}, true},                  // neither has a colour
        {{}, {0, 0, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(sameLayerColor(c.first, c.other), c.same) << c.other.size();
}

}  // namespace
}  // namespace stratafold

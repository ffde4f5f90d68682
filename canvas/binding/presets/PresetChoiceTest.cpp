/*
 * Checks the choice rules on hand-made categories, without a window or a sheet. The small builders
 * make dictionaries of the shape the chooser reads, and the tests cover the order of the shown
 * list, the best match for a model, and the way from items to presets and back.
 */
#include "canvas_presets/PresetChoice.h"

#include "testing/ParameterDictionaries.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace zeladameve;
using tolvo::any_regular_t;
using tolvo::array_t;
using tolvo::dictionary_t;
using tolvo::name_t;

namespace {

dictionary_t values(std::initializer_list<std::pair<const char*, int>> pairs) {
    dictionary_t made;
    for (const auto& [cell, value] : pairs) made[name_t(cell)] = any_regular_t(value);
    return made;
}

any_regular_t preset(const char* name, const dictionary_t& value) {
    dictionary_t made;
    made[name_t("name")] = any_regular_t(name);
    made[name_t("value")] = any_regular_t(value);
    return any_regular_t(made);
}

// The presets are given as ready values, so a test can nest the builders and read like the list it
// describes.
any_regular_t category(const char* name, std::initializer_list<any_regular_t> presets) {
    dictionary_t made;
    made[name_t("name")] = any_regular_t(name);
    made[name_t("items")] = any_regular_t(eve_testing::arr(presets));
    return any_regular_t(made);
}

TEST(PresetChoice, TheShownCategoriesFrameTheAdditionalOnes) {
    const array_t additional = eve_testing::arr({category("Built in", {})});
    const array_t user = eve_testing::arr({category("User_Presets", {})});
    std::vector<std::string> names;
    for (const any_regular_t& c : shown_categories("Custom", additional, user))
        names.push_back(tolvo::get_value(c.cast<dictionary_t>(), name_t("name")).cast<tolvo::string_t>().str());
    EXPECT_EQ(names, (std::vector<std::string>{"Custom", "", "Built in", "", "User_Presets"}));
    // Without additional categories only "Custom", one separator and the user's category remain.
    EXPECT_EQ(shown_categories("Custom", {}, user).size(), 3u);
}

TEST(PresetChoice, TheMatchingPresetHasTheMostEntriesAndComesFirst) {
    // In the combined list "Custom" is 0, the separators are 1 and 4, "A" is 2, "B" is 3 and
    // "User" is 5.
    const array_t categories = shown_categories(
        "Custom",
        eve_testing::arr({category("A", {preset("none", {}), preset("w", values({{"w", 1}})), preset("wh", values({{"w", 1}, {"h", 2}}))}),
         category("B", {preset("wh again", values({{"w", 1}, {"h", 2}})), preset("h", values({{"h", 2}}))})}),
        eve_testing::arr({category("User", {preset("whd", values({{"w", 1}, {"h", 2}, {"d", 3}}))})}));
    // A model and the category and preset index expected for it, or nothing if no preset fits.
    struct Case {
        dictionary_t model;
        std::optional<std::pair<std::size_t, std::size_t>> found;
    };
    // For w = 1 and h = 2, "wh" beats "w" by having more entries and "wh again" by coming first.
    // With h = 5 only "w" still fits. With h alone, "wh" does not fit because the model has no w.
    // The empty preset "none" never matches, not even the empty model.
    const std::vector<Case> table = {
        {values({{"w", 1}, {"h", 2}}), std::make_pair(2u, 2u)},
        {values({{"w", 1}, {"h", 2}, {"d", 3}}), std::make_pair(5u, 0u)},
        {values({{"w", 1}, {"h", 5}}), std::make_pair(2u, 1u)},
        {values({{"h", 2}}), std::make_pair(3u, 1u)},
        {values({{"w", 9}, {"h", 9}}), std::nullopt},
        {values({}), std::nullopt},
    };
    for (std::size_t i = 0; i != table.size(); ++i) {
        const auto match = find_matching_preset(categories, table[i].model);
        // Must be an assertion that ends the test, because the expected value is read below
        // whenever a match was found.
        ASSERT_EQ(match.has_value(), table[i].found.has_value()) << i;
        if (!match) continue;
        EXPECT_EQ(match->category, table[i].found->first) << i;
        EXPECT_EQ(match->preset, table[i].found->second) << i;
    }
}

// Presets without a name get no item; the items still lead to their own presets.
TEST(PresetChoice, ItemsLeadToTheirPresetsPastNamelessOnes) {
    const any_regular_t c = category("C", {preset("", values({{"a", 1}})), preset("one", values({{"a", 2}})),
                                           preset("", {}), preset("three", values({{"a", 3}}))});
    const std::vector<std::size_t> indexes = preset_item_indexes(c.cast<dictionary_t>());
    // The named presets sit at 1 and 3, so preset 3 is item 1, and the nameless preset 0 has no
    // item.
    EXPECT_EQ(indexes, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(item_of_preset(indexes, 3), std::optional<std::size_t>(1));
    EXPECT_EQ(item_of_preset(indexes, 0), std::nullopt);
    EXPECT_TRUE(category_presets(dictionary_t()).empty());

    // Wrong kinds leave with the value library's errors.
    dictionary_t nameless;
    // A preset with no name entry at all is an error, unlike one whose name is empty.
    nameless[name_t("items")] = any_regular_t(eve_testing::arr({any_regular_t(dictionary_t())}));
    EXPECT_THROW(preset_item_indexes(nameless), std::out_of_range);
    dictionary_t numbered;
    numbered[name_t("items")] = any_regular_t(1);
    EXPECT_THROW(preset_item_indexes(numbered), tolvo::bad_cast);
}

}  // namespace

// Adam texts parsed into a property sheet and updated.

#include "AdamFixtures.h"
#include "canvas_adam/AdamParser.h"
#include "canvas_sheet/SheetT.h"
#include "canvas_values/StreamErrorT.h"
#include "testing/SheetText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace tolvo;
using tolvo_test::canvas_data_sheet;
using tolvo_test::dictionary_of;
using tolvo_test::shown_after_update;

namespace {

// The suite made here lives just for this call, and its callbacks write straight into the sheet. A
// parse error leaves as an exception, so a caller that catches it can still look at what was
// declared before.
void parse_into(sheet_t& sheet, const std::string& text) {
    std::istringstream in(text);
    parse_adam(in, line_position_t(name_t("adam expression")), bind_adam_callback_suite(sheet));
}

}  // namespace

TEST(AdamSheet, CanvasDataSheetGivesItsValuesAndStates) {
    const std::string text = canvas_data_sheet();
    ASSERT_FALSE(text.empty());
    sheet_t sheet;
    parse_into(sheet, text);
    std::vector<bool> states;
    // The monitor is attached before the first update, so that states has an entry by the time the
    // steps below read its last one.
    sheet.monitor_state(name_t("brightness_change_suite"), [&states](bool ok) { states.push_back(ok); });
    const dictionary_t empty_colour =
        dictionary_of({{"red", empty_t()}, {"blue", empty_t()}, {"green", empty_t()}, {"alpha", empty_t()}});
    EXPECT_EQ(shown_after_update(sheet, "brightness_change_suite"),
              any_regular_t(dictionary_of(
                  {{"canvas_background_color", empty_colour}, {"canvas_brightness_value", empty_t()}})));
    EXPECT_EQ(shown_after_update(sheet, "font_specs_change_suite"),
              any_regular_t(
                  dictionary_of({{"canvas_theme_font", empty_t()}, {"canvas_theme_font_size", empty_t()}})));

    // Each step sets the brightness and names the state expected after the update. 1.5 and -0.1
    // turn the state false, yet the cell still shows the number that was set: a broken condition
    // is reported and the value is kept. An empty value counts as valid.
    struct Step {
        any_regular_t brightness;
        bool valid;
    };
    const Step steps[] = {{0.35, true}, {1.5, false}, {-0.1, false}, {0.5, true}, {empty_t(), true}};
    for (const Step& step : steps) {
        sheet.set(name_t("canvas_brightness_value"), step.brightness);
        const any_regular_t shown = shown_after_update(sheet, "brightness_change_suite");
        EXPECT_EQ(shown.cast<dictionary_t>().find(name_t("canvas_brightness_value"))->second,
                  step.brightness);
        // Comparing the last report, and not the number of reports, leaves open how often the
        // sheet calls the monitor.
        EXPECT_EQ(states.back(), step.valid);
    }
}

// Two sheets of one text share one name space; declarations before an error
// stay in the sheet.
TEST(AdamSheet, SheetsShareOneNameSpaceAndKeepWhatCameBeforeAnError) {
    sheet_t sheet;
    // The x of the first sheet is read by the second, so y is 2 * 3 = 6.
    parse_into(sheet, "sheet a { input: x: 2; } sheet b { output: y <== x * 3; }");
    EXPECT_EQ(shown_after_update(sheet, "y"), any_regular_t(6.0));

    sheet_t partial;
    // The initializer of b reads c before c is declared, which ends the parse. By then a is
    // already in the sheet and still updates to 1.
    EXPECT_THROW(parse_into(partial, "sheet s { interface: a: 1; b: c; c: 2; }"), std::exception);
    EXPECT_EQ(shown_after_update(partial, "a"), any_regular_t(1.0));
}

TEST(AdamSheet, RelateClausesReachTheSheet) {
    sheet_t sheet;
    // The starting values already agree with both clauses: 5 * 2 is 10 and 10 / 2 is 5.
    parse_into(sheet, R"(sheet s {
        interface: w: 10; h: 5;
        logic: relate { w <== h * 2; h <== w / 2; }
        output: r <== {w: w, h: h};
    })");
    EXPECT_EQ(shown_after_update(sheet, "r"), any_regular_t(dictionary_of({{"w", 10.0}, {"h", 5.0}})));
    // The newly set w must win over the older h, so the clause for h runs and gives 40 / 2 = 20.
    // Were h kept instead, w would fall back to 10.
    sheet.set(name_t("w"), any_regular_t(40.0));
    EXPECT_EQ(shown_after_update(sheet, "r"), any_regular_t(dictionary_of({{"w", 40.0}, {"h", 20.0}})));
}

// The preset dialogs' sheets: the result names what the checked boxes keep.
TEST(AdamSheet, PresetSheetsFollowTheirCells) {
    sheet_t save;
    parse_into(save, tolvo_test::save_preset_sheet);
    EXPECT_EQ(shown_after_update(save, "result"),
              any_regular_t(dictionary_of({{"preset__name__", string_t("My preset")},
                                           {"width", true},
                                           {"height", true},
                                           {"color", true}})));
    // Clearing c changes the color entry of the result to false; the entry itself stays in the
    // dictionary.
    save.set(name_t("c"), any_regular_t(false));
    save.set(name_t("preset__name__"), any_regular_t(string_t("Night")));
    EXPECT_EQ(
        shown_after_update(save, "result"),
        any_regular_t(dictionary_of(
            {{"preset__name__", string_t("Night")}, {"width", true}, {"height", true}, {"color", false}})));

    sheet_t remove;
    parse_into(remove, tolvo_test::delete_preset_sheet);
    EXPECT_EQ(shown_after_update(remove, "result"), any_regular_t(dictionary_of({{"preset__name__", 0.0}})));
    remove.set(name_t("preset__name__"), any_regular_t(2.0));
    EXPECT_EQ(shown_after_update(remove, "result"), any_regular_t(dictionary_of({{"preset__name__", 2.0}})));
}

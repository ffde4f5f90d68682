// The sheets the canvas itself declares: its data sheet and the two sheets of
// the preset dialogs, declared cell by cell as their adam texts would.

#include "testing/SheetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tolvo;
using tolvo_test::dictionary_of;
using tolvo_test::recording_view;
using tolvo_test::sheet_fixture;

namespace {

// The canvas data sheet, with views and state monitors on both suites.
struct canvas_data_sheet : sheet_fixture {
    std::vector<any_regular_t> brightness_shown, font_shown;
    std::vector<bool> brightness_states, font_states;
    // Each view writes through the address of its vector, and the state monitors below capture
    // this, so a copied or moved fixture would still record into the first one.
    poly<view> brightness_view{recording_view{&brightness_shown}};
    poly<view> font_view{recording_view{&font_shown}};

    canvas_data_sheet() {
        // No interface cell here has a defining expression, so each takes its value from its own
        // input. The invariant lets empty through by its first comparison; 1.5 fails the upper
        // bound and -0.1 the lower.
        text.interface("canvas_background_color", "{red: empty, blue: empty, green: empty, alpha: empty}")
            .interface("canvas_brightness_value", "empty")
            .interface("canvas_theme_values", "empty")
            .interface("canvas_theme_font", "empty")
            .interface("canvas_theme_font_size", "empty")
            .output("brightness_change_suite", "{canvas_background_color: canvas_background_color, "
                                               "canvas_brightness_value: canvas_brightness_value}")
            .output("font_specs_change_suite",
                    "{canvas_theme_font: canvas_theme_font, canvas_theme_font_size: canvas_theme_font_size}")
            .invariant("brightness_valid",
                       "canvas_brightness_value == empty || "
                       "(canvas_brightness_value >= 0.0 && canvas_brightness_value <= 1.0)");
        // The monitors go on before the first update, so the histories start with what attaching
        // reports, an empty value or false, and the first update adds the second entry.
        sheet.monitor_value(name_t("brightness_change_suite"), brightness_view);
        sheet.monitor_value(name_t("font_specs_change_suite"), font_view);
        sheet.monitor_state(name_t("brightness_change_suite"),
                            [this](bool ok) { brightness_states.push_back(ok); });
        sheet.monitor_state(name_t("font_specs_change_suite"),
                            [this](bool ok) { font_states.push_back(ok); });
        sheet.update();
    }

    // The suites stay as they were until update recalculates them, so both calls are needed before
    // a test reads a result.
    void set_brightness(const any_regular_t& value) {
        sheet.set(name_t("canvas_brightness_value"), value);
        sheet.update();
    }
};

// The four components are present with empty values, as the colour's initializer spells them; a
// dictionary without these keys would not compare equal.
const dictionary_t empty_colour =
    dictionary_of({{"red", empty_t()}, {"blue", empty_t()}, {"green", empty_t()}, {"alpha", empty_t()}});

}  // namespace

TEST(SheetRealSheets, CanvasDataSheetStartsEmptyAndValid) {
    canvas_data_sheet f;
    EXPECT_EQ(f.brightness_shown.back(),
              any_regular_t(dictionary_of(
                  {{"canvas_background_color", empty_colour}, {"canvas_brightness_value", empty_t()}})));
    EXPECT_EQ(f.font_shown.back(), any_regular_t(dictionary_of({{"canvas_theme_font", empty_t()},
                                                                {"canvas_theme_font_size", empty_t()}})));
    // False is the report on attaching, before anything was computed; true comes from the first
    // update, where an empty brightness passes the invariant.
    EXPECT_EQ(f.brightness_states, (std::vector<bool>{false, true}));
    EXPECT_EQ(f.font_states, (std::vector<bool>{false, true}));
}

// In-range values pass; an out-of-range one marks the brightness suite, and
// only it, until a valid value comes back.
TEST(SheetRealSheets, CanvasDataSheetChecksTheBrightness) {
    canvas_data_sheet f;
    struct Step {
        any_regular_t brightness;
        bool valid;
    };
    // Only changes of state are reported: 0.35, 0.0 and 1.0 keep true, 1.5 reports false, -0.1
    // repeats it silently, 0.5 reports true, and empty adds nothing. Both bounds belong to the
    // range.
    const Step steps[] = {{0.35, true},  {0.0, true}, {1.0, true},      {1.5, false},
                          {-0.1, false}, {0.5, true}, {empty_t(), true}};
    for (const Step& step : steps) {
        f.set_brightness(step.brightness);
        EXPECT_EQ(f.output("brightness_change_suite").invariant_ok, step.valid);
        // The invariant reads only the brightness cell, which contributes nothing to the font
        // suite, so its failure cannot reach that suite.
        EXPECT_TRUE(f.output("font_specs_change_suite").invariant_ok);
        // The value goes out to the view even when it fails the invariant, so 1.5 is expected here
        // just like 0.5.
        EXPECT_EQ(
            f.brightness_shown.back().cast<dictionary_t>().find(name_t("canvas_brightness_value"))->second,
            step.brightness);
    }
    EXPECT_EQ(f.brightness_states, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(f.font_states, (std::vector<bool>{false, true}));
    // The font suite did not change, so its view heard only the first value.
    EXPECT_EQ(f.font_shown.size(), 2u);
}

TEST(SheetRealSheets, CanvasDataSheetPassesColoursAndFonts) {
    canvas_data_sheet f;
    const dictionary_t red = dictionary_of({{"red", 1.0}, {"green", 0.0}, {"blue", 0.0}, {"alpha", 1.0}});
    f.sheet.set(dictionary_of({{"canvas_background_color", red}, {"canvas_theme_font_size", 13.0}}));
    f.sheet.update();
    EXPECT_EQ(f.brightness_shown.back().cast<dictionary_t>().find(name_t("canvas_background_color"))->second,
              any_regular_t(red));
    EXPECT_EQ(f.font_shown.back(), any_regular_t(dictionary_of({{"canvas_theme_font", empty_t()},
                                                                {"canvas_theme_font_size", 13.0}})));
    // Every interface cell reaches at least its own output half; the marked
    // colour is left out as unchanged.
    EXPECT_EQ(f.sheet.contributing(dictionary_of({{"canvas_background_color", red}})),
              dictionary_of({{"canvas_brightness_value", empty_t()},
                             {"canvas_theme_values", empty_t()},
                             {"canvas_theme_font", empty_t()},
                             {"canvas_theme_font_size", 13.0}}));
}

// The add-preset dialog's sheet: a name and one interface cell per checkbox;
// the result names which cells the preset keeps.
TEST(SheetRealSheets, SavePresetSheetFollowsItsCheckboxes) {
    sheet_fixture f;
    // Both width and height read b and only color reads c, so clearing b below turns two entries
    // of the result false and leaves color true.
    f.text.interface("preset__name__", "'My preset'")
        .interface("b", "true")
        .interface("c", "true")
        .output("result", "{ preset__name__ : preset__name__ , width : b, height : b, color : c }");
    std::vector<any_regular_t> shown;
    poly<view> v(recording_view{&shown});
    f.sheet.monitor_value(name_t("result"), v);
    f.sheet.update();
    EXPECT_EQ(shown.back(),
              any_regular_t(dictionary_of(
                  {{"preset__name__", "My preset"}, {"width", true}, {"height", true}, {"color", true}})));
    f.sheet.set(name_t("b"), any_regular_t(false));
    f.sheet.set(name_t("preset__name__"), any_regular_t("Wide"));
    f.sheet.update();
    EXPECT_EQ(shown.back(),
              any_regular_t(dictionary_of(
                  {{"preset__name__", "Wide"}, {"width", false}, {"height", false}, {"color", true}})));
    // One value came from attaching the view and one from each update; the two sets before the
    // second update reach the view as a single change.
    EXPECT_EQ(shown.size(), 3u);
}

TEST(SheetRealSheets, DeletePresetSheetReportsTheChosenIndex) {
    sheet_fixture f;
    // The preset name cell holds a number here, so the result carries the index itself: 0 from the
    // initializer, then 2 once it is set.
    f.text.interface("preset__name__", "0").output("result", "{ preset__name__ : preset__name__ }");
    f.sheet.update();
    EXPECT_EQ(f.value("result"), any_regular_t(dictionary_of({{"preset__name__", 0}})));
    f.sheet.set(name_t("preset__name__"), any_regular_t(2));
    f.sheet.update();
    EXPECT_EQ(f.value("result"), any_regular_t(dictionary_of({{"preset__name__", 2}})));
    // The cell has no defining expression, so computing it reads its own input, and that is what
    // enables the input.
    EXPECT_TRUE(f.input("preset__name__").enabled);
}

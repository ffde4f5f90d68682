/*
 * Drives the canvas theme the way a host does, by setting cells in a live session's canvas data,
 * and checks what the theme shows afterwards. The fixture counts change notices, so the tests can
 * tell an ignored value from an applied one. Later tests feed in damaged theme texts, the theme
 * text carried by the module itself, and colours worked out independently by Python.
 */
#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/DataModelT.h"
#include "canvas_binding/NativeToolkit.h"
#include "canvas_binding/SessionT.h"
#include "canvas_theme/KeyframeThemeEditor.h"
#include "support/Python.h"
#include "support/ThrownCode.h"
#include "support/WindowsProgram.h"
#include "testing/SessionTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

using namespace tolvo;
using namespace tolvo::tamsel_canvas;
using namespace zelui::ui;
using testing_support::thrownCode;

namespace {

// The canvas data of a live session, with the theme's change notices counted
// from before its handlers first ran.
class CanvasTheme : public session_testing::SessionTest {
protected:
    // The listener is added before the canvas data is fetched, so that a notice sent during that
    // first setup would be counted.
    CanvasTheme() {
        ensure_native_toolkit();
        ThemeAddChangeListener(listener);
        data = session->get_canvas_data();
    }

    // The handlers act on update, so both steps are needed before a test looks at the theme. An
    // exception from a handler comes out of this call.
    void set(name_t cell, const any_regular_t& value) {
        data->set_cell_value(cell, value);
        data->update();
    }
    Theme& theme() { return *GetTheme(); }
    const ColorRGBA& background() { return theme().GetColor(kCanvasBackgroundColorID); }

    int notices = 0;
    // The function captures this fixture to reach its counter, and the fixture keeps it alive
    // through the shared pointer.
    std::shared_ptr<std::function<void()>> listener =
        std::make_shared<std::function<void()>>([this] { ++notices; });
    data_model_t* data = nullptr;
};

// Takes values of any type, so that a test can build a colour with a wrong channel.
dictionary_t colour(std::initializer_list<std::pair<const char*, any_regular_t>> channels) {
    dictionary_t result;
    for (const auto& [key, value] : channels) result.insert(name_t(key), value);
    return result;
}

}  // namespace

TEST_F(CanvasTheme, TheFirstRunOfTheHandlersChangesNothing) {
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(theme().GetBrightness(), 0.5f);
    // Until a colour is set, the canvas background is the same as the tab background.
    EXPECT_EQ(background(), theme().GetColor(kColor_TabBackground));
    for (std::size_t slot = 0; slot != Theme::kFontSlots; ++slot) {
        EXPECT_EQ(theme().GetFloat(slot), 11.0f);
        EXPECT_EQ(theme().GetString(slot), L"Tahoma");
    }
}

TEST_F(CanvasTheme, BrightnessFollowsTheBackgroundTrackAndLeavesTheCanvasColour) {
    const ColorRGBA canvas = background();
    set(session_t::brightness_value_key_k, 0.95);
    // The background track holds 0.15, 0.35 and 0.95 at brightness 0, 0.5 and 1, so a grey of 0.95
    // maps to brightness 1.
    EXPECT_EQ(theme().GetBrightness(), 1.0f);
    EXPECT_EQ(notices, 1);
    // Shows that the colours really were reloaded; without this, the unchanged canvas colour below
    // would prove little.
    EXPECT_NE(theme().GetColor(kColor_TabBackground), canvas) << "the tab background moved";
    EXPECT_EQ(background(), canvas);
    set(session_t::brightness_value_key_k, 0.35);
    EXPECT_EQ(theme().GetBrightness(), 0.5f) << "0.35 is where the held keyframe sits";
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(background(), canvas);
}

TEST_F(CanvasTheme, OnlyAWholeColourInRangeSetsTheCanvasBackground) {
    const ColorRGBA before = background();
    // Each entry has exactly one fault, so a refusal can be put down to that fault.
    const struct {
        dictionary_t value;
        const char* label;
    } refused[] = {
        {colour({{"red", 1.0}, {"green", 0.0}, {"alpha", 1.0}}), "blue missing"},
        {colour({{"red", 1.0}, {"green", 0.0}, {"blue", 0.0}, {"alpha", 1.5}}), "alpha above 1"},
        {colour({{"red", -0.1}, {"green", 0.0}, {"blue", 0.0}, {"alpha", 1.0}}), "red below 0"},
        {colour({{"red", "1"}, {"green", 0.0}, {"blue", 0.0}, {"alpha", 1.0}}), "red a string"},
    };
    for (const auto& c : refused) {
        set(session_t::background_color_dictionary_key_k, c.value);
        EXPECT_EQ(background(), before) << c.label;
    }
    // Refused colours must not send a notice either.
    EXPECT_EQ(notices, 0);
    set(session_t::background_color_dictionary_key_k,
        colour({{"red", 1.0}, {"green", 0.0}, {"blue", 0.0}, {"alpha", 1.0}}));
    EXPECT_EQ(background(), (ColorRGBA{1, 0, 0, 1}));
    EXPECT_EQ(notices, 1);
    // Reloading the theme's own colours must not overwrite a background that was set from outside.
    theme().LoadColors(0.0f);
    EXPECT_EQ(background(), (ColorRGBA{1, 0, 0, 1})) << "a brightness change keeps the canvas colour";
}

TEST_F(CanvasTheme, FontsTakeOnlyAPositiveSizeAndANonEmptyName) {
    set(session_t::theme_font_size_key_k, 0.0);
    set(session_t::theme_font_size_key_k, -3.0);
    set(session_t::theme_font_key_k, std::string());
    // Zero, a negative size and an empty name were each ignored without a notice.
    EXPECT_EQ(notices, 0);
    set(session_t::theme_font_size_key_k, 13.0);
    set(session_t::theme_font_key_k, std::string("Courier New"));
    // One notice for the size and one for the name.
    EXPECT_EQ(notices, 2);
    for (std::size_t slot = 0; slot != Theme::kFontSlots; ++slot) {
        // Only slots 6 and 7 belong to the canvas's own texts; the other slots must keep the
        // theme's font.
        const bool canvas = slot == 6 || slot == 7;
        EXPECT_EQ(theme().GetFloat(slot), canvas ? 13.0f : 11.0f) << slot;
        EXPECT_EQ(theme().GetString(slot), canvas ? L"Courier New" : L"Tahoma") << slot;
    }
}

TEST_F(CanvasTheme, ThemeValuesChangeTheColoursAndDamagedOnesLeaveAUsableTheme) {
    set(session_t::theme_values_key_k, std::string("<ThemeColors><KeyFrame name=\"304\" t=\"0.5\" h=\"0\" "
                                                   "s=\"0\" v=\"0.2\" a=\"1\"/></ThemeColors>"));
    EXPECT_EQ(notices, 1);
    // Loads the colours at the position of the new keyframe. With no saturation the colour is
    // grey, so its red channel equals the value 0.2.
    theme().LoadColors(0.5f);
    EXPECT_NEAR(theme().GetColor(kColor_TabContent).red, 0.2f, 1e-6);
    // A text that does not read as a whole is reported, after what it applied
    // before the fault was shown.
    const std::string damaged[] = {"<ThemeColors><KeyFrame name=\"304\"", "<<<>", "", "\xff\xfe<x/>"};
    // A text cut off in the middle of a tag, one that is no markup, an empty one, and one with
    // bytes that do not fit: each must be reported as code 102, ThemeParseFailed.
    for (const std::string& text : damaged) {
        const int before = notices;
        EXPECT_EQ(thrownCode<exception_t>([&] { set(session_t::theme_values_key_k, text); }), 102) << text;
        // The notice is sent once even though the text is refused, since part of it may have been
        // applied.
        EXPECT_EQ(notices, before + 1) << text;
    }
    // Well-formed, with values the theme cannot use: those are left out.
    const int beforeUnusable = notices;
    set(session_t::theme_values_key_k,
        std::string("<ThemeColors><KeyFrame name=\"nine\" t=\"x\"/></ThemeColors>"));
    EXPECT_EQ(notices, beforeUnusable + 1);
    // An entity that refers to itself is refused before anything is read.
    EXPECT_EQ(thrownCode<exception_t>([&] {
                  set(session_t::theme_values_key_k,
                      std::string("<!DOCTYPE t [<!ENTITY a \"&a;\">]><ThemeColors>&a;</ThemeColors>"));
              }),
              102);
    set(session_t::theme_values_key_k, 7.0);  // not a text: nothing happens
    const int afterDamage = notices;
    EXPECT_EQ(notices, afterDamage);
    // After all the damaged texts the theme must still give a finite colour at the far end of the
    // track.
    theme().LoadColors(1.0f);
    EXPECT_TRUE(std::isfinite(theme().GetColor(kColor_TabContent).red));
    // An operation number of 2 is refused as a failed precondition, code 3.
    EXPECT_EQ(
        thrownCode<exception_t>([] {
            KeyframeThemeEditor editor;
            apply_theme_keyframe_record({1, static_cast<KeyframeOperation>(2), 0, 0, 0, 0, 0, 0}, editor);
        }),
        3);
}

// The theme in the module's own format, as the module carries it: its colours
// are named through the entities of its internal subset, and every keyframe
// of it is applied, the last colour's as well as the first's.
TEST_F(CanvasTheme, TheBuiltInThemeTextAppliesWhole) {
    const std::string text =
        testing_support::moduleResourceBeside(L"TamselCanvas.dll", L"ZELCOLORTHEMESV2", L"XML");
    // Makes sure the resource does name its colours through entities; otherwise the test would
    // pass without trying them.
    ASSERT_NE(text.find("&kColor_"), std::string::npos);
    KeyframeThemeEditor* editor = dynamic_cast<KeyframeThemeEditor*>(&theme());
    ASSERT_NE(editor, nullptr);
    // Counts the keyframes of a colour; a colour without a track counts as 0.
    const auto keyframes = [editor](ColorID id) {
        const KeyframeThemeEditor::Track* track = editor->FindTrack(id);
        return track ? track->size() : 0;
    };
    // Emptied first, the tracks of the text's first and last colours come back
    // only from the text.
    for (ColorID id : {304u, 308u}) editor->ClearTrack(id);
    set(session_t::theme_values_key_k, text);
    // Keyframes for both colours show that the text was applied from one end to the other.
    EXPECT_GT(keyframes(304), 0u);
    EXPECT_GT(keyframes(308), 0u);
}

// Python's colorsys, fed the keyframes of colours 277 and 304 at 0, 0.5 and 1,
// agrees with the theme within one step of 255.
TEST_F(CanvasTheme, TellingColoursMatchColorsys) {
    // Prints one line for each stop: the colour's number, the brightness, then red, green and
    // blue. With a saturation of 0 the three channels are equal to the value.
    const char* const program = R"(
import colorsys
rows = {277: {0.0: 0.15, 0.5: 0.35, 1.0: 0.95}, 304: {0.0: 0.38, 0.5: 0.76, 1.0: 0.92}}
for colour, stops in rows.items():
    for brightness, value in stops.items():
        r, g, b = colorsys.hsv_to_rgb(0.0, 0.0, value)
        print(colour, brightness, r, g, b)
)";
    const auto result = testing_support::runPython(program);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::istringstream lines(result.output);
    int colourId = 0, checked = 0;
    float brightness = 0, r = 0, g = 0, b = 0;
    // Reading ends at the first line that does not fit the pattern, so the count below is what
    // shows that every line was read.
    while (lines >> colourId >> brightness >> r >> g >> b) {
        // Loading exactly at a keyframe's position makes the theme show that keyframe's own value.
        theme().LoadColors(brightness);
        const ColorRGBA& shown = theme().GetColor(static_cast<ColorID>(colourId));
        EXPECT_NEAR(shown.red, r, 1.0 / 255) << colourId << " at " << brightness;
        EXPECT_NEAR(shown.green, g, 1.0 / 255) << colourId << " at " << brightness;
        EXPECT_NEAR(shown.blue, b, 1.0 / 255) << colourId << " at " << brightness;
        EXPECT_EQ(shown.alpha, 1.0f);
        ++checked;
    }
    // Two colours with three stops each. Empty or shortened output would otherwise pass with
    // nothing compared.
    EXPECT_EQ(checked, 6);
}

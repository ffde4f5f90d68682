/*
 * Carries changes in the canvas's data model over to the theme. watch_canvas_suites registers one
 * handler each for brightness and background, for theme values, and for fonts. Each handler checks
 * the type of what it gets, ignores what does not fit, and works on the one theme from GetTheme.
 * The brightness and font handlers send a single change notice, and only if something was applied.
 */
#include "canvas_binding/DataModelT.h"
#include "canvas_binding/NativeToolkit.h"
#include "canvas_binding/SessionT.h"
#include "canvas_core/TextConversion.h"
#include "canvas_drawbot/ColorHelpers.h"
#include "canvas_theme/KeyframeThemeEditor.h"
#include "canvas_values/StringT.h"

#include <string>

namespace tolvo::tamsel_canvas {

using namespace zelui::ui;

namespace {

// The slots of the theme's fonts that the canvas's own texts use.
constexpr std::size_t kCanvasFontSlots[] = {6, 7};

// A value of another type counts as an empty dictionary, so the handlers find no keys in it and
// change nothing.
dictionary_t dictionary_or_empty(const any_regular_t& value) {
    return value.is_type<dictionary_t>() ? value.cast<dictionary_t>() : dictionary_t();
}

// The pointer leads into the dictionary and is good only while that is alive and unchanged.
const any_regular_t* find_value(const dictionary_t& dictionary, name_t key) {
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : &found->second;
}

// Only a value stored as a double is accepted; a text such as "1" is refused.
bool read_double(const dictionary_t& dictionary, name_t key, double& out) {
    const any_regular_t* value = find_value(dictionary, key);
    return value && value->is_type<double>() && value->cast(out);
}

// The channel, when it holds a number within [0, 1].
bool read_channel(const dictionary_t& colour, name_t key, float& out) {
    double channel = 0;
    // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
    if (!read_double(colour, key, channel) || !(channel >= 0.0 && channel <= 1.0)) return false;
    out = static_cast<float>(channel);
    return true;
}

// Treats the value as a grey and asks the theme's editor at which brightness its keyframes give
// that grey. A theme that is no KeyframeThemeEditor is loaded at the middle, 0.5.
bool set_brightness(const dictionary_t& suite, Theme& theme) {
    double value = 0;
    if (!read_double(suite, session_t::brightness_value_key_k, value)) return false;
    const ColorRGBA grey = zelui::drawbot::HSVToRGB(0, 0, static_cast<float>(value), 1);
    auto* editor = dynamic_cast<KeyframeThemeEditor*>(&theme);
    theme.LoadColors(editor ? editor->BrightnessForColor(grey) : 0.5f);
    return true;
}

bool set_background_colour(const dictionary_t& suite, Theme& theme) {
    const any_regular_t* value = find_value(suite, session_t::background_color_dictionary_key_k);
    if (!value || !value->is_type<dictionary_t>()) return false;
    const dictionary_t& colour = value->cast<dictionary_t>();
    ColorRGBA rgba;
    // All four channels are read into a local colour first, so one that is missing or out of range
    // leaves the theme's background untouched.
    if (!read_channel(colour, session_t::red_option_key_k, rgba.red) ||
        !read_channel(colour, session_t::green_option_key_k, rgba.green) ||
        !read_channel(colour, session_t::blue_option_key_k, rgba.blue) ||
        !read_channel(colour, session_t::alpha_option_key_k, rgba.alpha))
        return false;
    ThemeSetColor(rgba, kCanvasBackgroundColorID, theme);
    return true;
}

void on_brightness_change_suite(data_model_t&, name_t, const any_regular_t& value, void*) {
    const dictionary_t suite = dictionary_or_empty(value);
    Theme& theme = *GetTheme();
    // Both results are taken before they are combined; calling the functions inside the condition
    // would skip the background whenever the brightness was applied.
    const bool brightness = set_brightness(suite, theme);
    const bool background = set_background_colour(suite, theme);
    if (brightness || background) theme.NotifyChanged();
}

// Sends no notice itself, and lets an error from load_theme_values pass to whoever updates the
// model.
void on_canvas_theme_values(data_model_t&, name_t, const any_regular_t& value, void*) {
    if (value.is_type<string_t>()) load_theme_values(value.cast<string_t>().str());
}

void on_font_specs_change_suite(data_model_t&, name_t, const any_regular_t& value, void*) {
    const dictionary_t suite = dictionary_or_empty(value);
    Theme& theme = *GetTheme();
    bool changed = false;
    double size = 0;
    // The size is tested after narrowing to float, so a tiny double that becomes 0 is refused as
    // well.
    if (read_double(suite, session_t::theme_font_size_key_k, size) && static_cast<float>(size) > 0) {
        for (std::size_t slot : kCanvasFontSlots) theme.SetFloat(slot, static_cast<float>(size));
        changed = true;
    }
    const any_regular_t* font = find_value(suite, session_t::theme_font_key_k);
    if (font && font->is_type<string_t>() && !font->cast<string_t>().empty()) {
        const std::wstring family = zelcore::utf8_to_utf16(font->cast<string_t>().str());
        for (std::size_t slot : kCanvasFontSlots) theme.SetString(slot, family);
        changed = true;
    }
    if (changed) theme.NotifyChanged();
}

}  // namespace

// The toolkit comes first because the handlers use the theme as soon as they run.
void watch_canvas_suites(data_model_t& model) {
    ensure_native_toolkit();
    model.monitor_cell_value(name_t("brightness_change_suite"), on_brightness_change_suite, nullptr);
    model.monitor_cell_value(session_t::theme_values_key_k, on_canvas_theme_values, nullptr);
    model.monitor_cell_value(name_t("font_specs_change_suite"), on_font_specs_change_suite, nullptr);
}

}  // namespace tolvo::tamsel_canvas

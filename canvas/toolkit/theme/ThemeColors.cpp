/*
 * Expands the one colour table twice, into default colours and into names, so that both arrays
 * share the table's order and an id indexes either of them.
 */
#include "ThemeDefaults.h"

#include <array>

namespace zelui::ui {
namespace {

constexpr float v(int level) { return static_cast<float>(level) / 255.0f; }

#define ZELUI_THEME_COLOR_DEFAULT(name, red, green, blue, alpha) ColorRGBA{red, green, blue, alpha},
constexpr std::array<ColorRGBA, kThemeColorCount> kDefaults{
    {ZELUI_THEME_COLOR_TABLE(ZELUI_THEME_COLOR_DEFAULT)}};
#undef ZELUI_THEME_COLOR_DEFAULT

#define ZELUI_THEME_COLOR_NAME(name, ...) "kColor_" #name,
constexpr std::array<const char*, kThemeColorCount> kNames{{ZELUI_THEME_COLOR_TABLE(ZELUI_THEME_COLOR_NAME)}};
#undef ZELUI_THEME_COLOR_NAME

}  // namespace

// Unlike ThemeColorName, this does no range check: the id must be below kThemeColorCount.
const ColorRGBA& defaultThemeColor(ColorID id) { return kDefaults[id]; }

const char* ThemeColorName(ColorID id) { return id < kThemeColorCount ? kNames[id] : nullptr; }

}  // namespace zelui::ui

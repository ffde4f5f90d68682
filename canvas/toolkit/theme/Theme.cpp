/*
 * Holds the theme's colours, fonts and brightness, and answers reads of what it does not hold with
 * a fallback instead of failing. Construction fills the font slots first and then loads the
 * default colours, so a new theme can be read at once. Colours go into the map through
 * ThemeSetColor, and listeners hear of a change only when a caller sends NotifyChanged.
 */
#include "canvas_theme/Theme.h"

#include "ThemeDefaults.h"

namespace zelui::ui {
namespace {

const wchar_t kDefaultFamily[] = L"Tahoma";
constexpr float kDefaultSize = 11.0f;

}  // namespace

// The theme's own defaults load also while a derived theme is being made.
Theme::Theme() : strings_(kFontSlots, kDefaultFamily), floats_(kFontSlots, kDefaultSize) {
    Theme::LoadColors(0.5f);
    strings_[7] = kDefaultFamily;
    strings_[6] = kDefaultFamily;
}

Theme::~Theme() = default;

bool Theme::HasColor(ColorID id) const { return colors_.count(id) != 0; }

const ColorRGBA& Theme::GetColor(ColorID id) const {
    // The result is a reference, so the fallback must outlive the call; a local value would leave
    // the caller with a dangling one.
    static const ColorRGBA kMissing{};
    const auto found = colors_.find(id);
    return found == colors_.end() ? kMissing : found->second;
}

const std::wstring& Theme::GetString(std::size_t index) const {
    static const std::wstring kMissing;
    return index < strings_.size() ? strings_[index] : kMissing;
}

float Theme::GetFloat(std::size_t index) const { return index < floats_.size() ? floats_[index] : 0.0f; }

float Theme::GetBrightness() const { return brightness_; }

void Theme::LoadColors(float brightness) {
    brightness_ = brightness;
    for (ColorID id = 0; id != kThemeColorCount; ++id) {
        ColorRGBA color = defaultThemeColor(id);
        color.ScaleClamped(1.0f);
        ThemeSetColor(color, id, *this);
    }
}

void Theme::NotifyChanged() { listeners_.Send(); }

void Theme::SetString(std::size_t index, std::wstring family) {
    if (index < strings_.size()) strings_[index] = std::move(family);
}

void Theme::SetFloat(std::size_t index, float size) {
    if (index < floats_.size()) floats_[index] = size;
}

// Assigning over an existing entry keeps its place in the map, so references handed out by
// GetColor stay valid and show the new colour.
void ThemeSetColor(const ColorRGBA& color, ColorID id, Theme& theme) { theme.colors_[id] = color; }

}  // namespace zelui::ui

#include "canvas_theme/Theme.h"

namespace zelui::ui {
namespace {

// Only the user-interface thread reads or replaces it.
std::unique_ptr<Theme>& globalTheme() {
    static std::unique_ptr<Theme> theme;
    return theme;
}

}  // namespace

Theme* GetTheme() {
    if (!globalTheme()) SetTheme(new Theme);
    return globalTheme().get();
}

void SetTheme(Theme* theme) {
    auto& current = globalTheme();
    if (current.get() == theme) return;
    current.reset(theme);
}

const ColorRGBA& ThemeGetColor(ColorID id) { return GetTheme()->GetColor(id); }

const std::wstring& ThemeGetString(std::size_t index) { return GetTheme()->GetString(index); }

float ThemeGetFloat(std::size_t index) { return GetTheme()->GetFloat(index); }

bool ThemeIsLight() {
    const ColorRGBA& text = ThemeGetColor(kColor_StaticTextNormalText);
    return (text.red + text.green + text.blue) / 3.0f > 0.5f;
}

// Every dialog and layout adds a listener and empties it when it goes.
void ThemeAddChangeListener(const Theme::ChangeListeners::Handler& listener) {
    Theme::ChangeListeners& listeners = GetTheme()->listeners();
    listeners.DropEmptied();
    listeners.Add(listener);
}

}  // namespace zelui::ui

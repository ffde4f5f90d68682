#pragma once

#include "canvas_drawbot/ColorRGBA.h"
#include "canvas_nodes/MessageHandlerList.h"
#include "canvas_theme/ThemeColors.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zelui::ui {

using drawbot::ColorRGBA;

// The one table of the look every control draws with: colours by id, font family
// names and font sizes by index, and the brightness the colours were made for.
// A plain theme holds the built-in defaults; a derived theme makes its colours
// follow the brightness.
class Theme {
public:
    using ChangeListeners = MessageHandlerList<void()>;
    static constexpr std::size_t kFontSlots = 8;

    Theme();
    virtual ~Theme();
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    virtual bool HasColor(ColorID id) const;
    // An id the theme does not hold gives transparent black.
    virtual const ColorRGBA& GetColor(ColorID id) const;
    // Indices 0 to 7; any other gives the empty text.
    virtual const std::wstring& GetString(std::size_t index) const;
    // Indices 0 to 7; any other gives 0.
    virtual float GetFloat(std::size_t index) const;
    virtual float GetBrightness() const;
    // Stores the brightness and the default colours; ids the defaults do not
    // cover (such as the canvas background) keep what they hold.
    virtual void LoadColors(float brightness);

    // Whoever changes the colours, fonts or brightness calls this once after the
    // change; the theme never calls it itself.
    void NotifyChanged();

    // The canvas puts its own font family and size into some slots; indices
    // beyond the eight slots are ignored.
    void SetString(std::size_t index, std::wstring family);
    void SetFloat(std::size_t index, float size);
    ChangeListeners& listeners() { return listeners_; }

private:
    friend void ThemeSetColor(const ColorRGBA& color, ColorID id, Theme& theme);

    std::vector<std::wstring> strings_;
    std::vector<float> floats_;
    ChangeListeners listeners_;
    std::map<ColorID, ColorRGBA> colors_;
    float brightness_ = 0.5f;
};

// The process's theme: made with the defaults when first asked for and none was set.
Theme* GetTheme();
// Takes the theme over and makes it the process's theme, deleting the one before
// (unless it is the same object). Null deletes the current theme.
void SetTheme(Theme* theme);

// Colours are read on every draw: one lookup, and the reference follows later
// changes of that colour.
const ColorRGBA& ThemeGetColor(ColorID id);
const std::wstring& ThemeGetString(std::size_t index);
float ThemeGetFloat(std::size_t index);
// Light when the normal static text colour is, on average, brighter than half.
bool ThemeIsLight();
void ThemeAddChangeListener(const Theme::ChangeListeners::Handler& listener);
// Inserts or overwrites.
void ThemeSetColor(const ColorRGBA& color, ColorID id, Theme& theme);

}  // namespace zelui::ui

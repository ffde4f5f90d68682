#pragma once

// Which art and text colour a welcome button shows in each state.
namespace greetpane {

// The host button view's drawing types: up, down (pressed) and disabled.
enum class ButtonDrawType { Normal = 0, Pressed = 1, Disabled = 2 };

enum class ButtonArt { Normal, Alternate, Icon };

struct ArtLoaded {
    bool alternate = false, icon = false;
};

// The disabled type always shows the normal art (disabled, without text).
ButtonArt chooseArt(ButtonDrawType type, bool rolledOver, ArtLoaded loaded);

enum class TextColour { Normal, Rollover, Pressed };

TextColour chooseTextColour(ButtonDrawType type, bool rolledOver);

// The rollover highlight shows only where it is allowed, the button is rolled
// over, the theme tracks the pointer and the button's flags (bit 0) do not
// turn it off.
inline constexpr int kNoRolloverHighlight = 1;
inline constexpr int kFillBackground = 2;
bool showsHotFrame(bool rolloverAllowed, bool rolledOver, bool hotTracking, int flags);

}  // namespace greetpane

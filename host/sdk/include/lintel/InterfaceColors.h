#pragma once

#include <cstdint>

// The colours and the font the host's interface draws with
// (host/sdk/docs/drawing.md lists them).
struct InterfaceColor {
    std::uint8_t red, green, blue;
    friend bool operator==(const InterfaceColor&, const InterfaceColor&) = default;
};

inline constexpr InterfaceColor kInterfacePanelFace{236, 233, 216};
inline constexpr InterfaceColor kInterfaceFieldBackground{255, 255, 255};
inline constexpr InterfaceColor kInterfaceText{0, 0, 0};
inline constexpr InterfaceColor kInterfaceDisabledText{172, 168, 153};
inline constexpr InterfaceColor kInterfaceSelection{49, 106, 197};
inline constexpr InterfaceColor kInterfaceSelectedText{255, 255, 255};
inline constexpr InterfaceColor kInterfaceFrame{127, 157, 185};

// The colours above by the numbers plug-ins name the host's interface
// colours with; a number the stand-in does not know is the text colour.
constexpr InterfaceColor InterfaceColorNumbered(int number) {
    switch (number) {
    case 3:
        return kInterfaceFieldBackground;
    case 16:
        return kInterfaceSelection;
    case 17:
        return kInterfaceSelectedText;
    default:
        return kInterfaceText;  // 12 among them
    }
}

inline constexpr const char* kInterfaceFontFamily = "Tahoma";
inline constexpr double kInterfaceFontSize = 8;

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

inline constexpr const char* kInterfaceFontFamily = "Tahoma";
inline constexpr double kInterfaceFontSize = 8;

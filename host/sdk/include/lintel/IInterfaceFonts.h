#pragma once

// The fonts the host's interface draws with, by identifier: the session's
// interface-font service (0x154) answers a font for an identifier, and a
// widget's font setting (0x656) names the identifiers of its normal and its
// highlighted look.
#include "lintel/ITSUnknown.h"

#include <cstdint>

// A font as a graphics port selects it: a family (UTF-8) and a size in points.
struct InterfaceFontSpec {
    const char* family;
    double size;
};

// The interface fonts the host offers.
inline constexpr std::int32_t kInterfacePanelFont = 1;  // the panels' texts
inline constexpr std::int32_t kInterfaceSmallFont = 2;
inline constexpr std::int32_t kInterfaceLargeFont = 3;

class IInterfaceFonts : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x154};
    // The font of the identifier, valid while the host runs; null for an
    // identifier the host does not know.
    virtual const InterfaceFontSpec* GetFont(std::int32_t font) const = 0;

protected:
    ~IInterfaceFonts() = default;
};

class IFontSetting : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x656};
    // The interface font of the widget's normal or highlighted look; both are
    // kInterfacePanelFont until set.
    virtual std::int32_t GetFontID(bool16 highlighted) const = 0;
    virtual void SetFontID(bool16 highlighted, std::int32_t font) = 0;

protected:
    ~IFontSetting() = default;
};

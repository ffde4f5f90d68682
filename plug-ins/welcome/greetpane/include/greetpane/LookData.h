#pragma once

// The persistent looks of the welcome screen's drawn widgets, as the dialog's
// views describe them: the button's art and background, its label, the
// panel's colour and the static text's font and colours. Colours are 0 to
// 255; getters as reals divide them by 255 where they are kept as integers.
#include "lintel/CTSUnknown.h"
#include "lintel/ITSStream.h"
#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"
#include "trellis/IRolloverTracker.h"

#include <cstdint>

namespace greetpane {

inline constexpr TSIID kWelcomeButtonFileDataIID{0x1A503};
inline constexpr TSIID kWelcomeButtonLabelDataIID{0x1A504};
inline constexpr TSIID kWelcomePanelDataIID{0x1A505};
inline constexpr TSIID kWelcomeTextDataIID{0x1A506};
inline constexpr TSIID kWelcomeButtonTrackerIID = IRolloverTracker::kDefaultIID;

// What a welcome button's subject reports on the tracker's protocol (0x661)
// when the pointer comes over it and when it leaves.
inline constexpr MessageID kRolloverBegan{0x768};
inline constexpr MessageID kRolloverEnded{0x767};

struct RgbInt {
    std::int32_t red = 0, green = 0, blue = 0;
    friend bool operator==(const RgbInt&, const RgbInt&) = default;
};
struct RgbReal {
    double red = 0, green = 0, blue = 0;
    friend bool operator==(const RgbReal&, const RgbReal&) = default;
};

// Bit 0 of a button's flags: no rollover highlight; bit 1: fill the background.
class IWelcomeButtonFileData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kWelcomeButtonFileDataIID;
    virtual void SetIconID(std::int32_t id) = 0;
    virtual std::int32_t GetIconID() const = 0;
    virtual void SetIconOffset(const TSPoint& offset) = 0;
    virtual TSPoint GetIconOffset() const = 0;
    virtual void SetFlags(std::int32_t flags) = 0;
    virtual std::int32_t GetFlags() const = 0;
    virtual void SetColor(std::int32_t red, std::int32_t green, std::int32_t blue) = 0;
    virtual RgbReal GetColorReal() const = 0;
    virtual RgbInt GetColor() const = 0;
    virtual void ReadWrite(ITSStream* stream, ImplementationID id) = 0;

protected:
    ~IWelcomeButtonFileData() = default;
};

class IWelcomeButtonLabelData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kWelcomeButtonLabelDataIID;
    virtual void SetFirstLine(const TSString& text) = 0;
    virtual TSString GetFirstLine() const = 0;
    virtual void SetSecondLine(const TSString& text) = 0;
    virtual TSString GetSecondLine() const = 0;
    virtual void SetFontName(const TSString& name) = 0;
    virtual TSString GetFontName() const = 0;
    virtual void SetFontSize(double size) = 0;
    virtual double GetFontSize() const = 0;
    // Stored with the label, never used for drawing.
    virtual void SetSecondSize(double size) = 0;
    virtual double GetSecondSize() const = 0;
    virtual void SetFontStyle(std::int32_t style) = 0;
    virtual std::int32_t GetFontStyle() const = 0;
    virtual void SetFirstPosition(const TSPoint& at) = 0;
    virtual TSPoint GetFirstPosition() const = 0;
    virtual void SetSecondPosition(const TSPoint& at) = 0;
    virtual TSPoint GetSecondPosition() const = 0;
    virtual void SetNormalColor(const RgbReal& colour) = 0;
    virtual RgbReal GetNormalColor() const = 0;
    virtual void SetRolloverColor(const RgbReal& colour) = 0;
    virtual RgbReal GetRolloverColor() const = 0;
    virtual void SetPressedColor(const RgbReal& colour) = 0;
    virtual RgbReal GetPressedColor() const = 0;
    // The full path of a recent document's file.
    virtual void SetPathText(const TSString& path) = 0;
    virtual TSString GetPathText() const = 0;
    virtual void ReadWrite(ITSStream* stream, ImplementationID id) = 0;

protected:
    ~IWelcomeButtonLabelData() = default;
};

class IWelcomePanelData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kWelcomePanelDataIID;
    virtual void SetColor(const RgbReal& colour) = 0;
    virtual RgbReal GetColor() const = 0;
    virtual void ReadWrite(ITSStream* stream, ImplementationID id) = 0;

protected:
    ~IWelcomePanelData() = default;
};

class IWelcomeTextData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kWelcomeTextDataIID;
    virtual void SetFontName(const TSString& name) = 0;
    virtual TSString GetFontName() const = 0;
    virtual void SetFontSize(double size) = 0;
    virtual double GetFontSize() const = 0;
    virtual void SetFontStyle(std::int32_t style) = 0;
    virtual std::int32_t GetFontStyle() const = 0;
    virtual void SetTextPosition(const TSPoint& at) = 0;
    virtual TSPoint GetTextPosition() const = 0;
    virtual void SetTextColor(const RgbInt& colour) = 0;
    virtual RgbInt GetTextColor() const = 0;
    virtual RgbReal GetTextColorReal() const = 0;
    virtual void SetTransparent(bool16 transparent) = 0;
    virtual bool16 GetTransparent() const = 0;
    virtual void SetBackgroundColor(const RgbInt& colour) = 0;
    virtual RgbInt GetBackgroundColor() const = 0;
    virtual RgbReal GetBackgroundColorReal() const = 0;
    virtual void ReadWrite(ITSStream* stream, ImplementationID id) = 0;

protected:
    ~IWelcomeTextData() = default;
};

// Whether the pointer is over a welcome button, and where it last was: the
// host's rollover tracking, which the host's button handler drives.
using IWelcomeButtonTracker = IRolloverTracker;

}  // namespace greetpane

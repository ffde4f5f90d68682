/*
 * Makes GDI+ fonts and measures text with them. Construction tries the named family, then the
 * generic sans-serif one, and accepts the result only after reading its family back. The metrics
 * and the measuring methods all work from the one font kept by the constructor. Text is measured
 * on a scratch graphics object, so no surface is needed, and each GDI+ status goes through
 * checkStatus.
 */
#include "OSFontInterface.h"

#include "DrawbotErrorReport.h"
#include "DriverStringRuns.h"
#include "TextScratch.h"

#include <cwchar>

namespace zelui::drawbot {
namespace {

struct FamilyDeleter {
    void operator()(Gdiplus::GpFontFamily* family) const { gdip::GdipDeleteFontFamily(family); }
};
using FamilyPtr = std::unique_ptr<Gdiplus::GpFontFamily, FamilyDeleter>;

// Null when GDI+ has no such family; makeFont accepts that and returns null in turn.
FamilyPtr genericSansSerif() {
    Gdiplus::GpFontFamily* family = nullptr;
    gdip::GdipGetGenericFontFamilySansSerif(&family);
    return FamilyPtr(family);
}

// A null name skips the lookup and goes straight to the generic family, as does a name that GDI+
// does not find.
FamilyPtr installedOrGeneric(const wchar_t* name) {
    Gdiplus::GpFontFamily* family = nullptr;
    if (name && gdip::GdipCreateFontFamilyFromName(name, nullptr, &family) == Gdiplus::Ok && family)
        return FamilyPtr(family);
    return genericSansSerif();
}

// The caller owns the result. Null stands for every failure, so the constructor can try another
// family before anything is reported.
Gdiplus::GpFont* makeFont(Gdiplus::GpFontFamily* family, float size, Gdiplus::FontStyle style) {
    Gdiplus::GpFont* font = nullptr;
    if (!family || gdip::GdipCreateFont(family, size, style, Gdiplus::UnitPixel, &font) != Gdiplus::Ok)
        return nullptr;
    return font;
}

}  // namespace

Gdiplus::FontStyle OSFontInterface::styleFromName(const wchar_t* style) {
    // Must come first, since wcscmp may not be given a null pointer.
    if (!style) return Gdiplus::FontStyleRegular;
    if (std::wcscmp(style, L"Bold") == 0) return Gdiplus::FontStyleBold;
    if (std::wcscmp(style, L"Italic") == 0) return Gdiplus::FontStyleItalic;
    if (std::wcscmp(style, L"Bold Italic") == 0) return Gdiplus::FontStyleBoldItalic;
    return Gdiplus::FontStyleRegular;
}

// The font is kept only when its family and that family's name read back.
OSFontInterface::OSFontInterface(const wchar_t* family, const wchar_t* style, float size) {
    const Gdiplus::FontStyle fontStyle = styleFromName(style);
    const FamilyPtr named = installedOrGeneric(family);
    Gdiplus::GpFont* font = makeFont(named.get(), size, fontStyle);
    // The second attempt covers a family that exists but cannot give a font of this size or style.
    // The temporary family lives until the end of the statement, long enough for the call.
    if (!font) font = makeFont(genericSansSerif().get(), size, fontStyle);
    font_.reset(font);
    Gdiplus::GpFontFamily* readBack = nullptr;
    const bool familyRead = font_ && gdip::GdipGetFamily(font_.get(), &readBack) == Gdiplus::Ok && readBack;
    // Takes ownership before any check, so the family is freed on every path; a null pointer is
    // simply not deleted.
    const FamilyPtr readFamily(readBack);
    WCHAR name[LF_FACESIZE] = {};
    if (!familyRead || gdip::GdipGetFamilyName(readFamily.get(), name, 0x0409) != Gdiplus::Ok)
        checkStatus(Gdiplus::FontFamilyNotFound, DrawbotError::UnableToCreateFont);
}

// Cell and em heights are in the family's design units, so only their ratio matters. With size 11,
// a cell of 1200 and an em of 1000, the result is 11 * 1200 / 1000 = 13.2 pixels.
float OSFontInterface::cellMetric(bool ascent) {
    Gdiplus::GpFontFamily* raw = nullptr;
    checkStatus(gdip::GdipGetFamily(font_.get(), &raw));
    const FamilyPtr family(raw);
    INT style = 0;
    // The metrics are kept per style, so the font's own style has to be passed on: bold may differ
    // from regular.
    checkStatus(gdip::GdipGetFontStyle(font_.get(), &style));
    UINT16 cell = 0, em = 0;
    checkStatus(ascent ? gdip::GdipGetCellAscent(family.get(), style, &cell)
                       : gdip::GdipGetCellDescent(family.get(), style, &cell));
    checkStatus(gdip::GdipGetEmHeight(family.get(), style, &em));
    float size = 0;
    checkStatus(gdip::GdipGetFontSize(font_.get(), &size));
    // Keeps a family without an em height from causing a division by zero.
    if (em == 0) return 0;
    return size * static_cast<float>(cell) / static_cast<float>(em);
}

float OSFontInterface::GetAscent() { return cellMetric(true); }
float OSFontInterface::GetDescent() { return cellMetric(false); }

float OSFontInterface::MeasureWidth(const wchar_t* text, std::int32_t length) {
    length = textLength(text, length);
    // Empty or null text has no width, and GDI+ is not called for it.
    if (length <= 0) return 0;
    float width = 0;
    checkStatus(measureOnScratch([&](Gdiplus::GpGraphics* graphics) {
        return measureLineWidth(graphics, font_.get(), text, length, width);
    }));
    return width;
}

float OSFontInterface::MeasureHeight(const wchar_t* text, float wrapWidth, std::int32_t length) {
    length = textLength(text, length);
    if (length <= 0) return 0;
    Gdiplus::RectF bounds{};
    // Only the width limits the layout. The zero height leaves it open downwards, so wrapped lines
    // add to the measured height instead of being cut off.
    const Gdiplus::RectF layout{0, 0, wrapWidth, 0};
    checkStatus(measureOnScratch([&](Gdiplus::GpGraphics* graphics) {
        return gdip::GdipMeasureString(graphics, text, length, font_.get(), &layout, nullptr, &bounds,
                                       nullptr, nullptr);
    }));
    return bounds.Height;
}

}  // namespace zelui::drawbot

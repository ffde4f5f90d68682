#pragma once

#include "GdiPlus.h"
#include "canvas_drawbot/DrawingResources.h"

namespace zelui::drawbot {

struct FontDeleter {
    void operator()(Gdiplus::GpFont* font) const { gdip::GdipDeleteFont(font); }
};

// A GDI+ font sized in pixels. A family that is not installed, or a font GDI+
// cannot make from it, falls back to the generic sans-serif family.
class OSFontInterface : public FontInterface {
public:
    // "Bold", "Italic" and "Bold Italic", compared exactly; any other style is regular.
    static Gdiplus::FontStyle styleFromName(const wchar_t* style);

    OSFontInterface(const wchar_t* family, const wchar_t* style, float size);

    float GetAscent() override;
    float GetDescent() override;
    float MeasureWidth(const wchar_t* text, std::int32_t length) override;
    float MeasureHeight(const wchar_t* text, float wrapWidth, std::int32_t length) override;

    Gdiplus::GpFont* font() const { return font_.get(); }

private:
    // Size times the family's cell ascent or descent over its em height.
    float cellMetric(bool ascent);

    std::unique_ptr<Gdiplus::GpFont, FontDeleter> font_;
};

}  // namespace zelui::drawbot

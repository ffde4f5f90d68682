/*
 * Works out how much of a text line needs drawing. markRange turns the visible clip into world x
 * limits, markingLength tries growing lengths against a caller's test, and plainLeftToRight tells
 * whether a line may be cut.
 */
#include "VisibleText.h"

#include <algorithm>
#include <cmath>

namespace zelui::drawbot {

std::optional<MarkRange> markRange(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font) {
    Gdiplus::RectF clip{};
    float lineHeight = 0;
    Gdiplus::GpMatrix* raw = nullptr;
    if (gdip::GdipCreateMatrix(&raw) != Gdiplus::Ok) return std::nullopt;
    const gdip::MatrixPtr matrix(raw);
    float m[6] = {};
    if (gdip::GdipGetVisibleClipBounds(graphics, &clip) != Gdiplus::Ok ||
        gdip::GdipGetFontHeight(font, graphics, &lineHeight) != Gdiplus::Ok ||
        gdip::GdipGetWorldTransform(graphics, matrix.get()) != Gdiplus::Ok ||
        gdip::GdipGetMatrixElements(matrix.get(), m) != Gdiplus::Ok)
        return std::nullopt;
    // The shortest a world unit gets on the device, in pixels: the smaller
    // singular value of the transform's linear part.
    const double a = double(m[0]) * m[0] + double(m[1]) * m[1] + double(m[2]) * m[2] + double(m[3]) * m[3];
    // a is the sum of the squared singular values and det their product, which together give the
    // smaller one. Scales 2 and 0.5 give a = 4.25, det = 1 and shortest = 0.5, so two pixels
    // become 4 world units.
    const double det = std::fabs(double(m[0]) * m[3] - double(m[1]) * m[2]);
    const double shortest =
        std::sqrt(std::max(0.0, (a - std::sqrt(std::max(0.0, a * a - 4 * det * det))) / 2));
    const double margin = double(lineHeight) + 2 / shortest;
    const double left = double(clip.X) - margin, right = double(clip.X) + clip.Width + margin;
    // A transform that flattens an axis makes shortest 0 and the margin infinite, which ends here
    // as no range.
    if (!std::isfinite(left) || !std::isfinite(right) || !(lineHeight >= 0)) return std::nullopt;
    return MarkRange{static_cast<float>(left), static_cast<float>(right)};
}

std::int32_t markingLength(std::int32_t length,
                           const std::function<std::optional<bool>(std::int32_t)>& reachesPast) {
    // A length of 100 asks at 16, 32 and 64, then returns 100; 16 or less returns without
    // measuring.
    for (std::int32_t n = 16; n < length; n *= 2) {
        const std::optional<bool> past = reachesPast(n);
        if (!past) return length;
        if (*past) return n;
    }
    return length;
}

bool plainLeftToRight(const wchar_t* text, std::int32_t length) {
    // Control characters such as tab fail, as do combining marks from 0x0300 on; an empty text
    // passes.
    return std::all_of(text, text + length, [](wchar_t c) { return c >= 0x20 && c < 0x0300; });
}

}  // namespace zelui::drawbot

/*
 * Measures and draws text with GDI+ driver strings, which take glyphs at an origin instead of
 * laying out a string. Both the measuring and the drawing function split the text at its zero
 * characters through forEachRun and push their own copy of the origin along after each run.
 * measureLineWidth sits on top: it lets latinCheck choose between these runs and GDI+'s string
 * layout.
 */
#include "DriverStringRuns.h"

#include "FontLink.h"
#include "VisibleText.h"

#include <algorithm>
#include <optional>

namespace zelui::drawbot {
namespace {

constexpr INT kRunOptions = Gdiplus::DriverStringOptionsLimitSubpixel;

bool vertical(INT options) { return (options & Gdiplus::DriverStringOptionsVertical) != 0; }

// Calls `run` (start, length, last) for every stretch between zero characters.
template <typename Run>
Gdiplus::GpStatus forEachRun(const wchar_t* text, std::int32_t length, Run&& run) {
    std::int32_t start = 0;
    // For two zeros, HH, three zeros, HH and one zero (length 10), the first run starts at 2 with
    // length 2 and the next at 7 with length 2. Each pass needs start below length and ends with
    // start past the run, so the loop always advances.
    while (start < length) {
        while (start < length && text[start] == 0) ++start;
        std::int32_t end = start;
        while (end < length && text[end] != 0) ++end;
        // Only zeros were left, so there is no run to hand over.
        if (end == start) break;
        // Zeros after the run are skipped before the call, so a run followed only by zeros already
        // counts as the last.
        std::int32_t next = end;
        while (next < length && text[next] == 0) ++next;
        const Gdiplus::GpStatus status = run(text + start, end - start, next == length);
        if (status != Gdiplus::Ok) return status;
        start = next;
    }
    return Gdiplus::Ok;
}

Gdiplus::GpStatus identityMatrix(gdip::MatrixPtr& matrix) {
    Gdiplus::GpMatrix* raw = nullptr;
    const Gdiplus::GpStatus status = gdip::GdipCreateMatrix(&raw);
    // On failure raw is still null and the pointer simply stays empty.
    matrix.reset(raw);
    return status;
}

void moveOn(Gdiplus::PointF& origin, const Gdiplus::RectF& box, INT options) {
    if (vertical(options))
        origin.Y += box.Height;
    else
        origin.X += box.Width;
}

}  // namespace

Gdiplus::GpStatus measureDriverRuns(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, const wchar_t* text,
                                    std::int32_t length, INT options, Gdiplus::PointF origin,
                                    Gdiplus::RectF& bounds) {
    // Set before anything can fail: text without runs gives an empty rectangle at the origin, and
    // a failure leaves the sum of the runs measured so far.
    bounds = {origin.X, origin.Y, 0, 0};
    gdip::MatrixPtr matrix;
    if (const auto status = identityMatrix(matrix); status != Gdiplus::Ok) return status;
    return forEachRun(text, length, [&](const wchar_t* run, std::int32_t count, bool) {
        Gdiplus::RectF box{};
        const auto status =
            gdip::GdipMeasureDriverString(graphics, reinterpret_cast<const UINT16*>(run), count, font,
                                          &origin, options | kRunOptions, matrix.get(), &box);
        if (status != Gdiplus::Ok) return status;
        // Extents add up along the direction of the text and take the maximum across it. Two
        // horizontal runs of 20 by 15 and 30 by 12 give 50 by 15.
        if (vertical(options)) {
            bounds.Height += box.Height;
            bounds.Width = std::max(bounds.Width, box.Width);
        } else {
            bounds.Width += box.Width;
            bounds.Height = std::max(bounds.Height, box.Height);
        }
        moveOn(origin, box, options);
        return Gdiplus::Ok;
    });
}

Gdiplus::GpStatus drawDriverRuns(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font,
                                 Gdiplus::GpBrush* brush, const wchar_t* text, std::int32_t length,
                                 INT options, Gdiplus::PointF origin) {
    gdip::MatrixPtr matrix;
    if (const auto status = identityMatrix(matrix); status != Gdiplus::Ok) return status;
    // A horizontal run is cut after the glyphs that can show (VisibleText.h).
    const std::optional<MarkRange> range = vertical(options) ? std::nullopt : markRange(graphics, font);
    return forEachRun(text, length, [&](const wchar_t* run, std::int32_t count, bool last) {
        const auto* glyphs = reinterpret_cast<const UINT16*>(run);
        // The cut applies to this run alone. The callback tells whether the first n glyphs already
        // reach past the right edge of the range, or answers nothing when measuring fails.
        const std::int32_t drawn =
            !range ? count : markingLength(count, [&](std::int32_t n) -> std::optional<bool> {
                Gdiplus::RectF box{};
                if (gdip::GdipMeasureDriverString(graphics, glyphs, n, font, &origin, options | kRunOptions,
                                                  matrix.get(), &box) != Gdiplus::Ok)
                    return std::nullopt;
                return origin.X + box.Width > range->right;
            });
        auto status = gdip::GdipDrawDriverString(graphics, glyphs, drawn, font, brush, &origin,
                                                 options | kRunOptions, matrix.get());
        // The last run has no successor to place, so its advance is not measured.
        if (status != Gdiplus::Ok || last) return status;
        Gdiplus::RectF box{};
        // Measures the full count and not the drawn part, since the next run must start where the
        // whole run ends. If this fails the box is still zero, the origin stays put, and the
        // status stops the loop.
        status = gdip::GdipMeasureDriverString(graphics, glyphs, count, font, &origin, options | kRunOptions,
                                               matrix.get(), &box);
        moveOn(origin, box, options);
        return status;
    });
}

Gdiplus::GpStatus measureLineWidth(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, const wchar_t* text,
                                   std::int32_t length, float& width) {
    width = 0;
    Gdiplus::GpStringFormat* typographic = nullptr;
    if (const auto status = gdip::GdipStringFormatGetGenericTypographic(&typographic); status != Gdiplus::Ok)
        return status;
    Gdiplus::RectF bounds{};
    INT options = 0;
    Gdiplus::GpStatus status;
    if (latinCheck(graphics, font, text, length, typographic, options)) {
        status = measureDriverRuns(graphics, font, text, length, options, {0, 0}, bounds);
    } else {
        // A layout rectangle of zero size sets no limit, so the line is neither wrapped nor
        // clipped while it is measured.
        const Gdiplus::RectF layout{0, 0, 0, 0};
        status = gdip::GdipMeasureString(graphics, text, length, font, &layout, typographic, &bounds, nullptr,
                                         nullptr);
    }
    width = bounds.Width;
    return status;
}

}  // namespace zelui::drawbot

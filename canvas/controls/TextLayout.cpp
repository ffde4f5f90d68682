/*
 * Stateless helpers for placing text and boxes. The alignment codes 0, 1 and 2 mean start, centre
 * and end on both axes at once, and the anchor and resize functions share them.
 */
#include "canvas_controls/TextLayout.h"

#include "canvas_controls/ControlHelpers.h"

#include <cmath>

namespace zelui::ui {

float CenteredTextBaseline(zelui::drawbot::FontInterface& font, const RectF& rect) {
    const float ascent = font.GetAscent(), descent = font.GetDescent();
    // The half added before the floor rounds to a whole baseline. A height of 20 with ascent 9 and
    // descent 4 gives 9 + 3.5 + 0.5 = 13.
    return std::floor(rect.y + ascent + (rect.height - (ascent + descent)) * 0.5f + 0.5f);
}

bool TextStartsWithNoCase(const std::u16string& text, const std::u16string& prefix) {
    if (text.empty() || prefix.size() > text.size()) return false;
    // Folds a to z and nothing else, so accented letters must match exactly.
    auto fold = [](char16_t c) -> char16_t { return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c; };
    for (std::size_t i = 0; i != prefix.size(); ++i)
        if (fold(text[i]) != fold(prefix[i])) return false;
    return true;
}

std::pair<PointT<float>, int> AlignedAnchorPoint(const RectF& r, int alignment) {
    if (alignment == 1) return {{r.x + r.width * 0.5f, r.y + r.height * 0.5f}, 1};
    if (alignment == 2) return {{r.x + r.width, r.y + r.height}, 2};
    return {{r.x, r.y}, 0};
}

namespace {

// One axis: the start and length kept at the edge or centre the alignment names.
void resizeAxis(float& start, float& length, int alignment, float newLength) {
    // A length that is practically the same returns early, which keeps rounding from moving the
    // start.
    if (FloatNearlyEqual(newLength, length, 1e-12f)) return;
    const float end = start + length;
    if (alignment == 0) {
        length = newLength;
    } else if (alignment == 1) {
        const float centre = start + length * 0.5f;
        start = centre - newLength * 0.5f;
        // Measured from the rounded start, so that start plus length meets the intended end.
        length = (centre + newLength * 0.5f) - start;
    } else if (alignment == 2) {
        start = end - newLength;
        length = end - start;
    }
}

}  // namespace

RectF ResizeAligned(const RectF& rect, int alignment, float newWidth, float newHeight) {
    RectF result = rect;
    resizeAxis(result.x, result.width, alignment, newWidth);
    resizeAxis(result.y, result.height, alignment, newHeight);
    return result;
}

}  // namespace zelui::ui

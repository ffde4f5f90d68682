/*
 * Builds convenience drawing and trimming on the virtual calls a concrete surface supplies.
 * Trimming shrinks a rectangle to its visible part by bisecting on IsRectVisible from opposite
 * edges, one axis after the other. The text, path and image helpers adjust their arguments where
 * needed and forward to the matching drawing call.
 */
#include "canvas_drawbot/SurfaceInterface.h"

#include "TextTruncation.h"

#include <functional>
#include <string>

namespace zelui::drawbot {
namespace {

// How many of `length` units from the near edge hold nothing visible; a strip is
// taken to stay visible once it is.
long invisibleLead(long length, const std::function<bool(long)>& stripVisible) {
    // Strips longer than `high` are known visible. With length 10 and strips visible from 4 on,
    // the probes 5, 2, 3, 4 end at 3. A length of zero or less returns 0 without a probe.
    long low = 0, high = length;  // strips up to `low` are invisible
    while (low < high) {
        // Rounds up so that `low = middle` always advances; rounding down would loop forever once
        // `high` is `low + 1`.
        const long middle = low + (high - low + 1) / 2;
        if (stripVisible(middle))
            high = middle - 1;
        else
            low = middle;
    }
    return low;
}

}  // namespace

RectT<long> SurfaceInterface::TrimToVisible(const RectT<long>& rect) {
    return TrimToVisibleHorizontally(TrimToVisibleVertically(rect));
}

RectT<long> SurfaceInterface::TrimToVisibleHorizontally(const RectT<long>& rect) {
    RectT<long> trimmed = rect;
    const long lead = invisibleLead(trimmed.width, [&](long w) {
        return IsRectVisible({trimmed.x, trimmed.y, w, trimmed.height});
    });
    trimmed.x += lead;
    trimmed.width -= lead;
    // Measured on what the lead left: if nothing was visible the width is already 0 and this
    // search asks nothing.
    const long tail = invisibleLead(trimmed.width, [&](long w) {
        return IsRectVisible({trimmed.right() - w, trimmed.y, w, trimmed.height});
    });
    trimmed.width -= tail;
    return trimmed;
}

RectT<long> SurfaceInterface::TrimToVisibleVertically(const RectT<long>& rect) {
    RectT<long> trimmed = rect;
    const long lead = invisibleLead(trimmed.height, [&](long h) {
        return IsRectVisible({trimmed.x, trimmed.y, trimmed.width, h});
    });
    // Moving the top down by the lead and shortening the height by as much keeps the bottom edge
    // in place for the second search.
    trimmed.y += lead;
    trimmed.height -= lead;
    const long tail = invisibleLead(trimmed.height, [&](long h) {
        return IsRectVisible({trimmed.x, trimmed.bottom() - h, trimmed.width, h});
    });
    trimmed.height -= tail;
    return trimmed;
}

void SurfaceInterface::DrawTruncatedText(BrushInterface& brush, FontInterface& font, const wchar_t* text,
                                         const PointT<float>& origin, TextAlignment alignment,
                                         TextTruncation truncation, float maxWidth) {
    // Null text skips the truncation and reaches DrawText unchanged.
    if (truncation == TextTruncation::None || !text) {
        DrawText(brush, font, text, origin, alignment);
        return;
    }
    // Keeps the shortened text alive until DrawText returns, since only a pointer into it is
    // passed.
    const std::wstring shown = TruncateText(font, text, truncation, maxWidth);
    DrawText(brush, font, shown.c_str(), origin, alignment);
}

void SurfaceInterface::DrawTextInBox(BrushInterface& brush, FontInterface& font, const wchar_t* text,
                                     const RectT<float>& box, TextAlignment alignment) {
    DrawTextInBoxImpl(brush, font, text, box, alignment);
}

void SurfaceInterface::FillPathOf(SurfaceInterface* target, BrushInterface& brush, PathInterface& path,
                                  FillType fillType) {
    target->FillPath(brush, path, fillType);
}

void SurfaceInterface::DrawImageAt(ImageInterface& image, const PointT<float>& point, float opacity) {
    DrawImage(image,
              {point.x, point.y, static_cast<float>(image.GetWidth()), static_cast<float>(image.GetHeight())},
              opacity);
}

}  // namespace zelui::drawbot

#pragma once

#include "GdiPlus.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace zelui::drawbot {

// How much of a line of text can leave a mark. GDI+ renders (and hints) every
// glyph of a line it is given, also where none of them shows: a line of
// thousands of characters drawn at a point on a small surface costs thousands of
// glyphs for the few that show. A line is cut where what lies beyond cannot
// reach the visible clip; what is drawn stays the same.

// The world x range outside which a glyph leaves no mark: the visible clip's,
// widened on each side by the font's line height (no glyph's ink reaches
// further than that beyond its advance) and two device pixels (where the
// glyph's bitmap is placed). Nothing when the graphics cannot tell.
struct MarkRange {
    float left = 0;
    float right = 0;
};
std::optional<MarkRange> markRange(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font);

// How many units of a line to draw: the first of ever longer parts (16, 32,
// 64, ... units, from the end the line is cut at) that `reachesPast` finds
// reaching past the mark range; the whole line when none does or a measure
// fails (`reachesPast` answers nothing).
std::int32_t markingLength(std::int32_t length,
                           const std::function<std::optional<bool>(std::int32_t)>& reachesPast);

// Whether every character of the text lies in the plain left-to-right blocks
// (space to the end of the Latin extensions): a line of them is laid out the
// same whatever lies beyond a cut, so it may be cut.
bool plainLeftToRight(const wchar_t* text, std::int32_t length);

}  // namespace zelui::drawbot

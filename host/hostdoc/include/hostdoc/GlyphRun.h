// What a text item becomes for the font engine: glyphs at their places, the
// UTF-16 of its characters and which characters each glyph shows.
#pragma once

#include "hostdoc/Document.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hostdoc {

// The UTF-16 of UTF-8 text; false for text that is no UTF-8 (overlong forms,
// surrogates, code points past U+10FFFF, a sequence cut short).
bool toUtf16(const std::string& text, std::u16string& out);

struct RunGlyph {
    std::uint32_t id = 0;
    float x = 0, y = 0;
};

// The font engine's buffers of one text: glyphs at their places in the item's
// space, the UTF-16 in the run's byte order, and the boundaries: for every
// glyph in turn its count n, then n byte offsets into the UTF-16.
struct GlyphRun {
    std::vector<RunGlyph> glyphs;
    std::vector<std::uint8_t> utf16;
    std::vector<std::int32_t> boundaries;
};

// What shaping asks of the font: the glyph of a code point (0 when it has
// none) and a glyph's advance at unit size; its ascent places vertical glyphs.
struct RunFont {
    std::function<std::uint32_t(std::uint32_t code)> glyphOf;
    std::function<double(std::uint32_t glyph)> advanceOf;
    double ascent = 0.8;
};

// Lays the item's text out: one glyph a character along the baseline from the
// origin, each advance plus the letter spacing apart (vertical text: down the
// origin's x, each glyph centred on it with its top at the pen, one em plus
// the spacing apart), unless the item lists its glyphs, which stand where it
// says from the origin. False, with a message, for text that is no UTF-8.
bool layoutText(const Item& item, const RunFont& font, GlyphRun& run, std::string& message);

}  // namespace hostdoc

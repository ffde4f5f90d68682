// A text frame's share of its story laid out: the frame's lines take the
// story's characters one after another, as many as the document's "lines"
// say, each character in the font, size and paint of its run. The host's
// composer decides where lines break; the document already says so, and this
// only places them.
#pragma once

#include "hostdoc/Document.h"
#include "hostdoc/GlyphRun.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hostdoc {

// A line of the frame: the story characters it holds, its origin (a
// horizontal line's on its baseline at the frame's left, a vertical line's at
// the frame's top in the middle of its column) and the pen before each of its
// UTF-16 units and after the last, measured from the origin along the line.
struct LaidLine {
    std::int32_t start = 0, length = 0;
    double x = 0, y = 0;
    std::vector<double> pens;
};

struct FrameLayout {
    std::u16string characters;  // the whole story; each paragraph ends with its mark, U+000D
    std::vector<TextRun> runs;  // the story's, one after another over its characters
    bool vertical = false;      // the story's lines run top to bottom
    std::vector<LaidLine> lines;
};

// The font a run is shaped in; null for a run that names none, whose
// characters take no room and show nothing.
using RunFontOf = std::function<const RunFont*(const TextRun& run)>;

// Lays the frame's lines out in its box. Horizontal lines run down the frame,
// the first on the baseline one ascent of its largest type below the top, each
// next 1.2 times its largest size lower (the host's automatic leading);
// a vertical story's lines are columns from the right edge leftwards, as far
// apart. Characters below U+0020 (paragraph marks among them) take no room.
// False, with a message, for a frame of no story or a story that is no UTF-8.
bool layoutFrame(const Document& document, const Item& frame, const RunFontOf& fontOf, FrameLayout& layout,
                 std::string& message);

// The same for a story the caller holds: the layout's characters, runs and
// direction given, lines of these lengths laid out in the box, the first from
// story index start on. A line that would run past the story holds what is
// left of it; a story without runs lays no line out. The host's live
// documents keep their stories in records of their own and lay out through
// this.
void layoutLines(const Rect& box, const std::vector<std::int32_t>& lengths, std::int32_t start,
                 const RunFontOf& fontOf, FrameLayout& layout);

// What of story indices [start, start + length) the frame shows: one piece
// for each stretch of one run within one line, cut around the characters that
// show nothing, its characters in UTF-8 and its origin in the frame.
struct FramePiece {
    const TextRun* run = nullptr;
    std::string text;
    double x = 0, y = 0;
};
std::vector<FramePiece> framePieces(const FrameLayout& layout, std::int32_t start, std::int32_t length);

}  // namespace hostdoc

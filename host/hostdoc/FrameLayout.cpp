/*
 * Lays out the part of a story that one text frame holds and cuts it into pieces to draw.
 * layoutFrame joins the story's paragraphs into one UTF-16 string and finds the frame's start in
 * it, then layoutLines places each line and has measure fill in its pens. framePieces reads the
 * finished layout and returns a range of it as UTF-8 strings with positions. Every index counts
 * UTF-16 units from the start of the story, so run lengths, line lengths and ranges have to use
 * that unit too.
 */
#include "hostdoc/FrameLayout.h"

#include <algorithm>

namespace hostdoc {
namespace {

constexpr double kLeading = 1.2;  // the host's automatic leading, times the largest type of a line

// Searches depth first, through the items of button states as well as children, so a frame nested
// in either is found. The first match wins.
const Item* findItem(const std::vector<Item>& items, std::uint32_t uid) {
    for (const Item& item : items) {
        if (item.uid == uid) return &item;
        if (const Item* inner = findItem(item.children, uid)) return inner;
        for (const ButtonState& state : item.button.states)
            if (const Item* inner = findItem(state.items, uid)) return inner;
    }
    return nullptr;
}

const Item* findItem(const Document& document, std::uint32_t uid) {
    for (const Page& page : document.pages)
        if (const Item* found = findItem(page.items, uid)) return found;
    return nullptr;
}

std::int32_t characterCount(const Item& frame) {
    std::int32_t count = 0;
    for (const std::int32_t line : frame.lines) count += line;
    return count;
}

// The story index the frame's first line starts at: after what the story's
// earlier frames hold.
std::int32_t frameStart(const Document& document, const Story& story, const Item& frame) {
    std::int32_t start = 0;
    // With frames 10 (lines [6]) and 11 (lines [6, 2]), frame 11 starts at 6. A listed frame that
    // the document lacks adds nothing.
    for (const std::uint32_t uid : story.frames) {
        if (uid == frame.uid) break;
        if (const Item* before = findItem(document, uid)) start += characterCount(*before);
    }
    return start;
}

// The run that holds the story index; the last for an index past them.
const TextRun& runAt(const std::vector<TextRun>& runs, std::int32_t index) {
    // Needs at least one run, since back() of an empty vector is undefined; layoutLines makes no
    // lines without runs. With lengths 7, 9 and 3, index 6 is in the first run, 7 in the second
    // and 25 falls to the last.
    std::int32_t end = 0;
    for (const TextRun& run : runs) {
        end += run.length;
        if (index < end) return run;
    }
    return runs.back();
}

// This covers the '\r' that layoutFrame puts after each paragraph: such units have no advance and
// end a piece.
bool showsNothing(char16_t unit) { return unit < 0x20; }

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// The UTF-8 of UTF-16 units; a surrogate without its partner becomes U+FFFD.
std::string toUtf8(std::u16string_view units) {
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        std::uint32_t code = units[i];
        // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. ++i consumes the
        // second half.
        if (isHighSurrogate(units[i]) && i + 1 < units.size() && isLowSurrogate(units[i + 1]))
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (isHighSurrogate(units[i]) || isLowSurrogate(units[i]))
            code = 0xFFFD;
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += {char(0xC0 | code >> 6), char(0x80 | (code & 0x3F))};
        } else if (code < 0x10000) {
            out += {char(0xE0 | code >> 12), char(0x80 | (code >> 6 & 0x3F)), char(0x80 | (code & 0x3F))};
        } else {
            out += {char(0xF0 | code >> 18), char(0x80 | (code >> 12 & 0x3F)), char(0x80 | (code >> 6 & 0x3F)),
                    char(0x80 | (code & 0x3F))};
        }
    }
    return out;
}

// The pens of a line's units, each unit's advance in its run; a surrogate
// pair advances at its first unit.
void measure(const FrameLayout& layout, const RunFontOf& fontOf, LaidLine& line) {
    // One pen more than there are units: pens[i] is where unit i begins and the last is where the
    // line ends.
    line.pens.assign(size_t(line.length) + 1, 0);
    for (std::int32_t i = 0; i < line.length; ++i) {
        const std::int32_t index = line.start + i;
        const char16_t unit = layout.characters[size_t(index)];
        const TextRun& run = runAt(layout.runs, index);
        const RunFont* font = fontOf(run);
        double advance = 0;
        // Units that fail this test keep an advance of 0, so the next pen repeats theirs.
        if (font && !showsNothing(unit) && !isLowSurrogate(unit)) {
            std::uint32_t code = unit;
            // A pair is joined only when both halves are on this line; the length check also keeps
            // the read of the next unit inside the characters.
            if (isHighSurrogate(unit) && i + 1 < line.length &&
                isLowSurrogate(layout.characters[size_t(index) + 1]))
                code = 0x10000 + ((code - 0xD800) << 10) + (layout.characters[size_t(index) + 1] - 0xDC00);
            // Font advances are in ems, so half an em at 20 points is 10. A vertical line moves a
            // full em whatever the glyph.
            advance = layout.vertical ? run.size : font->advanceOf(font->glyphOf(code)) * run.size;
        }
        line.pens[size_t(i) + 1] = line.pens[size_t(i)] + advance;
    }
}

}  // namespace

bool layoutFrame(const Document& document, const Item& frame, const RunFontOf& fontOf, FrameLayout& layout,
                 std::string& message) {
    layout = FrameLayout{};
    const Story* found = nullptr;
    for (const Story& story : document.stories)
        if (story.uid == frame.story) found = &story;
    if (!found || found->runs.empty()) {
        message = "the frame has no story";
        return false;
    }
    const Story& story = *found;
    for (const std::string& paragraph : story.paragraphs) {
        std::u16string units;
        if (!toUtf16(paragraph, units)) {
            message = "story " + std::to_string(story.uid) + " is no UTF-8";
            return false;
        }
        // The mark counts as a unit, after the last paragraph too: "Hello world" takes 12 units,
        // and "Second" begins at 12.
        layout.characters += units + u'\r';
    }
    layout.runs = story.runs;
    layout.vertical = story.vertical;
    // layoutLines reads the characters, runs and direction from the layout, so they must be filled
    // in first.
    layoutLines(frame.box, frame.lines, frameStart(document, story, frame), fontOf, layout);
    return true;
}

void layoutLines(const Rect& box, const std::vector<std::int32_t>& lengths, std::int32_t start,
                 const RunFontOf& fontOf, FrameLayout& layout) {
    // Only the lines are replaced; the text and runs are input, so the same layout can be laid out
    // again with other lengths.
    layout.lines.clear();
    if (layout.runs.empty()) return;
    const std::int32_t size = std::int32_t(layout.characters.size());
    start = std::clamp(start, 0, size);
    double across = 0;  // from the first line's edge of the frame to the last line placed
    for (const std::int32_t length : lengths) {
        LaidLine& line = layout.lines.emplace_back();
        line.start = start;
        // Lengths 2, 5 and 4 over three units become 2, 1 and 0. Since start never passes size,
        // the upper bound cannot be negative.
        line.length = std::clamp(length, 0, size - start);
        start += line.length;
        double largest = 0, ascent = 0;
        for (std::int32_t index = line.start; index < line.start + line.length; ++index) {
            const TextRun& run = runAt(layout.runs, index);
            const RunFont* font = fontOf(run);
            // A run without a font still counts towards the leading, but gives no ascent.
            largest = std::max(largest, run.size);
            ascent = std::max(ascent, (font ? font->ascent : 0) * run.size);
        }
        measure(layout, fontOf, line);
        const bool first = layout.lines.size() == 1;
        if (layout.vertical) {
            // x is the middle of the column: with a right edge of 100 and 20-point type, the first
            // is at 90 and the next at 90 - 24 = 66.
            across += first ? largest / 2 : kLeading * largest;
            line.x = box.right - across;
            line.y = box.top;
        } else {
            // y is the baseline: with a top of 10 and an ascent of 18 the first is at 28, and
            // 20-point type puts the next at 52. An empty line has a largest size of 0 and does
            // not move it.
            across += first ? ascent : kLeading * largest;
            line.x = box.left;
            line.y = box.top + across;
        }
    }
}

std::vector<FramePiece> framePieces(const FrameLayout& layout, std::int32_t start, std::int32_t length) {
    std::vector<FramePiece> pieces;
    // Summed in 64 bits, so that a large start and length cannot overflow.
    const std::int64_t end = std::int64_t(start) + length;
    const bool vertical = layout.vertical;
    for (const LaidLine& line : layout.lines) {
        const std::int32_t from = std::max(start, line.start);
        const std::int32_t to = std::int32_t(std::min<std::int64_t>(end, line.start + line.length));
        // A line outside the range has from >= to and is passed over.
        for (std::int32_t index = from; index < to;) {
            if (showsNothing(layout.characters[size_t(index)])) {
                ++index;
                continue;
            }
            const TextRun& run = runAt(layout.runs, index);
            std::int32_t stop = index + 1;
            // Runs are compared by address, so neighbouring runs with equal settings still give
            // separate pieces.
            while (stop < to && &runAt(layout.runs, stop) == &run && !showsNothing(layout.characters[size_t(stop)]))
                ++stop;
            const double pen = line.pens[size_t(index - line.start)];
            // The piece points into layout.runs, so the layout must outlive it with its runs
            // unchanged.
            pieces.push_back({&run,
                              toUtf8(std::u16string_view(layout.characters).substr(size_t(index), size_t(stop - index))),
                              vertical ? line.x : line.x + pen, vertical ? line.y + pen : line.y});
            index = stop;
        }
    }
    return pieces;
}

}  // namespace hostdoc

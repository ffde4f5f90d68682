/*
 * Draws one text frame's share of its story through a graphics port. The frame's record leads to
 * its story and to the range it shows; the lines are laid out from that range's start, each line
 * is cut into pieces of one run, and each character is shown where its glyph was placed. The font
 * book is made for the first frame that needs it and kept for later ones. Matrix, clip, font and
 * colour are set between gsave and grestore, so the caller's port state comes back.
 */
#include "LayoutViewText.h"

#include "DocumentStore.h"
#include "ModelPart.h"
#include "TextLayout.h"
#include "hostdoc/FrameLayout.h"
#include "hostdoc/GlyphRun.h"
#include "lintel/GRUser.h"
#include "lintel/IGraphicsPort.h"

#include <string>
#include <vector>

namespace model {
namespace {

// The port sizes type for the interface, 96 units an inch, where a point is
// 4/3 of a unit; the layout view's units are points themselves.
constexpr double kPortSizeOfAPoint = 72.0 / 96.0;

// The UTF-8 of each character in turn, as simple shaping gives each its glyph.
std::vector<std::string> charactersOf(const std::string& utf8) {
    // A byte of the form 10xxxxxx continues a character and any other begins one, so C3 A9 makes
    // one entry. A continuation byte at the very start opens an entry, as back() needs one.
    std::vector<std::string> characters;
    for (const char byte : utf8) {
        if ((byte & 0xC0) != 0x80 || characters.empty()) characters.emplace_back();
        characters.back() += byte;
    }
    return characters;
}

double firstNumber(const hostdoc::JsonValue& value) {
    if (value.isNumber()) return value.number;
    return value.isArray() && !value.items.empty() ? value.items.front().number : 0;
}

// A run's colour: its paint when that is a plain RGB or gray colour, else
// black, the host's own text colour.
void setRunColor(IGraphicsPort& pixels, const hostdoc::Document& document, const std::string& paint) {
    // A missing paint, an rgb list under three numbers with no gray beside it, and other kinds of
    // paint end in black.
    const auto found = document.resources.paints.find(paint);
    if (found != document.resources.paints.end()) {
        for (const char* kind : {"rgb", "rgba"})
            if (const hostdoc::JsonValue* rgb = found->second.find(kind); rgb && rgb->items.size() >= 3)
                return pixels.setrgbcolor(rgb->items[0].number, rgb->items[1].number, rgb->items[2].number);
        if (const hostdoc::JsonValue* gray = found->second.find("gray")) return pixels.setgray(firstNumber(*gray));
    }
    pixels.setgray(0);
}

}  // namespace

LayoutViewText::LayoutViewText(IDataBase* database) : store_(database ? storeOf(database) : nullptr) {}

LayoutViewText::~LayoutViewText() = default;

hostdoc::FontBook* LayoutViewText::fonts() {
    // The flag is set before the attempt, so a missing acquire proc is not asked for again. store_
    // must not be null here, which draw checks first.
    if (!fontsTried_) {
        fontsTried_ = true;
        if (const KIVAcquireProc acquire = GRUser::Instance()->GetAcquireProc())
            fonts_ = std::make_unique<hostdoc::FontBook>(acquire, store_->description());
    }
    return fonts_.get();
}

void LayoutViewText::draw(IGraphicsPort& pixels, const ShownItem& shown) {
    if (!store_) return;
    const ModelState& state = store_->state();
    const ItemRecord* frame = state.item(shown.item.uid);
    const StoryRecord* story =
        frame && frame->item.kind == hostdoc::ItemKind::TextFrame ? state.story(frame->story) : nullptr;
    TextRange range;
    // fonts() comes last so that no font book is made for an item without text.
    if (!story || !frameRange(state, shown.item.uid, range) || !fonts()) return;
    hostdoc::FrameLayout layout;
    layout.characters = story->text;
    layout.runs = story->runs;
    layout.vertical = story->vertical;
    const hostdoc::Rect box{shown.bounds.left, shown.bounds.top, shown.bounds.right, shown.bounds.bottom};
    const hostdoc::RunFontOf fontOf = [this](const hostdoc::TextRun& run) { return fonts_->runFont(run.font); };
    hostdoc::layoutLines(box, frame->item.lines, range.start, fontOf, layout);
    if (layout.lines.empty()) return;
    pixels.gsave();
    // The matrix goes before the clip, since the box is in inner coordinates.
    pixels.setmatrix(shown.innerToPixels);
    pixels.rectclip(box.left, box.top, box.right - box.left, box.bottom - box.top);
    for (const hostdoc::LaidLine& line : layout.lines) {
        for (const hostdoc::FramePiece& piece : hostdoc::framePieces(layout, line.start, line.length)) {
            const hostdoc::RunFont* font = fontOf(*piece.run);
            if (!font) continue;
            // The piece's glyphs where the layout of text items places them,
            // each showing its character.
            hostdoc::Item text;
            text.kind = hostdoc::ItemKind::Text;
            text.text = piece.text;
            text.size = piece.run->size;
            text.originX = piece.x;
            text.originY = piece.y;
            text.vertical = layout.vertical;
            hostdoc::GlyphRun glyphs;
            std::string message;
            if (!hostdoc::layoutText(text, *font, glyphs, message)) continue;
            const std::vector<std::string> characters = charactersOf(piece.text);
            // A 20-point run is selected at 15, which the port draws as 20 units.
            pixels.selectfont(fonts_->named(piece.run->font).face.c_str(), piece.run->size * kPortSizeOfAPoint);
            setRunColor(pixels, store_->description(), piece.run->fill);
            // Each character is moved to its own glyph's place, so the port's advance does not
            // matter; the shorter list ends the loop.
            for (std::size_t k = 0; k < glyphs.glyphs.size() && k < characters.size(); ++k) {
                pixels.newpath();
                pixels.moveto(glyphs.glyphs[k].x, glyphs.glyphs[k].y);
                pixels.show(characters[k].c_str());
            }
        }
    }
    pixels.newpath();
    pixels.grestore();
}

}  // namespace model

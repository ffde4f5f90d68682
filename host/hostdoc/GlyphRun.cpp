/*
 * Converts UTF-8 text to UTF-16 and lays a text item out as glyphs with positions. codePoints does
 * the checking for both public functions and records where each code point falls in UTF-16.
 * layoutText uses those offsets to tie each glyph to its characters, unless the item lists its own
 * glyphs.
 */
#include "hostdoc/GlyphRun.h"

namespace hostdoc {
namespace {

// The code points of UTF-8 text with the UTF-16 offset of each.
bool codePoints(const std::string& text, std::vector<std::pair<std::uint32_t, std::int32_t>>& out) {
    std::int32_t offset = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        if (length == 0 || i + size_t(length) > text.size()) return false;
        // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next >> 6) != 2) return false;
            code = code << 6 | (next & 0x3F);
        }
        static const std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return false;
        out.emplace_back(code, offset);
        offset += code >= 0x10000 ? 2 : 1;
        i += size_t(length);
    }
    return true;
}

}  // namespace

bool toUtf16(const std::string& text, std::u16string& out) {
    std::vector<std::pair<std::uint32_t, std::int32_t>> codes;
    if (!codePoints(text, codes)) return false;
    // Cleared only once the text has passed, so a failure leaves out as it was.
    out.clear();
    for (const auto& [code, offset] : codes) {
        if (code < 0x10000) {
            out += char16_t(code);
        } else {
            // U+1F600 leaves 0xF600 after the subtraction, which splits into D83D and DE00.
            out += char16_t(0xD800 + ((code - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return true;
}

bool layoutText(const Item& item, const RunFont& font, GlyphRun& run, std::string& message) {
    std::vector<std::pair<std::uint32_t, std::int32_t>> codes;
    std::u16string units;
    if (!codePoints(item.text, codes) || !toUtf16(item.text, units)) {
        message = "the text is no UTF-8";
        return false;
    }
    run = GlyphRun{};
    for (char16_t unit : units) {
        const auto high = std::uint8_t(unit >> 8), low = std::uint8_t(unit);
        // The bytes are written one by one, so their order follows the item and not the machine.
        run.utf16.insert(run.utf16.end(), {item.bigEndian ? high : low, item.bigEndian ? low : high});
    }
    const auto place = [&](std::uint32_t id, double x, double y) {
        run.glyphs.push_back({id, float(item.originX + x), float(item.originY + y)});
    };
    if (!item.glyphs.empty()) {
        for (const PlacedGlyph& glyph : item.glyphs) {
            place(glyph.id, glyph.x, glyph.y);
            // Each glyph adds a count and then that many byte offsets, twice the unit offsets: a
            // ligature of units 0 and 1 adds 2, 0, 2.
            run.boundaries.push_back(std::int32_t(glyph.offsets.size()));
            for (std::int32_t offset : glyph.offsets) run.boundaries.push_back(2 * offset);
        }
        return true;
    }
    double pen = 0;
    for (const auto& [code, offset] : codes) {
        const std::uint32_t id = font.glyphOf(code);
        const double advance = font.advanceOf(id) * item.size;
        if (item.vertical) {
            // Centres the glyph on the origin's x and puts its baseline one ascent below the top
            // of its em.
            place(id, -advance / 2, pen + font.ascent * item.size);
            pen += item.size + item.letterSpacing;
        } else {
            place(id, pen, 0);
            pen += advance + item.letterSpacing;
        }
        run.boundaries.insert(run.boundaries.end(), {1, 2 * offset});
    }
    return true;
}

}  // namespace hostdoc

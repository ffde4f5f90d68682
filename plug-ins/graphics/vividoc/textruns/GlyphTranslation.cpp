/*
 * Finds the characters of glyphs by asking the font engine, which helps where a text's own map
 * gives none. Each call makes one translator from the font to Unicode and sends the glyphs through
 * it one by one. The range is accepted only if every glyph comes out as a character from 0x20 to
 * 0x7E.
 */
#include "vividoc_textruns/GlyphTranslation.h"

#include "kiv/kiv_fz.h"
#include "vividoc/HostObjects.h"

namespace vividoc {
namespace {

using Rows = kivclient::FZTranslatorRows;
// The font engine's predefined Unicode encoding, UTF-16 big-endian.
constexpr KIVInt32 kUnicodeEncoding = 13;

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

// A translator from the font's glyphs to the Unicode encoding; empty when the
// host has none.
TableHandle<Rows> NewUnicodeTranslator(KIVContainer font) {
    auto* table = GetHostTable<Rows>();
    if (table == nullptr) return {};
    const KIVContainerRef encoding = KIVContainerRef::adopt(NewFZPreDefEncoding(kUnicodeEncoding));
    if (!encoding) return {};
    KIVContainer made = nullptr;
    Check(table->proc<Rows::NewTranslator>()(&made, encoding.get(), font));
    return TableHandle<Rows>(made, true);
}

// The code point the glyph translates to; 0 when it translates to nothing.
char32_t Translate(const TableHandle<Rows>& translator, std::int32_t glyph) {
    KIVUInt8 bytes[8] = {};
    KIVInt32 length = 0;
    Check(translator.proc<Rows::TranslateGlyphID>()(translator.get(), KIVUInt32(glyph), bytes,
                                                    KIVInt32(sizeof bytes), &length));
    // An answer shorter than one unit or longer than the buffer counts as no translation; two or
    // three bytes are read as a single unit.
    if (length < 2 || length > KIVInt32(sizeof bytes)) return 0;
    const char32_t unit = char32_t(bytes[0] << 8 | bytes[1]);
    if (length < 4) return unit;
    const char32_t low = char32_t(bytes[2] << 8 | bytes[3]);
    // Four bytes or more must open with a surrogate pair, so a ligature answered as the two
    // letters 0x0066 0x0069 gives 0.
    if (unit < 0xD800 || unit > 0xDBFF || low < 0xDC00 || low > 0xDFFF) return 0;
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
}

}  // namespace

bool TranslateGlyphsToPrintableASCII(std::size_t first, std::size_t end, KIVContainer font,
                                     const GlyphRecord* glyphs, WideString& out) {
    if (glyphs == nullptr || first >= end) return false;
    const TableHandle<Rows> translator = NewUnicodeTranslator(font);
    if (translator.empty()) return false;
    WideString text;
    for (std::size_t g = first; g < end; ++g) {
        const char32_t c = Translate(translator, glyphs[g].id);
        // The 0 of a failed translation falls below 0x20, so one such glyph fails the range and
        // leaves out as it was.
        if (c < 0x20 || c > 0x7E) return false;
        text.push_back(wchar_t(c));
    }
    out += text;
    return true;
}

}  // namespace vividoc

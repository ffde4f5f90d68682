/*
 * Turns glyphs back into characters through a map of 32-bit values that holds, for each glyph, a
 * count and then that many byte offsets into a UTF-16 buffer. The constructor parses the map once
 * into entries over one flat list of offsets, and lookups decode at those offsets when asked. The
 * UTF-16 bytes are not copied, so their buffer must outlive the map. DecodeAt does the decoding
 * for both the map and the whole-buffer reader, so both refuse the same characters.
 */
#include "vividoc_textruns/GlyphTextMap.h"

#include <cstring>

namespace vividoc {
namespace {

bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendCharacter(char32_t c, WideString& out) {
    if (c < 0x10000) {
        out.push_back(wchar_t(c));
        return;
    }
    // U+1F600 leaves 0xF600 after the subtraction, whose upper bits give 0xD83D and whose lower
    // ten bits give 0xDE00.
    out.push_back(wchar_t(0xD800 + ((c - 0x10000) >> 10)));
    out.push_back(wchar_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
}

std::uint16_t ReadUnit(const std::uint8_t* at, bool bigEndian) {
    return bigEndian ? std::uint16_t(at[0] << 8 | at[1]) : std::uint16_t(at[1] << 8 | at[0]);
}

// The character starting at the unit index, and how many units it takes (0
// when it is unpaired or XML cannot hold it).
char32_t DecodeAt(const std::uint8_t* utf16, std::size_t units, std::size_t index, bool bigEndian,
                  std::size_t& taken) {
    taken = 0;
    const std::uint16_t unit = ReadUnit(utf16 + 2 * index, bigEndian);
    char32_t c = unit;
    std::size_t length = 1;
    if (IsHighSurrogate(unit)) {
        // The low half must lie inside the buffer.
        if (index + 1 >= units) return 0;
        const std::uint16_t low = ReadUnit(utf16 + 2 * (index + 1), bigEndian);
        if (!IsLowSurrogate(low)) return 0;
        c = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (low - 0xDC00);
        length = 2;
    }
    // A low surrogate with no high half before it gets this far as a single unit and is refused
    // here, because IsXMLCharacter excludes 0xD800 to 0xDFFF.
    if (!IsXMLCharacter(c)) return 0;
    taken = length;
    return c;
}

}  // namespace

bool IsXMLCharacter(char32_t c) {
    if (c == 0x9 || c == 0xA || c == 0xD) return true;
    if (c < 0x20) return false;
    if (c <= 0xD7FF) return true;
    if (c < 0xE000) return false;
    // U+FFFD is refused together with U+FFFE and U+FFFF.
    if (c <= 0xFFFC) return true;
    return c >= 0x10000 && c <= 0x10FFFF;
}

bool AppendUTF16Buffer(const std::uint8_t* utf16, std::size_t bytes, bool bigEndian, WideString& out) {
    if (utf16 == nullptr || bytes == 0 || bytes % 2 != 0) return false;
    const std::size_t units = bytes / 2;
    // Decoded into a local text first, so that out stays untouched when a later character fails.
    WideString text;
    for (std::size_t i = 0; i < units;) {
        std::size_t taken = 0;
        const char32_t c = DecodeAt(utf16, units, i, bigEndian, taken);
        if (taken == 0) return false;
        AppendCharacter(c, text);
        i += taken;
    }
    out += text;
    return true;
}

GlyphTextMap::GlyphTextMap(const std::uint8_t* map, std::size_t mapBytes, const std::uint8_t* utf16,
                           std::size_t utf16Bytes, bool bigEndian, std::size_t glyphCount)
    : utf16_(utf16), utf16Bytes_(utf16 ? utf16Bytes : 0), bigEndian_(bigEndian) {
    const std::size_t values = map ? mapBytes / 4 : 0;
    usable_ = values >= 1 && utf16Bytes_ >= 2;
    if (!usable_) return;
    const auto value = [&](std::size_t i) {
        std::int32_t v;
        std::memcpy(&v, map + 4 * i, 4);
        return v;
    };
    // One entry exists per glyph whatever the map holds; entries after an early stop keep their
    // default state.
    entries_.resize(glyphCount);
    std::size_t at = 0;
    for (Entry& entry : entries_) {
        if (at >= values) break;
        const std::int32_t count = value(at++);
        // A count past the rest of the map ends the readable entries.
        if (count < 0 || std::size_t(count) > values - at) break;
        // The values 2, 0, 2, 1, 4 give the first glyph the offsets 0 and 2 and the second glyph
        // the offset 4.
        entry.first = offsets_.size();
        entry.count = std::size_t(count);
        entry.valid = true;
        for (std::int32_t k = 0; k < count; ++k) {
            const std::int32_t offset = value(at++);
            // A bad offset spoils only its own glyph. It is still stored, so that first and count
            // of the later entries keep matching the flat list.
            if (offset < 0 || offset % 2 != 0 || std::size_t(offset) + 2 > utf16Bytes_) entry.valid = false;
            offsets_.push_back(std::uint32_t(offset));
        }
    }
}

char32_t GlyphTextMap::characterAt(std::uint32_t offset) const {
    std::size_t taken = 0;
    const char32_t c = DecodeAt(utf16_, utf16Bytes_ / 2, offset / 2, bigEndian_, taken);
    return taken ? c : 0;
}

bool GlyphTextMap::GetGlyphRangeText(std::size_t first, std::size_t end, WideString& out,
                                     bool& nonBMP) const {
    out.clear();
    nonBMP = false;
    if (!usable_ || first >= end || end > entries_.size()) return false;
    for (std::size_t g = first; g < end; ++g) {
        const Entry& entry = entries_[g];
        if (!entry.valid) return false;
        for (std::size_t k = 0; k < entry.count; ++k) {
            const char32_t c = characterAt(offsets_[entry.first + k]);
            // On failure out may hold the characters of earlier glyphs, so a caller must clear it
            // before using another source.
            if (c == 0) return false;
            if (c >= 0x10000) nonBMP = true;
            AppendCharacter(c, out);
        }
    }
    // A glyph with a count of 0 adds nothing and does not fail the range, but a range made up of
    // such glyphs alone does.
    return !out.empty();
}

// Quotes pass through unchanged, so the result suits element content and not a quoted attribute.
WideString EscapeXMLTextChars(const WideString& text) {
    WideString escaped;
    escaped.reserve(text.size());
    for (const wchar_t unit : text) {
        switch (unit) {
        case L'&':
            escaped += L"&#38;";
            break;
        case L'<':
            escaped += L"&#60;";
            break;
        case L'>':
            escaped += L"&#62;";
            break;
        default:
            escaped.push_back(unit);
        }
    }
    return escaped;
}

}  // namespace vividoc

// The characters each glyph of a font-engine text was made from, read once
// from the text's glyph-to-text map (per glyph a count n, then n byte offsets
// into the UTF-16 buffer) so a walk over the glyphs stays linear. Nothing is
// read outside either buffer: a glyph whose entry runs past the map, or whose
// offsets fall outside the UTF-16 or split a code unit, has no characters.
#pragma once

#include "vividoc_textruns/TextRunAttributes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vividoc {

// A character an XML document can hold; U+FFFD counts as lost.
bool IsXMLCharacter(char32_t c);

// The characters of a UTF-16 buffer appended to out. False when the length is
// zero or odd, or a character is unpaired, one XML cannot hold, or U+FFFD.
bool AppendUTF16Buffer(const std::uint8_t* utf16, std::size_t bytes, bool bigEndian, WideString& out);

// The UTF-16 buffer is read in place and must outlive the map.
class GlyphTextMap {
public:
    GlyphTextMap(const std::uint8_t* map, std::size_t mapBytes, const std::uint8_t* utf16,
                 std::size_t utf16Bytes, bool bigEndian, std::size_t glyphCount);

    // A map of at least one value over a non-empty UTF-16 buffer.
    bool usable() const { return usable_; }
    // The characters of glyphs [first, end) in out; false when there are none,
    // or a glyph of the range has none or has one AppendUTF16Buffer refuses.
    // nonBMP tells whether a surrogate pair was met.
    bool GetGlyphRangeText(std::size_t first, std::size_t end, WideString& out, bool& nonBMP) const;

private:
    struct Entry {
        std::size_t first = 0;  // into offsets_
        std::size_t count = 0;
        bool valid = false;
    };
    // The character at the byte offset: 0 when it cannot be had.
    char32_t characterAt(std::uint32_t offset) const;

    const std::uint8_t* utf16_;
    std::size_t utf16Bytes_;
    bool bigEndian_;
    bool usable_ = false;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> offsets_;
};

// "&", "<" and ">" as the character references "&#38;", "&#60;" and "&#62;";
// everything else, surrogate pairs included, as it is.
WideString EscapeXMLTextChars(const WideString& text);

}  // namespace vividoc

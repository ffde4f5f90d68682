// Which characters each glyph of a native text run stands for, read from the
// text's UTF-16 and its character-boundary buffer (per glyph a 32-bit count n,
// then n 32-bit byte offsets into the UTF-16). The host's buffers are not
// trusted: a count or offset running past either buffer leaves the record
// without codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantry {

class GlyphRunRecord {
public:
    // byteOrder 2: the UTF-16 is in the host's order, otherwise big-endian.
    GlyphRunRecord(const void* utf16, size_t utf16Bytes, std::int32_t byteOrder, const void* boundaries,
                   size_t boundaryBytes, size_t glyphCount);

    // Whether every glyph got its list of codes.
    bool valid() const { return valid_; }
    // The code points of the glyph's characters; empty when the record is not valid.
    std::vector<std::uint32_t> codesOf(size_t glyph) const;
    // The one code a glyph table can hold for the glyph: the glyph's only code
    // when it is below 0x10000 and not the replacement character, else '?'.
    std::uint16_t glyphCode(size_t glyph) const;
    // The UTF-16 as code points, surrogate pairs joined.
    const std::vector<std::uint32_t>& codePoints() const { return codePoints_; }

private:
    void readCodePoints(const unsigned char* bytes, size_t units, bool hostOrder);
    bool readLists(const unsigned char* bytes, size_t entries, size_t glyphCount);

    std::vector<std::uint32_t> codePoints_;
    // The code point each UTF-16 unit belongs to.
    std::vector<std::uint32_t> codeOfUnit_;
    std::vector<std::vector<std::uint32_t>> lists_;  // code point indices per glyph
    bool valid_ = false;
};

}  // namespace vantry

/*
 * Turns a text run's UTF-16 and its boundary buffer into a list of code points per glyph. The
 * constructor does all the work: readCodePoints decodes the text and notes which code point each
 * unit went into, then readLists follows the byte offsets through that map. Queries afterwards
 * only read the stored lists, and a record whose lists failed to parse answers as if each glyph
 * had no codes.
 */
#include "GlyphRunRecord.h"

#include <cstring>

namespace vantry {
namespace {

constexpr std::uint32_t kHighSurrogateFirst = 0xD800, kHighSurrogateLast = 0xDBFF;
// What joining a pair adds too much: 0xD800 * 1024 + 0xDC00 - 0x10000.
constexpr std::uint32_t kSurrogateOffset = 0x35FDC00;
constexpr std::uint32_t kReplacementCharacter = 0xFFFD;
constexpr std::uint32_t kFirstSupplementary = 0x10000;
constexpr std::uint16_t kUnknownCode = '?';
constexpr std::int32_t kHostOrder = 2;

// Copied byte by byte because the buffer need not be aligned for a 32-bit read.
std::int32_t hostInt32(const unsigned char* bytes) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace

GlyphRunRecord::GlyphRunRecord(const void* utf16, size_t utf16Bytes, std::int32_t byteOrder,
                               const void* boundaries, size_t boundaryBytes, size_t glyphCount) {
    if (utf16 == nullptr) utf16Bytes = 0;
    if (boundaries == nullptr) boundaryBytes = 0;
    // Must run before readLists, which checks offsets against codeOfUnit_ and translates through
    // it.
    readCodePoints(static_cast<const unsigned char*>(utf16), utf16Bytes / 2, byteOrder == kHostOrder);
    valid_ = readLists(static_cast<const unsigned char*>(boundaries), boundaryBytes / 4, glyphCount);
    // A failure midway leaves the lists of the earlier glyphs behind; they are dropped so that no
    // partial result remains.
    if (!valid_) lists_.clear();
}

void GlyphRunRecord::readCodePoints(const unsigned char* bytes, size_t units, bool hostOrder) {
    auto unit = [&](size_t i) -> std::uint32_t {
        const unsigned char* p = bytes + 2 * i;
        if (hostOrder) {
            std::uint16_t value = 0;
            std::memcpy(&value, p, sizeof value);
            return value;
        }
        return std::uint32_t(p[0]) << 8 | p[1];
    };
    codeOfUnit_.resize(units);
    for (size_t i = 0; i < units; ++i) {
        std::uint32_t code = unit(i);
        codeOfUnit_[i] = static_cast<std::uint32_t>(codePoints_.size());
        if (code >= kHighSurrogateFirst && code <= kHighSurrogateLast && i + 1 < units) {
            // For example 0xD83D, 0xDE00 gives 0x360F400 + 0xDE00 - 0x35FDC00 = 0x1F600. A high
            // surrogate that is the last unit has nothing to join and stays as it is.
            code = code * 1024 + unit(i + 1) - kSurrogateOffset;
            codeOfUnit_[++i] = static_cast<std::uint32_t>(codePoints_.size());
        }
        codePoints_.push_back(code);
    }
}

// Per glyph a count, then that many byte offsets; the offsets of a pair's
// second unit name the pair, so supplementary characters count once.
bool GlyphRunRecord::readLists(const unsigned char* bytes, size_t entries, size_t glyphCount) {
    size_t at = 0;
    lists_.reserve(glyphCount);
    for (size_t glyph = 0; glyph < glyphCount; ++glyph) {
        if (at >= entries) return false;
        const std::int32_t count = hostInt32(bytes + 4 * at++);
        // Compared with the entries left rather than by adding to at, so a huge count cannot
        // overflow the sum.
        if (count < 0 || size_t(count) > entries - at) return false;
        std::vector<std::uint32_t>& list = lists_.emplace_back();
        for (std::int32_t k = 0; k < count; ++k) {
            const std::int32_t offset = hostInt32(bytes + 4 * at++);
            if (offset < 0 || size_t(offset) / 2 >= codeOfUnit_.size()) return false;
            // Halving turns a byte offset into a unit index, so offsets 6 and 7 both name unit 3.
            list.push_back(codeOfUnit_[size_t(offset) / 2]);
        }
    }
    return true;
}

std::vector<std::uint32_t> GlyphRunRecord::codesOf(size_t glyph) const {
    std::vector<std::uint32_t> codes;
    if (!valid_ || glyph >= lists_.size()) return codes;
    for (std::uint32_t index : lists_[glyph]) codes.push_back(codePoints_[index]);
    return codes;
}

std::uint16_t GlyphRunRecord::glyphCode(size_t glyph) const {
    const std::vector<std::uint32_t> codes = codesOf(glyph);
    // A glyph with no code or with several, such as a ligature, has no single code to give.
    if (codes.size() != 1 || codes[0] >= kFirstSupplementary || codes[0] == kReplacementCharacter)
        return kUnknownCode;
    return static_cast<std::uint16_t>(codes[0]);
}

}  // namespace vantry

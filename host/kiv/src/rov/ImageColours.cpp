#include "ImageColours.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace kivhost {
namespace {

constexpr KIVInt32 kRGBAEncoding = 0x200;

// The pixel's colour as A, R, G, B; false when an index misses the table.
bool pixelColour(const PixelRows& rows, const ColorSpace& space, const std::uint8_t* row, KIVInt32 x,
                 std::uint8_t argb[4]) {
    argb[0] = 255;
    switch (rows.bitsPerPixel) {
    case 1: {
        const std::uint8_t level = (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
        std::fill(argb + 1, argb + 4, level);
        return true;
    }
    case 8: {
        const std::uint8_t value = row[x];
        if (space.family != kROVFamilyIndexed) {
            std::fill(argb + 1, argb + 4, value);
            return true;
        }
        // Entries of gray or RGB, alpha first when the base has it.
        const std::size_t entry = std::size_t(space.baseComponents);
        if (entry < 1 || entry > 4 || (std::size_t(value) + 1) * entry > space.table.size()) return false;
        const std::uint8_t* found = space.table.data() + value * entry;
        const bool withAlpha = entry == 2 || entry == 4;
        if (withAlpha) argb[0] = found[0];
        if (entry <= 2) {
            std::fill(argb + 1, argb + 4, found[entry - 1]);
        } else {
            std::copy_n(found + entry - 3, 3, argb + 1);
        }
        return true;
    }
    case 24:
        std::copy_n(row + 3 * x, 3, argb + 1);
        return true;
    default: {
        const std::uint8_t* p = row + 4 * x;
        if (rows.encoding & kRGBAEncoding) {
            std::copy_n(p, 3, argb + 1);
            argb[0] = p[3];
        } else {
            std::copy_n(p, 4, argb);
        }
        return true;
    }
    }
}

}  // namespace

ColourList distinctColours(const PixelRows& rows, const ColorSpace& space, std::size_t limit) {
    ColourList inconsistent;
    inconsistent.consistent = false;
    const bool knownDepth = rows.bitsPerPixel == 1 || rows.bitsPerPixel == 8 || rows.bitsPerPixel == 24 ||
                            rows.bitsPerPixel == 32;
    if (rows.data == nullptr || rows.width <= 0 || rows.height <= 0 || !knownDepth) return inconsistent;
    const std::size_t rowBytes = (std::size_t(rows.width) * std::size_t(rows.bitsPerPixel) + 7) / 8;
    if (rows.byteWidth < 0 || std::size_t(rows.byteWidth) < rowBytes ||
        std::size_t(rows.byteWidth) * std::size_t(rows.height - 1) + rowBytes > rows.size)
        return inconsistent;
    // An indexed space's alpha lives in its table, a direct one's in the pixels.
    const bool alpha = space.family == kROVFamilyIndexed ? space.baseComponents % 2 == 0 : hasAlpha(space);
    std::unordered_map<std::uint32_t, bool> seen;
    std::vector<std::uint8_t> colours;
    for (KIVInt32 y = 0; y < rows.height; ++y) {
        const std::uint8_t* row = rows.data + std::size_t(y) * std::size_t(rows.byteWidth);
        for (KIVInt32 x = 0; x < rows.width; ++x) {
            std::uint8_t argb[4];
            if (!pixelColour(rows, space, row, x, argb)) return inconsistent;
            if (!alpha) argb[0] = 255;
            const std::uint32_t key = std::uint32_t{argb[0]} << 24 | std::uint32_t{argb[1]} << 16 |
                                      std::uint32_t{argb[2]} << 8 | argb[3];
            if (!seen.emplace(key, true).second) continue;
            if (seen.size() > limit) return {};
            colours.insert(colours.end(), alpha ? argb : argb + 1, argb + 4);
        }
    }
    return {true, std::move(colours)};
}

}  // namespace kivhost

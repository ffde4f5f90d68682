#include "ImageColours.h"

#include <algorithm>
#include <unordered_set>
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

// Whether every row of the bounds lies inside the buffer at the byte width.
bool rowsFit(const PixelRows& rows) {
    const bool knownDepth = rows.bitsPerPixel == 1 || rows.bitsPerPixel == 8 || rows.bitsPerPixel == 24 ||
                            rows.bitsPerPixel == 32;
    if (rows.data == nullptr || rows.width <= 0 || rows.height <= 0 || !knownDepth) return false;
    const std::size_t rowBytes = (std::size_t(rows.width) * std::size_t(rows.bitsPerPixel) + 7) / 8;
    return rows.byteWidth >= 0 && std::size_t(rows.byteWidth) >= rowBytes &&
           std::size_t(rows.byteWidth) * std::size_t(rows.height - 1) + rowBytes <= rows.size;
}

// A sample mapped through its decode pair, as a byte.
std::uint8_t decoded(float sample, float maximum, const float* pair) {
    const float level = pair[0] + (pair[1] - pair[0]) * sample / maximum;
    return static_cast<std::uint8_t>(std::clamp(level, 0.0f, 1.0f) * 255 + 0.5f);
}

}  // namespace

bool decodedPixels(const PixelRows& rows, const ColorSpace& space, const float* decode,
                   const KIVInt32* chromaKey, std::vector<std::uint32_t>& argb) {
    if (!rowsFit(rows)) return false;
    const bool indexed = space.family == kROVFamilyIndexed;
    const bool oneSample = rows.bitsPerPixel <= 8;
    const bool alpha = indexed ? space.baseComponents % 2 == 0 : hasAlpha(space);
    argb.assign(std::size_t(rows.width) * std::size_t(rows.height), 0);
    std::uint32_t* out = argb.data();
    for (KIVInt32 y = 0; y < rows.height; ++y) {
        const std::uint8_t* row = rows.data + std::size_t(y) * std::size_t(rows.byteWidth);
        for (KIVInt32 x = 0; x < rows.width; ++x, ++out) {
            std::uint8_t samples[3];
            std::uint8_t colour[4];
            if (oneSample) {
                samples[0] = rows.bitsPerPixel == 1 ? (row[x / 8] >> (7 - x % 8)) & 1 : row[x];
                if (indexed) {
                    float index = samples[0];
                    if (decode) index = decode[0] + (decode[1] - decode[0]) / 255 * index;
                    if (!(index >= 0 && index < 256)) return false;
                    std::uint8_t at = static_cast<std::uint8_t>(index);
                    if (!pixelColour(PixelRows{&at, 1, 1, 1, 8, 1, 0}, space, &at, 0, colour)) return false;
                } else {
                    const float maximum = rows.bitsPerPixel == 1 ? 1.0f : 255.0f;
                    const float identity[2] = {0, 1};
                    const std::uint8_t level = decoded(samples[0], maximum, decode ? decode : identity);
                    colour[0] = 255;
                    std::fill(colour + 1, colour + 4, level);
                }
            } else {
                pixelColour(rows, space, row, x, colour);
                std::copy_n(colour + 1, 3, samples);
                if (decode)
                    for (int c = 0; c < 3; ++c) colour[c + 1] = decoded(samples[c], 255, decode + 2 * c);
            }
            if (!alpha) colour[0] = 255;
            if (chromaKey) {
                bool inside = true;
                for (int c = 0; c < (oneSample ? 1 : 3); ++c)
                    inside = inside && samples[c] >= chromaKey[2 * c] && samples[c] <= chromaKey[2 * c + 1];
                if (inside) colour[0] = 0;
            }
            *out = std::uint32_t{colour[0]} << 24 | std::uint32_t{colour[1]} << 16 |
                   std::uint32_t{colour[2]} << 8 | colour[3];
        }
    }
    return true;
}

ColourList distinctColours(const PixelRows& rows, const ColorSpace& space, const float* decode,
                           const KIVInt32* chromaKey, std::size_t limit) {
    ColourList inconsistent;
    inconsistent.consistent = false;
    if (!rowsFit(rows)) return inconsistent;
    // An indexed space's alpha lives in its table, a direct one's in the pixels.
    const bool alpha = space.family == kROVFamilyIndexed ? space.baseComponents % 2 == 0 : hasAlpha(space);
    std::unordered_set<std::uint32_t> seen;
    std::vector<std::uint8_t> colours;
    std::vector<std::uint32_t> decodedRow;
    // Neighbouring pixels mostly share a colour: only a change is looked up.
    std::uint32_t last = 0;
    bool anyColour = false;
    for (KIVInt32 y = 0; y < rows.height; ++y) {
        // One row at a time, so a large image is not decoded whole.
        PixelRows row = rows;
        row.data = rows.data + std::size_t(y) * std::size_t(rows.byteWidth);
        row.height = 1;
        row.size = rows.size - std::size_t(y) * std::size_t(rows.byteWidth);
        if (!decodedPixels(row, space, decode, chromaKey, decodedRow)) return inconsistent;
        for (const std::uint32_t key : decodedRow) {
            if (anyColour && key == last) continue;
            anyColour = true;
            last = key;
            if (!seen.insert(key).second) continue;
            if (seen.size() > limit) return {};
            const std::uint8_t argb[4] = {std::uint8_t(key >> 24), std::uint8_t(key >> 16),
                                          std::uint8_t(key >> 8), std::uint8_t(key)};
            colours.insert(colours.end(), alpha ? argb : argb + 1, argb + 4);
        }
    }
    return {true, std::move(colours)};
}

}  // namespace kivhost

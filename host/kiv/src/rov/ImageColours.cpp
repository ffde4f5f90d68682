#include "ImageColours.h"

#include <algorithm>
#include <array>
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

// How the pixels of one image become A, R, G, B numbers, worked out once per
// image: everything a sample of one byte or bit turns into sits in a table of
// its 256 values, and direct colour goes through one table per component, so a
// pixel costs a few loads whatever its space, decode array and chroma key.
class PixelDecoder {
public:
    PixelDecoder(const PixelRows& rows, const ColorSpace& space, const float* decode, const KIVInt32* chromaKey)
        : bits_(rows.bitsPerPixel), alphaLast_((rows.encoding & kRGBAEncoding) != 0), keyed_(chromaKey != nullptr) {
        const bool indexed = space.family == kROVFamilyIndexed;
        alpha_ = indexed ? space.baseComponents % 2 == 0 : hasAlpha(space);
        if (bits_ <= 8) {
            for (int value = 0; value < (bits_ == 1 ? 2 : 256); ++value)
                valid_[value] = sampleColour(space, decode, chromaKey, std::uint8_t(value), byValue_[value]);
            return;
        }
        decoded_ = decode != nullptr;
        for (int c = 0; c < 3; ++c)
            for (int value = 0; value < 256; ++value) {
                level_[c][value] = decode ? decoded(float(value), 255, decode + 2 * c) : std::uint8_t(value);
                inKey_[c][value] =
                    chromaKey && value >= chromaKey[2 * c] && value <= chromaKey[2 * c + 1] ? 1 : 0;
            }
    }

    // Whether every pixel of the row names a colour (an index may miss the table).
    bool rowIsValid(const std::uint8_t* row, KIVInt32 width) const {
        if (bits_ > 8) return true;
        for (KIVInt32 x = 0; x < width; ++x)
            if (!valid_[sampleAt(row, x)]) return false;
        return true;
    }

    // Hands each pixel's colour of a valid row to `visit`, in order, while it answers true.
    template <class Visit> void visitRow(const std::uint8_t* row, KIVInt32 width, Visit&& visit) const {
        if (bits_ <= 8) {
            for (KIVInt32 x = 0; x < width; ++x)
                if (!visit(byValue_[sampleAt(row, x)])) return;
            return;
        }
        const int step = bits_ / 8;
        // Where A, R, G, B sit in a pixel; a 24-bit pixel reads its own red as alpha, then ignores it.
        const int a = bits_ == 24 ? 0 : alphaLast_ ? 3 : 0, r = bits_ == 24 || alphaLast_ ? 0 : 1;
        const bool pixelAlpha = bits_ == 32 && alpha_;
        if (!decoded_ && !keyed_) {
            // The common case gets a loop for each layout: the samples are the colour.
            if (bits_ == 24) return visitPlain<3, -1, 0>(row, width, visit);
            if (!pixelAlpha) return alphaLast_ ? visitPlain<4, -1, 0>(row, width, visit)
                                               : visitPlain<4, -1, 1>(row, width, visit);
            if (alphaLast_) return visitPlain<4, 3, 0>(row, width, visit);
            return visitPlain<4, 0, 1>(row, width, visit);
        }
        for (KIVInt32 x = 0; x < width; ++x, row += step) {
            const std::uint8_t red = row[r], green = row[r + 1], blue = row[r + 2];
            std::uint32_t alpha = pixelAlpha ? row[a] : 255;
            if (keyed_ && inKey_[0][red] && inKey_[1][green] && inKey_[2][blue]) alpha = 0;
            if (!visit(alpha << 24 | std::uint32_t{level_[0][red]} << 16 | std::uint32_t{level_[1][green]} << 8 |
                       level_[2][blue]))
                return;
        }
    }

private:
    // A row of pixels of kStep bytes, alpha at byte kA (none when negative), red at kR.
    template <int kStep, int kA, int kR, class Visit>
    static void visitPlain(const std::uint8_t* row, KIVInt32 width, Visit&& visit) {
        for (KIVInt32 x = 0; x < width; ++x, row += kStep) {
            const std::uint32_t alpha = kA >= 0 ? row[kA >= 0 ? kA : 0] : 255;
            if (!visit(alpha << 24 | std::uint32_t{row[kR]} << 16 | std::uint32_t{row[kR + 1]} << 8 | row[kR + 2]))
                return;
        }
    }

    std::uint8_t sampleAt(const std::uint8_t* row, KIVInt32 x) const {
        return bits_ == 1 ? (row[x / 8] >> (7 - x % 8)) & 1 : row[x];
    }

    // The colour of a one- or eight-bit sample: gray through the decode array,
    // or an index (through the decode array too) into the table; false when
    // the index misses the table.
    bool sampleColour(const ColorSpace& space, const float* decode, const KIVInt32* chromaKey,
                      std::uint8_t sample, std::uint32_t& out) const {
        std::uint8_t colour[4];
        if (space.family == kROVFamilyIndexed) {
            float index = sample;
            if (decode) index = decode[0] + (decode[1] - decode[0]) / 255 * index;
            if (!(index >= 0 && index < 256)) return false;
            std::uint8_t at = static_cast<std::uint8_t>(index);
            if (!pixelColour(PixelRows{&at, 1, 1, 1, 8, 1, 0}, space, &at, 0, colour)) return false;
        } else {
            const float maximum = bits_ == 1 ? 1.0f : 255.0f;
            const float identity[2] = {0, 1};
            colour[0] = 255;
            std::fill(colour + 1, colour + 4, decoded(sample, maximum, decode ? decode : identity));
        }
        if (!alpha_) colour[0] = 255;
        if (chromaKey && sample >= chromaKey[0] && sample <= chromaKey[1]) colour[0] = 0;
        out = std::uint32_t{colour[0]} << 24 | std::uint32_t{colour[1]} << 16 | std::uint32_t{colour[2]} << 8 |
              colour[3];
        return true;
    }

    int bits_;
    bool alphaLast_, keyed_, alpha_ = false;
    std::array<std::uint32_t, 256> byValue_{};
    std::array<bool, 256> valid_{};
    bool decoded_ = false;
    std::uint8_t level_[3][256] = {};
    std::uint8_t inKey_[3][256] = {};
};

// The distinct colours met so far, in first-seen order, for a few hundred
// colours at most: an open-addressed table of at least twice the limit keeps
// probes short without hashing into the heap for every new colour.
class ColourSet {
public:
    explicit ColourSet(std::size_t limit) {
        while ((std::size_t{1} << bits_) < 2 * (limit + 1)) ++bits_;
        keys_.resize(std::size_t{1} << bits_);
        used_.assign(keys_.size(), 0);
        mask_ = keys_.size() - 1;
    }

    // Whether the colour is new (and now kept).
    bool insert(std::uint32_t key) {
        // The product's top bits mix every bit of the key; its low bits only the key's low bits.
        std::size_t slot = (key * 2654435761u) >> (32 - bits_);
        for (; used_[slot]; slot = (slot + 1) & mask_)
            if (keys_[slot] == key) return false;
        used_[slot] = 1;
        keys_[slot] = key;
        ++size_;
        return true;
    }
    std::size_t size() const { return size_; }

private:
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint8_t> used_;
    int bits_ = 4;
    std::size_t mask_ = 0, size_ = 0;
};

}  // namespace

bool decodedPixels(const PixelRows& rows, const ColorSpace& space, const float* decode,
                   const KIVInt32* chromaKey, std::vector<std::uint32_t>& argb) {
    if (!rowsFit(rows)) return false;
    const PixelDecoder decoder(rows, space, decode, chromaKey);
    argb.assign(std::size_t(rows.width) * std::size_t(rows.height), 0);
    for (KIVInt32 y = 0; y < rows.height; ++y) {
        const std::uint8_t* row = rows.data + std::size_t(y) * std::size_t(rows.byteWidth);
        if (!decoder.rowIsValid(row, rows.width)) return false;
        std::uint32_t* out = argb.data() + std::size_t(y) * std::size_t(rows.width);
        decoder.visitRow(row, rows.width, [&](std::uint32_t colour) {
            *out++ = colour;
            return true;
        });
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
    const PixelDecoder decoder(rows, space, decode, chromaKey);
    ColourSet seen(limit);
    std::vector<std::uint8_t> colours;
    // Neighbouring pixels mostly share a colour: only a change is looked up.
    std::uint32_t last = 0;
    bool anyColour = false, tooMany = false;
    const auto count = [&](std::uint32_t key) {
        if (anyColour && key == last) return true;
        anyColour = true;
        last = key;
        if (!seen.insert(key)) return true;
        if (seen.size() > limit) {
            tooMany = true;
            return false;
        }
        const std::uint8_t argb[4] = {std::uint8_t(key >> 24), std::uint8_t(key >> 16), std::uint8_t(key >> 8),
                                      std::uint8_t(key)};
        colours.insert(colours.end(), alpha ? argb : argb + 1, argb + 4);
        return true;
    };
    for (KIVInt32 y = 0; y < rows.height && !tooMany; ++y) {
        // A row is checked whole before its colours count, so an index that
        // misses the table is an error even in the row that passes the limit.
        const std::uint8_t* row = rows.data + std::size_t(y) * std::size_t(rows.byteWidth);
        if (!decoder.rowIsValid(row, rows.width)) return inconsistent;
        decoder.visitRow(row, rows.width, count);
    }
    if (tooMany) return {};
    return {true, std::move(colours)};
}

}  // namespace kivhost

/*
 * Recolours grey pixels along a ramp, a list of grey levels with the colour each becomes.
 * buildRamp makes it from the button colours, readPixels brings a bitmap of 16, 24 or 32 bits to
 * one common form, and tintPixels replaces visible greys by interpolating between neighbouring
 * entries. The ramp's keys must strictly increase, since the interpolation divides by the gap
 * between them.
 */
#include "greetpane/IconTint.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace greetpane {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

std::vector<Rgb> rampColours(int tint, const ButtonColours& c) {
    switch (tint) {
    case 1:
        return {kBlack, c.shadow, c.face, c.highlight, kWhite};
    case 2:
        // The darkest entry falls back to black when it equals the face colour, so dark and
        // face-coloured parts of the icon stay apart.
        return {c.text == c.face ? kBlack : c.text, c.shadow, c.face, c.highlight};
    case 3:
        return {c.shadow == c.face ? kBlack : c.shadow, c.face, c.highlight};
    default:
        // An unknown tint gives an empty ramp, which callers treat as no tinting.
        return {};
    }
}

int meanChannel(Rgb c) { return (c.red + c.green + c.blue) / 3; }

// Scales a channel of any width to 0 to 255: with mask 0x7c00 the largest value is 31, so 16
// becomes 16 * 255 / 31 = 131. The mask's bits must be contiguous.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t top = mask >> shift;
    return ((pixel & mask) >> shift) * 255 / top;
}

// Masks given by the bitmap win; otherwise 16 bits are read as 5-5-5 and greater depths as 8-8-8.
ChannelMasks effectiveMasks(const SourceBitmap& s) {
    if (s.masks.red || s.masks.green || s.masks.blue) return s.masks;
    if (s.bitCount == 16) return {0x7c00, 0x3e0, 0x1f};
    return {0xff0000, 0xff00, 0xff};
}

// From 0 to 192 at 64 of 128 gives 96. The signed arithmetic also allows b below a.
std::uint8_t lerp(std::uint8_t a, std::uint8_t b, int at, int span) {
    return static_cast<std::uint8_t>(a + (static_cast<int>(b) - a) * at / span);
}

}  // namespace

std::vector<RampEntry> buildRamp(int tint, const ButtonColours& colours) {
    const auto entries = rampColours(tint, colours);
    std::vector<RampEntry> ramp;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The ends are pinned to 0 and 255 whatever their colours, so the ramp spans all greys;
        // entries between sit at their own brightness.
        const int key = i == 0 ? 0 : i + 1 == entries.size() ? 255 : meanChannel(entries[i]);
        // An entry no brighter than the one before is dropped. For tint 1 with greys 128, 192 and
        // 255 the keys are 0, 128, 192, 255, and the closing white is skipped as a second 255.
        if (!ramp.empty() && key <= ramp.back().key) continue;
        ramp.push_back({key, entries[i]});
    }
    return ramp;
}

// True when every key maps to its own grey, as in that example; tinting would then change nothing.
bool rampIsIdentity(const std::vector<RampEntry>& ramp) {
    for (const auto& e : ramp)
        if (e.colour.red != e.key || e.colour.green != e.key || e.colour.blue != e.key) return false;
    return true;
}

std::optional<std::vector<std::uint32_t>> readPixels(const SourceBitmap& s) {
    if (s.width <= 0 || s.height <= 0 || (s.bitCount != 16 && s.bitCount != 24 && s.bitCount != 32))
        return std::nullopt;
    const auto bytesPerPixel = static_cast<std::size_t>(s.bitCount / 8);
    // Rows are padded to 4 bytes: five 24-bit pixels take 15 bytes, stored as 16.
    const std::size_t stride = (static_cast<std::size_t>(s.width) * bytesPerPixel + 3) / 4 * 4;
    // Fails if the multiplication above wrapped round. The next test divides for the same reason,
    // to compare sizes without overflow.
    if (stride / bytesPerPixel < static_cast<std::size_t>(s.width)) return std::nullopt;
    if (s.bits.size() / stride < static_cast<std::size_t>(s.height)) return std::nullopt;
    const auto masks = effectiveMasks(s);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height));
    for (int y = 0; y < s.height; ++y) {
        const int row = s.bottomUp ? s.height - 1 - y : y;
        const auto* p = s.bits.data() + static_cast<std::size_t>(row) * stride;
        for (int x = 0; x < s.width; ++x, p += bytesPerPixel) {
            std::uint32_t raw = 0;
            for (std::size_t b = 0; b < bytesPerPixel; ++b) raw |= static_cast<std::uint32_t>(p[b]) << (8 * b);
            pixels.push_back(channel(raw, masks.red) << 16 | channel(raw, masks.green) << 8 | channel(raw, masks.blue));
        }
    }
    return pixels;
}

int greyTolerance(const SourceBitmap& s) {
    if (s.bitCount != 16) return 0;
    const auto m = effectiveMasks(s);
    const int r = std::popcount(m.red), g = std::popcount(m.green), b = std::popcount(m.blue);
    // Unequal channel widths round differently: in 5-6-5 a middle grey of 16, 32, 16 scales to
    // 131, 129, 131, so a small difference must still pass as grey.
    return r == g && g == b ? 0 : 4;
}

void tintPixels(std::span<std::uint32_t> pixels, std::span<const bool> visible, const std::vector<RampEntry>& ramp,
                int tolerance) {
    if (ramp.size() < 2 || rampIsIdentity(ramp)) return;
    const auto n = std::min(pixels.size(), visible.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!visible[i]) continue;
        const int r = (pixels[i] >> 16) & 0xff, g = (pixels[i] >> 8) & 0xff, b = pixels[i] & 0xff;
        // Coloured pixels are left alone; for the rest, red stands for the grey level.
        if (std::abs(r - g) > tolerance || std::abs(g - b) > tolerance) continue;
        // With keys 0, 128, 192, 255 a level of 150 lands in the second segment, 22 of 64 along.
        // The search stops at the last segment.
        std::size_t segment = 1;
        while (segment + 1 < ramp.size() && r > ramp[segment].key) ++segment;
        const auto& low = ramp[segment - 1];
        const auto& high = ramp[segment];
        const int span = high.key - low.key;
        // Holds levels outside the ramp's keys at its end colours.
        const int at = std::clamp(r - low.key, 0, span);
        const Rgb c{lerp(low.colour.red, high.colour.red, at, span), lerp(low.colour.green, high.colour.green, at, span),
                    lerp(low.colour.blue, high.colour.blue, at, span)};
        pixels[i] = (pixels[i] & 0xff000000u) | static_cast<std::uint32_t>(c.red) << 16 |
                    static_cast<std::uint32_t>(c.green) << 8 | c.blue;
    }
}

}  // namespace greetpane

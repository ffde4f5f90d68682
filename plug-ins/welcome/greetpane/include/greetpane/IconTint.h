#pragma once

// Recolouring a welcome button's system icon for its disabled and pressed
// looks: grey pixels of the icon are mapped along a ramp of the system's
// button colours, coloured pixels keep their colour.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace greetpane {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

struct ButtonColours {
    Rgb text, shadow, face, highlight;
};

struct RampEntry {
    int key = 0;
    Rgb colour;
};

// Tint 1: black, shadow, face, highlight, white. Tint 2: text (black when it
// is the face colour), shadow, face, highlight. Tint 3: shadow (black when it
// is the face colour), face, highlight. The first entry's key is 0, the last's
// 255, the others' their mean channel; entries whose key does not rise are
// dropped. An unknown tint gives an empty ramp.
std::vector<RampEntry> buildRamp(int tint, const ButtonColours& colours);

// Every entry is a grey equal to its key, so tinting would change nothing.
bool rampIsIdentity(const std::vector<RampEntry>& ramp);

// Where each channel sits in a source pixel.
struct ChannelMasks {
    std::uint32_t red = 0, green = 0, blue = 0;
};

// A source bitmap's rows as Windows keeps them: bottom-up when `bottomUp`,
// each row padded to 4 bytes. Masks of 0 mean the format's defaults (5-5-5
// for 16 bits, 8-8-8 for 24 and 32).
struct SourceBitmap {
    std::span<const std::uint8_t> bits;
    int width = 0, height = 0, bitCount = 0;
    bool bottomUp = true;
    ChannelMasks masks;
};

// The bitmap's pixels as 0x00RRGGBB, top row first, channels widened to 8
// bits; none when the format is not 16, 24 or 32 bits, a size is not
// positive, or the bits are shorter than the rows need.
std::optional<std::vector<std::uint32_t>> readPixels(const SourceBitmap& source);

// How far red, green and blue may differ for a pixel to count as grey: 4 for
// 16-bit sources whose channels have different widths (5-6-5 greys are not
// exact), else 0.
int greyTolerance(const SourceBitmap& source);

// Maps each visible grey pixel (0x00RRGGBB, `visible` one flag per pixel)
// along the ramp by its red value; other pixels are left alone, and all of
// them under an identity ramp.
void tintPixels(std::span<std::uint32_t> pixels, std::span<const bool> visible, const std::vector<RampEntry>& ramp,
                int tolerance);

}  // namespace greetpane

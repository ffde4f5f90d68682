/*
 * Makes the pixel data of the bitmap tests and packs bytes into zlib streams. makeImage fills rows
 * from the top, channel by channel, and draws from the caller's generator, so equal seeds and an
 * equal order of calls give equal images.
 */
#include "BitmapImages.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace swf::testing {
namespace {

// Rises from 0 to 255 and falls back, so neighbouring values stay close at any size.
uint8_t triangle(int value) {
    // The phase runs from 0 to 509: 255 gives 255, 256 gives 254, 509 gives 1, and 510 starts
    // again at 0. The value must not be negative, as the remainder would be too.
    const int phase = value % 510;
    return static_cast<uint8_t>(phase > 255 ? 510 - phase : phase);
}

}  // namespace

const char* contentName(Content content) {
    switch (content) {
    case Content::Gradient:
        return "gradient";
    case Content::HardEdges:
        return "hard edges";
    case Content::Noise:
        return "noise";
    case Content::BinaryNoise:
        return "binary noise";
    case Content::Flat:
        return "flat";
    }
    return "?";
}

Image makeImage(Content content, int32_t width, int32_t height, int32_t channels, std::mt19937& random) {
    Image image{width, height, channels, {}};
    image.pixels.resize(size_t(width) * size_t(height) * size_t(channels));
    std::uniform_int_distribution<int> byte(0, 255);
    // Drawn for every content, so the generator moves on even where these go unused. Four entries
    // here and in kEdgeColours limit those contents to 4 channels.
    const int flat[4] = {byte(random), byte(random), byte(random), byte(random)};
    static const uint8_t kEdgeColours[4][4] = {
        {0, 0, 0, 255}, {255, 255, 255, 0}, {255, 0, 0, 128}, {0, 40, 255, 200}};
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* pixel = &image.pixels[(size_t(y) * size_t(width) + size_t(x)) * size_t(channels)];
            for (int32_t c = 0; c < channels; ++c) {
                switch (content) {
                case Content::Gradient: {
                    // Channel 3 follows x as channel 0 does, but inverted below: at x = 10 they
                    // hold 215 and 40.
                    const int along = c % 3 == 0 ? x : c % 3 == 1 ? y : x + y;
                    const uint8_t value = triangle(along * 4);
                    pixel[c] = static_cast<uint8_t>(c == 3 ? 255 - value : value);
                    break;
                }
                case Content::HardEdges:
                    // Blocks are 8 pixels square, and each block row shifts the colours by 3:
                    // block (1, 0) takes entry 1, (0, 1) entry 3, (1, 1) entry 0.
                    pixel[c] = kEdgeColours[(x / 8 + 3 * (y / 8)) % 4][c];
                    break;
                case Content::Noise:
                    pixel[c] = static_cast<uint8_t>(byte(random));
                    break;
                case Content::BinaryNoise:
                    pixel[c] = byte(random) & 1 ? 255 : 0;
                    break;
                case Content::Flat:
                    pixel[c] = static_cast<uint8_t>(flat[c]);
                    break;
                }
            }
        }
    }
    return image;
}

std::vector<uint8_t> zlibCompressed(const std::vector<uint8_t>& bytes) {
    // This is the worst case; compress replaces size with the length really used, and the resize
    // below cuts the buffer to it.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(size);
    if (compress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())) != Z_OK) {
        throw std::runtime_error("zlib compress failed");
    }
    out.resize(size);
    return out;
}

}  // namespace swf::testing

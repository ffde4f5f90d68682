#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace swf::testing {

// A source image of the bitmap tests: `channels` bytes a pixel (3 RGB, 4 RGBA, 1 a plane),
// rows top first without padding.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    int32_t channels = 3;
    std::vector<uint8_t> pixels;
};

enum class Content { Gradient, HardEdges, Noise, BinaryNoise, Flat };

const char* contentName(Content content);

// Images made at test time: a gradient that rises and falls by 4 a pixel, blocks of hard-edged colours, uniform noise,
// noise of only 0 and 255 (the most a coefficient can carry), and one flat colour.
Image makeImage(Content content, int32_t width, int32_t height, int32_t channels, std::mt19937& random);

// The zlib stream of the bytes (default level).
std::vector<uint8_t> zlibCompressed(const std::vector<uint8_t>& bytes);

}  // namespace swf::testing

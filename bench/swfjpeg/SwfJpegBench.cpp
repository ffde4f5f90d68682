// Compresses gradients and noise of 256, 1024 and 2048 pixels square with the standard tables
// and with flat tables at quality 80; prints for each the time per megapixel, the stream's bytes
// per pixel, and the ratio of the largest size's time per pixel to the smallest's, which must stay
// near 1. Then binary noise one pixel wide and 6550 and 65500 high, whose streams outgrow the
// destination's first room of 3 bytes a pixel, so that the destination grows: its time per pixel
// must stay flat too. No number was set for "near 1", so the ratios are shown unjudged.
#include "benchsupport/BenchReport.h"
#include "swf/CompressJPEG.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Seconds per megapixel of compressing the image, and the stream's bytes per pixel.
std::pair<double, double> timed(int32_t width, int32_t height, const std::vector<uint8_t>& pixels,
                                bool fixedTables) {
    const double megapixels = double(width) * height / 1e6;
    const int rounds = megapixels < 0.1 ? 20 : megapixels < 2 ? 3 : 1;
    std::vector<uint8_t> stream;
    uint32_t bytes = 0;
    const auto start = Clock::now();
    for (int r = 0; r < rounds; ++r)
        bytes = swf::CompressJPEG(width, pixels.data(), stream, height, fixedTables, 80);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / rounds;
    return {seconds / megapixels, double(bytes) / (double(width) * height)};
}

std::vector<uint8_t> image(int32_t side, bool noise) {
    std::vector<uint8_t> pixels(size_t(side) * size_t(side) * 3);
    std::mt19937 random(side);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const size_t pixel = i / 3;
        pixels[i] = noise
                        ? static_cast<uint8_t>(random())
                        : static_cast<uint8_t>((pixel % size_t(side) + pixel / size_t(side) * (i % 3)) % 256);
    }
    return pixels;
}

}  // namespace

int main() {
    const int32_t sides[] = {256, 1024, 2048};
    for (bool noise : {false, true}) {
        for (bool fixedTables : {true, false}) {
            double first = 0, last = 0;
            for (int32_t side : sides) {
                const auto [perMegapixel, bytesPerPixel] = timed(side, side, image(side, noise), fixedTables);
                if (side == sides[0]) first = perMegapixel;
                last = perMegapixel;
                std::printf("%-8s %-8s %5d x %-5d %8.2f ms/megapixel %6.3f bytes/pixel\n",
                            noise ? "noise" : "gradient", fixedTables ? "standard" : "flat", side, side,
                            perMegapixel * 1e3, bytesPerPixel);
            }
            char figure[96];
            std::snprintf(figure, sizeof figure, "time per pixel of %s, %s tables, 2048 square against 256",
                          noise ? "noise" : "a gradient", fixedTables ? "standard" : "flat");
            bench::reportFigure("swfjpeg", figure, last / first);
        }
    }
    double first = 0, last = 0;
    for (int32_t height : {6550, 65500}) {
        std::vector<uint8_t> pixels(size_t(height) * 3);
        std::mt19937 random(height);
        for (auto& byte : pixels) byte = random() & 1 ? 255 : 0;
        const auto [perMegapixel, bytesPerPixel] = timed(1, height, pixels, false);
        if (first == 0) first = perMegapixel;
        last = perMegapixel;
        std::printf("thin binary noise flat 1 x %-5d %8.2f ms/megapixel %6.3f bytes/pixel\n", height,
                    perMegapixel * 1e3, bytesPerPixel);
    }
    bench::reportFigure("swfjpeg", "time per pixel of thin binary noise, 65500 high against 6550",
                        last / first);
    return 0;
}

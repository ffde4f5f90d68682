// Builds movies whose static texts hold 10^4 and 10^5 glyphs in all (10^3 and 10^4 with --quick;
// 6 x 10^5 too with --long, as a font holds at most 65535 glyphs), in a font of a tenth as many,
// and writes them; prints the time per glyph of each size as soon as it is measured, and the
// ratio of each size's to that of the size before. Every write pass looks up the index of every
// glyph of every run in its font, so that lookup must not grow with the font. Each size counts
// its best of several movies: a single small movie is over in milliseconds, within the noise of
// a shared machine.
#include "benchsupport/BenchReport.h"
#include "swf/OStreamBuffer.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfFont.h"
#include "swf/SwfText.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGlyphsPerRun = 100;
constexpr int kRunsPerText = 10;

// Seconds to build and write a movie whose texts hold `glyphs` glyphs.
double timeMovie(int glyphs) {
    const auto start = Clock::now();
    swf::SwfAnimation movie;
    swf::SwfFont& font = *movie.NewFont();
    font.BeginDefinition();
    const int keys = glyphs / 10;
    for (int key = 0; key < keys; ++key) {
        swf::SwfGlyph& glyph = *font.NewGlyph(key);
        glyph.code = static_cast<uint16_t>(key);
        glyph.advance = 0.5f;
        glyph.MoveTo(0, 0);
        glyph.LineTo(500, 0);
        glyph.LineTo(250, -700);
        glyph.ClosePath();
        glyph.EndDefinition();
    }
    font.EndDefinition();
    swf::SwfFrame& frame = *movie.NewFrame(true);
    uint32_t code = 1;
    for (int made = 0, depth = 1; made < glyphs; ++depth) {
        swf::SwfText& text = *movie.NewText();
        text.BeginDefinition();
        text.SetBounds(0, -20, 500, 0);
        for (int r = 0; r < kRunsPerText && made < glyphs; ++r) {
            swf::SwfTextRun& run = *text.NewRun(&font, 12);
            for (int g = 0; g < kGlyphsPerRun && made < glyphs; ++g, ++made) {
                code = code * 1103515245u + 12345u;
                run.AddGlyph((code >> 8) % static_cast<uint32_t>(keys), 6);
            }
        }
        text.EndDefinition();
        swf::SwfObject& object = *text.NewObject();
        object.SetDepth(depth);
        frame.ShowObject(object, 0, false);
    }
    swf::OStreamBuffer sink;
    movie.WriteSwf(sink, 8);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool long_ = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    std::vector<int> sizes{10000, 100000};
    if (quick) sizes = {1000, 10000};
    if (long_) sizes.push_back(600000);
    double previous = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int rounds = sizes[i] <= 10000 ? 20 : sizes[i] <= 100000 ? 5 : 2;
        double best = 1e300;
        for (int round = 0; round < rounds; ++round) best = std::min(best, timeMovie(sizes[i]));
        const double perGlyph = best / sizes[i];
        std::printf("%8d glyphs: %.3f us per glyph\n", sizes[i], perGlyph * 1e6);
        if (i > 0) {
            char figure[80];
            std::snprintf(figure, sizeof figure, "time per glyph, %d against %d glyphs", sizes[i],
                          sizes[i - 1]);
            bench::reportRatio("swf_text", figure, perGlyph / previous, bench::atMost(1.5));
        }
        previous = perGlyph;
    }
    return 0;
}

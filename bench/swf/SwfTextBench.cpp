// Builds movies whose static texts hold 10000, 40000 and 160000 glyphs in all, in a font of a
// tenth as many glyphs, and writes them; prints the time per glyph for each size and the ratio of
// the largest to the smallest. Every write pass looks up the index of every glyph of every run in
// its font, so that lookup must not grow with the font.
#include "swf/OStreamBuffer.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfFont.h"
#include "swf/SwfText.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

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

int main() {
    const int sizes[] = {10000, 40000, 160000};
    double perGlyph[3];
    for (int i = 0; i < 3; ++i) {
        double best = 1e300;
        for (int round = 0; round < 3; ++round) best = std::min(best, timeMovie(sizes[i]));
        perGlyph[i] = best / sizes[i];
        std::printf("%7d glyphs: %.3f us per glyph\n", sizes[i], perGlyph[i] * 1e6);
    }
    const double slowest = *std::max_element(perGlyph, perGlyph + 3);
    const double fastest = *std::min_element(perGlyph, perGlyph + 3);
    std::printf("largest over smallest time per glyph: %.2f (flat within 1.5 is the goal)\n",
                slowest / fastest);
    return 0;
}

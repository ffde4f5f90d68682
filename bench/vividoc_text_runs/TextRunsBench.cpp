// The run walk over texts of 1,000, 4,000 and 16,000 glyphs (the map read
// once, a jump every 50 glyphs, a ligature drawn on its own every 200),
// against fetching every glyph's advance from the font engine's font
// instance of the test font, in the same run.
// usage: vividoc_text_runs_bench [--quick]   (--quick: one round, no verdict, for the test run)
#include "FontOutlines.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_fz.h"
#include "vividoc/TextRunWalk.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace vividoc;
using Clock = std::chrono::steady_clock;

constexpr std::int32_t kLigature = 0xFB01;

struct Text {
    std::vector<GlyphFacts> glyphs;
    std::vector<std::uint8_t> map, utf16;
};

Text MakeText(std::size_t count) {
    Text text;
    std::vector<std::int32_t> map;
    float x = 0;
    for (std::size_t i = 0; i < count; ++i) {
        GlyphFacts f;
        const char16_t character = char16_t('a' + i % 26);
        f.record = {i % 200 == 199 ? kLigature : std::int32_t(character), x, 0};
        f.advanceX = 10;
        f.tolerance = 0.5;
        text.glyphs.push_back(f);
        map.insert(map.end(), {1, std::int32_t(text.utf16.size())});
        text.utf16.insert(text.utf16.end(), {std::uint8_t(character), std::uint8_t(character >> 8)});
        x += i % 50 == 49 ? 13 : 10;
    }
    text.map.resize(map.size() * 4);
    std::memcpy(text.map.data(), map.data(), text.map.size());
    return text;
}

double WalkNanosecondsPerGlyph(const Text& text, int rounds, std::size_t& runs) {
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        const GlyphTextMap map(text.map.data(), text.map.size(), text.utf16.data(), text.utf16.size(), false,
                               text.glyphs.size());
        TextRunWalkInput in;
        in.glyphs = &text.glyphs;
        in.map = &map;
        in.textYScale = 12;
        in.isOwnGlyph = [&](char32_t c, std::size_t g) {
            return text.glyphs[g].record.id == std::int32_t(c);
        };
        in.translate = [](std::size_t, std::size_t, WideString&) { return false; };
        std::size_t apart = 0;
        in.drawSeparately = [&](std::size_t) { ++apart; };
        runs = WalkTextRuns(in).size();
        best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
    return best / double(text.glyphs.size());
}

double AdvanceNanosecondsPerGlyph(KIVContainer instance, FZFontInstanceGetWidthProc width, std::size_t count,
                                  int rounds) {
    double best = 1e30;
    float sum = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        for (std::size_t i = 0; i < count; ++i) {
            float ax = 0, ay = 0;
            if (KIVErr error = width(instance, KIVUInt32(36 + i % 26), &ax, &ay)) KIVHost_ErrorRelease(error);
            sum += ax;
        }
        best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
    return sum >= 0 ? best / double(count) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int rounds = quick ? 1 : 9;
    const KIVAcquireProc acquire = KIVHost_GetAcquireProc();
    auto newInstance = reinterpret_cast<FZFontInstanceNewFontInstanceProcV3>(
        acquire("FZFontInstanceInterface", "NewFontInstance", "FZFontInstanceNewFontInstanceProcV3"));
    auto width = reinterpret_cast<FZFontInstanceGetWidthProc>(
        acquire("FZFontInstanceInterface", "GetWidth", "FZFontInstanceGetWidthProc"));
    auto release = reinterpret_cast<KIVReleaseContainerProc>(
        acquire("KIVContainerInterface", "Release", "KIVReleaseContainerProc"));
    KIVContainer font = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
    KIVContainer instance = nullptr;
    const KIVMatrix size12{12, 0, 0, 12, 0, 0};
    if (!newInstance || !width || !release || !font || newInstance(&instance, font, &size12) || !instance) {
        std::fprintf(stderr, "the font instance could not be made\n");
        return 1;
    }
    int result = 0;
    double fastest = 1e30, slowest = 0;
    for (const std::size_t count : {1000u, 4000u, 16000u}) {
        const Text text = MakeText(count);
        std::size_t runs = 0;
        const double walk = WalkNanosecondsPerGlyph(text, rounds, runs);
        const double advance = AdvanceNanosecondsPerGlyph(instance, width, count, rounds);
        const double ratio = walk / advance;
        fastest = std::min(fastest, walk);
        slowest = std::max(slowest, walk);
        std::printf(
            "%5zu glyphs, %zu runs: walk %.1f ns/glyph, advances %.1f ns/glyph, ratio %.2f (goal <= 3)\n",
            count, runs, walk, advance, ratio);
        if (!quick && ratio > 3) result = 1;
    }
    std::printf("time per glyph, slowest size over fastest: %.2f (goal <= 1.5)\n", slowest / fastest);
    if (!quick && slowest / fastest > 1.5) result = 1;
    release(instance);
    release(font);
    return result;
}

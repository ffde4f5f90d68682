/*
 * Builds one movie per seed from random fonts, texts, sounds and video, and notes beside it the
 * error codes that its out-of-range values may cause. A movie whose write throws must end with one
 * of its noted codes; the others are gathered and go through the media checker in one batch. Draws
 * come from a single engine per movie, so the seed in a failure message is enough to build that
 * movie again with the same build.
 */
#include "MediaCheck.h"
#include "SwfTesting.h"
#include "support/TestDepth.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfEventSound.h"
#include "swf/SwfException.h"
#include "swf/SwfFont.h"
#include "swf/SwfText.h"
#include "swf/SwfVideoStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace swf {
namespace {

// One movie of the batch and the codes its write may end with, from the faults put into it.
struct RandomMovie {
    // Held by pointer so that the movie keeps its address when this struct is moved into the
    // batch; the test keeps raw pointers to it.
    std::unique_ptr<SwfAnimation> movie = std::make_unique<SwfAnimation>();
    // Empty means that the write has to succeed. A code in here is permitted, not demanded.
    std::set<SwfErrorCode> allowed;
};

class Dice {
public:
    explicit Dice(uint32_t seed) : engine_(seed) {}
    // Both ends are included, and `low` must not exceed `high`.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(engine_) < p; }
    double real(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(engine_);
    }
    // Mostly ordinary, sometimes huge, negative, infinite or not a number.
    double wild(double ordinary) {
        // Thirteen equally likely cases, of which four are extreme, so about 69% of the results
        // still lie within plus or minus `ordinary`.
        switch (between(0, 12)) {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return std::numeric_limits<double>::infinity();
        case 2:
            return -real(1e6, 1e12);
        case 3:
            return real(1e6, 1e12);
        default:
            return real(-ordinary, ordinary);
        }
    }

private:
    // Shared by all the draws, so adding, removing or moving one changes the values that follow it
    // for the same seed.
    std::mt19937 engine_;
};

// Steps come in any order: a line may precede the first move, a close may have nothing to close,
// and 0 steps leave the outline empty. No error code is allowed for any of it, so the write must
// cope with such outlines.
void drawRandomGlyph(Dice& dice, SwfGlyph& glyph) {
    const int steps = dice.between(0, 12);
    for (int i = 0; i < steps; ++i) {
        auto p = [&] {
            // 5% of the coordinates go through `wild`, where 4 cases of 13 are extreme, so about
            // 1.5% end up huge, infinite or not a number.
            return static_cast<float>(dice.chance(0.05) ? dice.wild(2000) : dice.real(-1200, 1200));
        };
        switch (dice.between(0, 3)) {
        case 0:
            glyph.MoveTo(p(), p());
            break;
        case 1:
            glyph.LineTo(p(), p());
            break;
        case 2:
            glyph.CurveTo(p(), p(), p(), p(), p(), p());
            break;
        default:
            glyph.ClosePath();
            break;
        }
    }
}

// Returns the font still open, so that texts can be set in it first; randomMovie ends it later.
SwfFont& randomFont(Dice& dice, RandomMovie& made) {
    SwfFont& font = *made.movie->NewFont();
    font.BeginDefinition();
    std::string name(static_cast<size_t>(dice.between(0, 40)), 'a');
    for (char& letter : name) letter = static_cast<char>('a' + dice.between(0, 25));
    font.SetName(name);
    font.fontFlags = static_cast<uint32_t>(dice.between(0, 127));
    const int glyphs = dice.chance(0.1) ? 0 : dice.between(1, 20);
    for (int i = 0; i < glyphs; ++i) {
        // Up to 20 keys are drawn from 169 values, so the same key can come up twice in a font.
        const int32_t key = dice.between(32, 200);
        SwfGlyph& glyph = *font.NewGlyph(key);
        glyph.code = static_cast<uint16_t>(key);
        const bool wildAdvance = dice.chance(0.01);
        glyph.advance = static_cast<float>(wildAdvance ? dice.wild(100) : dice.real(0, 1.5));
        const bool wildBounds = dice.chance(0.01);
        for (double& bound : glyph.bounds) bound = wildBounds ? dice.wild(1e9) : dice.real(-2000, 2000);
        // `wild` often returns an ordinary value, so the write may still succeed. A font of
        // version 1 gets no allowance: its wild advances and bounds must not stop the write.
        if ((wildAdvance || wildBounds) && font.fontTagVersion != 1)
            made.allowed.insert(SwfErrorCode::LimitExceeded);
        drawRandomGlyph(dice, glyph);
        // About 30% of the glyphs are left open for the font's own EndDefinition to deal with.
        if (dice.chance(0.7)) glyph.EndDefinition();
    }
    return font;
}

// Needs at least one font, since the index below is drawn from 0 to size - 1. The fonts are still
// open at this point.
void addRandomText(Dice& dice, RandomMovie& made, const std::vector<SwfFont*>& fonts, bool asOutlines) {
    SwfText& text = *made.movie->NewText();
    text.BeginDefinition();
    // Wild bounds add no allowed code, so they must not make the write fail.
    text.SetBounds(dice.wild(500), dice.wild(500), dice.wild(500), dice.wild(500));
    const int runs = dice.between(0, 4);
    for (int r = 0; r < runs; ++r) {
        SwfFont* font = fonts[static_cast<size_t>(dice.between(0, static_cast<int>(fonts.size()) - 1))];
        const bool wildHeight = dice.chance(0.03);
        const float height = static_cast<float>(wildHeight ? dice.wild(5000) : dice.real(1, 100));
        SwfTextRun& run = *text.NewRun(font, height);
        if (dice.chance(0.5))
            run.SetColor(dice.real(0, 1), dice.real(0, 1), dice.real(0, 1), dice.real(0, 1));
        // 8% of the runs ask for 120 to 200 glyphs, which puts them on both sides of the limit of
        // 127.
        const int glyphs = dice.chance(0.08) ? dice.between(120, 200) : dice.between(0, 20);
        int kept = 0;
        bool wildAdvance = false;
        for (int g = 0; g < glyphs; ++g) {
            const bool wild = dice.chance(0.005);
            const size_t before = run.glyphs.size();
            run.AddGlyph(static_cast<uint32_t>(dice.between(20, 210)),
                         static_cast<float>(wild ? dice.wild(1e9) : dice.real(-20, 50)));
            // Codes from 20 to 210 reach past the fonts' keys of 32 to 200, and AddGlyph may leave
            // a glyph out. The growth of the run tells which were kept; one left out can neither
            // fill a record nor spoil an advance.
            if (run.glyphs.size() > before) {
                ++kept;
                wildAdvance = wildAdvance || wild;
            }
        }
        // Outlines are drawn as a shape, without text records, so the limits of those records
        // allow no error here.
        if (asOutlines) continue;
        if (kept > 127) made.allowed.insert(SwfErrorCode::TooManyGlyphs);
        if (wildAdvance) made.allowed.insert(SwfErrorCode::LimitExceeded);
        if (wildHeight) made.allowed.insert(SwfErrorCode::LimitExceeded);
        if (font->fontTagVersion == 1 && font->GlyphCount() == 0)
            made.allowed.insert(SwfErrorCode::DefinitionStillOpen);
    }
    text.EndDefinition();
    if (dice.chance(0.8)) {
        SwfObject& object = *text.NewObject();
        object.SetDepth(dice.between(1, 50));
        made.movie->NewFrame(true)->ShowObject(object, 0, false);
    }
}

void addRandomMedia(Dice& dice, RandomMovie& made) {
    const int knownFormats[] = {0, 1, 2, 3, 4, 5, 6, 11};
    SwfEventSound& sound = *made.movie->NewEventSound();
    sound.BeginDefinition();
    // A wild sound or video spoils one field with a value beyond it; the others stay known codes.
    const bool wild = dice.chance(0.1);
    const int spoiled = wild ? dice.between(0, 4) : -1;
    // Yields a value outside the range every time: for 0 to 3 it is -100 to -1 or 4 to 100003.
    auto beyond = [&](int low, int high) {
        return dice.chance(0.5) ? low - dice.between(1, 100) : high + dice.between(1, 100000);
    };
    // Formats inside 0 to 15 but missing from the table, such as 7, are drawn by neither branch.
    sound.SetSoundFormat(spoiled == 0 ? beyond(0, 15) : knownFormats[dice.between(0, 7)]);
    sound.SetSoundRate(spoiled == 1 ? beyond(0, 3) : dice.between(0, 3));
    sound.SetSoundSize(spoiled == 2 ? beyond(0, 1) : dice.between(0, 1));
    sound.SetSoundType(spoiled == 3 ? beyond(0, 1) : dice.between(0, 1));
    sound.SetSampleCount(spoiled == 4 ? -dice.between(1, 100) : dice.between(0, 1000));
    std::vector<uint8_t> samples(static_cast<size_t>(dice.between(0, 64)));
    for (auto& sample : samples) sample = static_cast<uint8_t>(dice.between(0, 255));
    sound.SetSoundData(samples.data(), static_cast<uint32_t>(samples.size()));
    sound.EndDefinition();
    if (wild) made.allowed.insert(SwfErrorCode::LimitExceeded);
    SwfSoundObject& play = *sound.NewSoundObject();
    // The two points are drawn independently, so the out point may lie before the in point, and no
    // code is allowed for that.
    if (dice.chance(0.5)) play.SetInPoint(static_cast<uint32_t>(dice.between(0, 100000)));
    if (dice.chance(0.5)) play.SetOutPoint(static_cast<uint32_t>(dice.between(0, 100000)));
    const bool wildLoops = dice.chance(0.05);
    // The wild range includes ordinary counts such as 3, so the allowance below may go unused.
    play.SetLoopCount(wildLoops ? dice.between(-5, 200000) : dice.between(0, 10));
    if (wildLoops) made.allowed.insert(SwfErrorCode::LimitExceeded);
    for (int i = dice.between(0, 3); i > 0; --i) {
        play.AddEnvelopePoint(static_cast<uint32_t>(dice.between(0, 90000)),
                              static_cast<uint16_t>(dice.between(0, 32768)),
                              static_cast<uint16_t>(dice.between(0, 32768)));
    }
    SwfFrame& frame = *made.movie->NewFrame(true);
    frame.StartSound(play);
    if (dice.chance(0.5)) frame.StopSound(play);

    SwfVideoStream& video = *made.movie->NewVideoStream();
    video.BeginDefinition();
    const bool wildVideo = dice.chance(0.1);
    const int spoiledVideo = wildVideo ? dice.between(0, 5) : -1;
    video.SetDimensions(spoiledVideo == 0 ? beyond(0, 65535) : dice.between(0, 65535),
                        dice.between(0, 65535));
    video.frameCount = spoiledVideo == 1 ? beyond(0, 65535) : dice.between(0, 65535);
    // Values 6 and 7 are not drawn: they are neither among the ordinary ones nor beyond the
    // field's range.
    video.deblocking = spoiledVideo == 2 ? beyond(0, 7) : dice.between(0, 5);
    video.smoothing = spoiledVideo == 3 ? beyond(0, 1) : dice.between(0, 1);
    video.codecId = spoiledVideo == 4 ? beyond(0, 255) : dice.between(0, 7);
    // The second call replaces both dimensions, this time with the height out of range; case 0
    // above spoils the width.
    if (spoiledVideo == 5) video.SetDimensions(dice.between(0, 65535), beyond(0, 65535));
    video.EndDefinition();
    if (wildVideo) made.allowed.insert(SwfErrorCode::LimitExceeded);
}

RandomMovie randomMovie(uint32_t seed) {
    Dice dice(seed);
    RandomMovie made;
    const int32_t versions[] = {2, 5, 7, 8, 9};
    made.movie->swfVersion = versions[dice.between(0, 4)];
    const bool asOutlines = dice.chance(0.25);
    made.movie->exportFlags = (asOutlines ? SwfAnimation::kExportTextAsOutlines : 0) |
                              (dice.chance(0.5) ? SwfAnimation::kExportText2 : 0);
    std::vector<SwfFont*> fonts;
    for (int i = dice.between(1, 3); i > 0; --i) fonts.push_back(&randomFont(dice, made));
    const int texts = dice.between(0, 3);
    for (int i = 0; i < texts; ++i) addRandomText(dice, made, fonts, asOutlines);
    // Ended after the texts, so every text was built and ended while its fonts were open.
    for (SwfFont* font : fonts) font->EndDefinition();
    if (dice.chance(0.5)) addRandomMedia(dice, made);
    return made;
}

TEST(TextRandom, RandomFontsTextsSoundsAndVideoEitherPassTheCheckerOrFailWithTheirCode) {
    const uint32_t kMovies = testing_support::testDepth(60u, 3000u);
    std::vector<RandomMovie> batch;
    std::vector<SwfAnimation*> written;
    int refused = 0;
    for (uint32_t seed = 1; seed <= kMovies; ++seed) {
        RandomMovie made = randomMovie(seed);
        try {
            testing::writtenMovie(*made.movie);
        } catch (const SwfException& error) {
            ++refused;
            EXPECT_TRUE(made.allowed.count(error.code()))
                << "seed " << seed << " ended with code " << static_cast<int>(error.code());
            continue;
        }
        batch.push_back(std::move(made));
        // Growing `batch` moves its elements but not the movies they point to, so the earlier
        // pointers stay valid.
        written.push_back(batch.back().movie.get());
    }
    // Guards the test itself: some faults must reach the writer, and more than half of the movies
    // must be left for the checker.
    EXPECT_GT(refused, 0);
    ASSERT_GT(written.size(), kMovies / 2);
    const auto check = testing::checkMediaMovies(written);
    std::string failures;
    // Picks the checker's failing lines for the message. For a last line without a newline, `find`
    // gives npos and `substr` stops at the end of the output.
    for (size_t at = check.output.find("FAIL "); at != std::string::npos;
         at = check.output.find("FAIL ", at + 1)) {
        failures += check.output.substr(at, check.output.find('\n', at) - at) + "\n";
    }
    EXPECT_EQ(check.exitCode, 0) << failures;
    size_t texts = 0, glyphs = 0;
    for (const auto& movie : check.movies) {
        texts += movie.linesStarting("run").size();
        glyphs += movie.glyphs.size();
    }
    // A checker that decoded no text or glyph would report no failure either, so both must have
    // turned up.
    EXPECT_GT(texts, 0u);
    EXPECT_GT(glyphs, 0u);
}

}  // namespace
}  // namespace swf

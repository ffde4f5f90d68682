#include "BitmapImages.h"
#include "JpegJudge.h"
#include "support/TestDepth.h"
#include "swf/CompressJPEG.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace swf {
namespace {

using testing::Content;
using testing::Image;
using testing::JpegCase;
using testing::makeImage;

// One image compressed one way, with what its decoded form may differ by.
struct Compressed {
    Image image;
    bool fixedTables = false;
    int32_t quality = 80;
    std::vector<uint8_t> stream;
    uint32_t answered = 0;
};

std::string describe(const Compressed& c, Content content) {
    return std::string(testing::contentName(content)) + " " + std::to_string(c.image.width) + "x" +
           std::to_string(c.image.height) + (c.fixedTables ? " fixed" : " flat q") +
           (c.fixedTables ? "" : std::to_string(c.quality));
}

Compressed compressed(Image image, bool fixedTables, int32_t quality) {
    Compressed c{std::move(image), fixedTables, quality, {}, 0};
    c.answered =
        CompressJPEG(c.image.width, c.image.pixels.data(), c.stream, c.image.height, fixedTables, quality);
    return c;
}

// The flat tables' one value at a quality.
int flatEntry(int32_t quality) { return std::clamp((quality + 50) / 100, 1, 255); }

// The bound of the mean luminance error. Flat tables of 1 to 3 keep luminance within rounding,
// except where saturated colours clip once their colour is subsampled; the standard tables lose
// most on noise, whose energy sits in the coarsely quantised frequencies.
double lumaBound(Content content, bool fixedTables) {
    switch (content) {
    case Content::Flat:
    case Content::Gradient:
        return fixedTables ? 2.0 : 0.5;
    case Content::HardEdges:
        return fixedTables ? 4.0 : 2.0;
    case Content::Noise:
        return fixedTables ? 24.0 : 1.0;
    case Content::BinaryNoise:
        return fixedTables ? 24.0 : 10.0;
    }
    return 0;
}

// Colour is subsampled 2 x 2 whatever the tables, so edges and noise lose colour detail; a guess
// of mid-grey would be off by about 64 on noise and 127 on binary noise. A flat colour keeps only
// its DC terms, which the standard tables quantise in steps of 16 (luminance) and 17 (colour):
// up to a level off in each, which the colour conversion spreads to up to three in a channel.
double colourBound(Content content) {
    switch (content) {
    case Content::Flat:
        return 3.0;
    case Content::Gradient:
        return 4.0;
    case Content::HardEdges:
        return 16.0;
    case Content::Noise:
        return 60.0;
    case Content::BinaryNoise:
        return 90.0;
    }
    return 0;
}

// A mean over fewer pixels than a block says little: a saturated pixel whose colour clips once
// subsampled loses tens of levels of luminance, and one such pixel of four weighs a quarter. Such
// images are held to what only a wrong decoding would exceed.
constexpr int32_t kBlockPixels = 64;
constexpr double kFewPixelsLumaBound = 64;

double lumaBoundFor(const Compressed& c, Content content) {
    const double bound = lumaBound(content, c.fixedTables);
    return c.image.width * c.image.height < kBlockPixels ? std::max(bound, kFewPixelsLumaBound) : bound;
}

void expectJudged(const std::vector<Compressed>& batch, const std::vector<Content>& contents) {
    std::vector<JpegCase> cases;
    for (const auto& c : batch) cases.push_back({c.stream, &c.image});
    std::string output;
    const auto verdicts = testing::judgeJpegs(cases, output);
    for (size_t i = 0; i < batch.size(); ++i) {
        const Compressed& c = batch[i];
        const auto& verdict = verdicts[i];
        const std::string what = describe(c, contents[i]);
        ASSERT_TRUE(verdict.decoded) << what << ": " << verdict.failure << "\n" << output.substr(0, 4000);
        EXPECT_EQ(verdict.width, c.image.width) << what;
        EXPECT_EQ(verdict.height, c.image.height) << what;
        // Coarser flat tables, from quality 150 up, lose in proportion to their step.
        const double coarser = c.fixedTables ? 0 : flatEntry(c.quality) - 1;
        EXPECT_LE(verdict.meanLumaError, lumaBoundFor(c, contents[i]) + coarser / 20) << what;
        EXPECT_LE(verdict.meanError, colourBound(contents[i]) + coarser / 10) << what;
        if (c.fixedTables) {
            EXPECT_EQ(verdict.streams, 2) << what;
            EXPECT_TRUE(verdict.firstIsTablesOnly) << what;
            EXPECT_EQ(verdict.lumaTable, testing::kAnnexKLuminance) << what;
            EXPECT_EQ(verdict.chromaTable, testing::kAnnexKChrominance) << what;
        } else {
            EXPECT_EQ(verdict.streams, 1) << what;
            EXPECT_EQ(verdict.lumaTable, std::vector<int>(64, flatEntry(c.quality))) << what;
            EXPECT_EQ(verdict.chromaTable, std::vector<int>(64, flatEntry(c.quality))) << what;
        }
    }
}

TEST(BitmapJpeg, StreamsDecodeToTheirSourcesWithTheTablesAsked) {
    std::mt19937 random(27);
    struct Shape {
        Content content;
        int32_t width, height;
    };
    const Shape shapes[] = {{Content::Gradient, 64, 64}, {Content::HardEdges, 63, 64},
                            {Content::Noise, 63, 64},    {Content::BinaryNoise, 17, 9},
                            {Content::Flat, 1, 1},       {Content::Gradient, 1, 1},
                            {Content::HardEdges, 200, 3}};
    std::vector<Compressed> batch;
    std::vector<Content> contents;
    for (const auto& shape : shapes) {
        for (const auto& [fixed, quality] :
             {std::pair{true, 80}, std::pair{false, 80}, std::pair{false, 249}}) {
            batch.push_back(
                compressed(makeImage(shape.content, shape.width, shape.height, 3, random), fixed, quality));
            contents.push_back(shape.content);
            ASSERT_EQ(batch.back().answered, batch.back().stream.size())
                << describe(batch.back(), shape.content);
            ASSERT_GT(batch.back().answered, 0u);
        }
    }
    expectJudged(batch, contents);
}

// Quality 80 gives tables of ones, the finest there are; below 50 the value would be 0 and is
// raised to 1, and at the far end it stops at 255.
TEST(BitmapJpeg, FlatTablesFollowTheQualityFactor) {
    const std::pair<int32_t, int> cases[] = {{80, 1},      {0, 1},          {-1000, 1}, {149, 1},
                                             {150, 2},     {255, 3},        {1000, 10}, {25449, 254},
                                             {25450, 255}, {INT32_MAX, 255}};
    std::mt19937 random(5);
    const Image image = makeImage(Content::Gradient, 16, 16, 3, random);
    for (const auto& [quality, entry] : cases) {
        EXPECT_EQ(flatEntry(quality), entry);
    }
    std::vector<Compressed> batch;
    std::vector<Content> contents;
    for (const auto& [quality, entry] : cases) {
        batch.push_back(compressed(image, false, quality));
        contents.push_back(Content::Gradient);
    }
    expectJudged(batch, contents);
}

// The destination grows instead of being written past: noise one pixel wide costs more than
// three bytes a pixel, beyond the room a caller would have given it.
TEST(BitmapJpeg, StreamsLargerThanTheirPixelsAreWhole) {
    std::mt19937 random(11);
    std::vector<Compressed> batch;
    std::vector<Content> contents;
    batch.push_back(compressed(makeImage(Content::BinaryNoise, 1, 20000, 3, random), false, 80));
    contents.push_back(Content::BinaryNoise);
    const uint64_t room = 1 * 20000 * 3 + 4096;
    EXPECT_GT(batch.back().answered, room);
    EXPECT_EQ(batch.back().answered, batch.back().stream.size());
    expectJudged(batch, contents);
}

TEST(BitmapJpeg, SizesLibjpegRefusesAnswerZero) {
    struct Case {
        int32_t width, height;
    };
    const Case cases[] = {{0, 5}, {5, 0}, {-3, 4}, {4, INT32_MIN}, {65501, 1}, {1, 65501}, {70000, 10},
                         // sides libjpeg takes, but rows of more bytes than memory holds
                         {65500, 65500}, {65500, 11000}};
    std::vector<uint8_t> pixels(70000 * 10 * 3, 128);
    for (const auto& c : cases) {
        for (bool fixed : {false, true}) {
            std::vector<uint8_t> destination{1, 2, 3};
            EXPECT_EQ(CompressJPEG(c.width, pixels.data(), destination, c.height, fixed, 80), 0u)
                << c.width << "x" << c.height;
            EXPECT_TRUE(destination.empty()) << c.width << "x" << c.height;
        }
    }
    std::vector<uint8_t> destination;
    EXPECT_EQ(CompressJPEG(2, nullptr, destination, 2, false, 80), 0u);
    // The process lives on, and libjpeg still works.
    EXPECT_GT(CompressJPEG(65500, pixels.data(), destination, 1, true, 80), 0u);
    EXPECT_GT(CompressJPEG(2, pixels.data(), destination, 2, false, 80), 0u);
}

// A few hundred images of random sizes, contents, qualities and table modes (a few thousand
// under `scripts/test --long`), all judged by Pillow in one run.
TEST(BitmapJpeg, RandomImagesDecodeInOneBatch) {
    std::mt19937 random(2027);
    const Content kinds[] = {Content::Gradient, Content::HardEdges, Content::Noise, Content::BinaryNoise,
                             Content::Flat};
    std::uniform_int_distribution<int> kind(0, 4), side(1, 70), quality(0, 255), coin(0, 1), wide(1, 600);
    std::vector<Compressed> batch;
    std::vector<Content> contents;
    int refused = 0;
    const int kImages = testing_support::testDepth(300, 3000);
    for (int i = 0; i < kImages; ++i) {
        const Content content = kinds[kind(random)];
        int32_t width = side(random), height = side(random);
        if (i % 10 == 0) width = wide(random);
        if (i % 10 == 5) height = wide(random);
        Compressed c =
            compressed(makeImage(content, width, height, 3, random), coin(random) != 0, quality(random));
        ASSERT_GT(c.answered, 0u) << describe(c, content);
        ASSERT_EQ(c.answered, c.stream.size());
        batch.push_back(std::move(c));
        contents.push_back(content);
    }
    const std::vector<uint8_t> row(65600 * 3, 7);
    const int kRefusals = testing_support::testDepth(20, 200);
    for (int i = 0; i < kRefusals; ++i) {
        std::vector<uint8_t> destination;
        const bool tooWide = coin(random) != 0;
        const int32_t width = tooWide ? 65500 + side(random) : -side(random);
        refused += CompressJPEG(width, row.data(), destination, 1, coin(random) != 0, quality(random)) == 0;
    }
    EXPECT_EQ(refused, kRefusals);
    expectJudged(batch, contents);
}

}  // namespace
}  // namespace swf

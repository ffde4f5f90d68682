// Bitmaps and the JPEG codec with the n-th allocation failing, for every n until they run
// through (this program's allocation functions are replaced, see FailingAllocation.h).
#include "BitmapImages.h"
#include "FailingAllocation.h"
#include "swf/CompressJPEG.h"
#include "swf/DefineBitsJPEGTag.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfJPEGBitmap.h"
#include "swf/SwfZLibBitmap.h"

#include <gtest/gtest.h>

#include <random>

namespace swf {
namespace {

using testing::failEachAllocation;

// A failed ending leaves the bitmap open without a tag, so that it can be ended again.
TEST(BitmapOutOfMemory, EndingABitmapMakesItsTagWholeOrNotAtAll) {
    SwfAnimation movie;
    const std::vector<uint8_t> image(500, 1), tables(60, 2), alpha(40, 3);
    SwfJPEGBitmap* jpeg = movie.NewJPEGBitmap();
    jpeg->BeginDefinition();
    jpeg->imageData = image.data();
    jpeg->imageLength = 500;
    jpeg->tablesData = tables.data();
    jpeg->tablesLength = 60;
    jpeg->alphaData = alpha.data();
    jpeg->alphaLength = 40;
    EXPECT_GT(failEachAllocation([&] { jpeg->EndDefinition(); },
                                 [&] {
                                     return jpeg->state == SwfDefinition::Open && !jpeg->tag &&
                                            jpeg->definitionTags.empty();
                                 }),
              3);
    ASSERT_NE(jpeg->tag, nullptr);
    EXPECT_EQ(jpeg->tag->alphaData, alpha);

    SwfZLibBitmap* lossless = movie.NewIndexedBitmap();
    lossless->BeginDefinition();
    lossless->SetSize(4, 4);
    lossless->colorTableBytes = 12;
    lossless->pixelData = image.data();
    lossless->pixelLength = 500;
    EXPECT_GT(failEachAllocation([&] { lossless->EndDefinition(); },
                                 [&] {
                                     return lossless->state == SwfDefinition::Open && !lossless->tag &&
                                            lossless->definitionTags.empty();
                                 }),
              1);
    ASSERT_NE(lossless->tag, nullptr);
    EXPECT_EQ(lossless->tag->data, image);
}

// The destination's first room and each time it grows can fail; the failure arrives as
// OutOfMemory with nothing left in the destination, even from inside libjpeg.
TEST(BitmapOutOfMemory, CompressionReportsMemoryItCannotGet) {
    std::mt19937 random(3);
    const auto noise = testing::makeImage(testing::Content::BinaryNoise, 1, 20000, 3, random);
    for (bool fixedTables : {false, true}) {
        std::vector<uint8_t> destination;
        const int failures = failEachAllocation(
            [&] {
                CompressJPEG(noise.width, noise.pixels.data(), destination, noise.height, fixedTables, 80);
            },
            [&] { return destination.empty(); });
        EXPECT_GE(failures, fixedTables ? 1 : 2) << fixedTables;
        EXPECT_GT(destination.size(), 0u);
    }
}

}  // namespace
}  // namespace swf

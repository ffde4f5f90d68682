/*
 * Checks how bitmaps end up in a YRF package, from the decoding of lossless pixels to the stored
 * PNG and JPEG entries. The package tests build a movie, write it to a temporary folder, then
 * compare the entries and the outside checker's report with what the movie held. The pixels
 * expected of each PNG travel in the builder's map, keyed by entry name, and are handed to the
 * checker with the path. The decoding test skips the package and calls LosslessRgbRows directly.
 */
#include "BitmapImages.h"
#include "LosslessPixels.h"
#include "YrfMovies.h"
#include "YrfPackageCheck.h"
#include "support/TempDir.h"
#include "swf/DefineBitsJPEGTag.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/SwfFrame.h"
#include "swf/SwfJPEGBitmap.h"
#include "swf/SwfShape.h"
#include "swf/SwfTagCode.h"
#include "swf/SwfZLibBitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace swf {
namespace {

using testing::entryText;
using testing::kMainDocument;

std::string bitmapEntry(const SwfCharacter& bitmap, const char* type) {
    return "library/Bitmap " + std::to_string(bitmap.characterId) + type;
}

// Bitmaps whose PNG cannot be made are left out with their items, and a fill of one with them;
// the good ones beside them, a colour-mapped one with an RGBA table among them, come out whole.
TEST(YrfMedia, BitmapsWithoutAFileAreLeftOutWithTheirItemsAndFills) {
    testing::YrfMovieBuilder builder;
    SwfFrame& frame = *builder.movie().NewFrame(true);
    auto lossless = [&](SwfZLibBitmap* bitmap, int32_t width, int32_t height, const std::vector<uint8_t>& raw,
                        uint32_t tableBytes, bool alpha) -> SwfZLibBitmap& {
        return builder.closedLossless(bitmap, width, height, raw, tableBytes, alpha);
    };
    // Two rows of three pixels through a table of red, green, blue and alpha entries, padded to 4 a row.
    SwfZLibBitmap& rgbaTable = lossless(frame.NewIndexedBitmap(), 3, 2,
                                        {10, 20, 30, 255, 40, 50, 60, 128, 0, 1, 0, 0, 1, 1, 0, 0}, 8, true);
    // Indices 0 1 0 and 1 1 0 give six pixels of three bytes, 18 in all; the fourth index of each
    // row is padding and the table's alpha is dropped.
    builder.pngPixels()[bitmapEntry(rgbaTable, ".png")] = std::string("\x0A\x14\x1E\x28\x32\x3C\x0A\x14\x1E"
                                                                      "\x28\x32\x3C\x28\x32\x3C\x0A\x14\x1E",
                                                                      18);
    // 63 bytes, one fewer than 4 x 4 pixels of four bytes need.
    SwfZLibBitmap& tooShort =
        lossless(frame.NewRGBBitmap(), 4, 4, std::vector<uint8_t>(4 * 4 * 4 - 1, 7), 0, false);
    // At four bytes a pixel this size needs about 17 GB, more than 32 bits can count, while the
    // data holds 64 bytes.
    SwfZLibBitmap& tooLarge =
        lossless(frame.NewRGBBitmap(), 65535, 65535, std::vector<uint8_t>(64, 7), 0, false);
    SwfZLibBitmap& empty = lossless(frame.NewRGBBitmap(), 0, 0, std::vector<uint8_t>(4, 7), 0, false);
    SwfShape& filledWithMissing = builder.bitmapFilledShape(frame, tooShort, 0, 0);
    SwfJPEGBitmap& notJpeg = *frame.NewJPEGBitmap();
    const std::string garbage = "not a JPEG stream";
    notJpeg.BeginDefinition();
    // The text is a local of the whole test, so this pointer stays valid until the package has
    // been written and checked.
    notJpeg.imageData = reinterpret_cast<const uint8_t*>(garbage.data());
    notJpeg.imageLength = static_cast<uint32_t>(garbage.size());
    notJpeg.EndDefinition();

    testing_support::TempDir folder(L"yrfmedia");
    const auto path = folder / L"media.yrf";
    testing::writeYrfPackage(builder.movie(), path);
    const auto reports = testing::checkYrfPackages({{path, builder.pngPixels()}});
    for (const auto& failure : reports.at(0).failures) ADD_FAILURE() << failure;
    const std::string symbol = "library/Symbol " + std::to_string(filledWithMissing.characterId) + ".xml";
    EXPECT_EQ(reports.at(0).entries,
              (std::vector<std::string>{bitmapEntry(rgbaTable, ".png"), symbol, kMainDocument}));
    const std::string main = entryText(path, kMainDocument);
    // The casts give the list one element type, as pointers to different bitmap classes would not
    // deduce one.
    for (const SwfCharacter* left :
         {static_cast<const SwfCharacter*>(&tooShort), static_cast<const SwfCharacter*>(&tooLarge),
          static_cast<const SwfCharacter*>(&empty), static_cast<const SwfCharacter*>(&notJpeg)}) {
        // The closing quote is part of the search, so that number 1 is not found inside number 12.
        EXPECT_EQ(main.find("\"Bitmap " + std::to_string(left->characterId) + "\""), std::string::npos)
            << main;
    }
    const std::string shape = entryText(path, symbol);
    // Only the fill goes: the symbol is still written and keeps its outline.
    EXPECT_EQ(shape.find("<fill>"), std::string::npos) << shape;
    EXPECT_NE(shape.find("<Path data=\"M 0,0 L 4,0 L 4,4 L 0,0 \"></Path>"), std::string::npos) << shape;
}

// Each layout of lossless pixels as RGB rows without padding.
TEST(YrfMedia, LosslessPixelsBecomeRgbRows) {
    struct Case {
        const char* name;
        uint32_t format;
        bool alpha;
        uint16_t width, height;
        uint32_t tableBytes;
        std::vector<uint8_t> raw;
        std::string rgb;  // empty: no rows
    };
    // In the first case the six table bytes are two RGB entries; index 1 picks 4, 5, 6, index 7
    // lies past them, and two bytes pad the row to four. In the second, 0x7C00 has only the five
    // red bits set and 0x03FF the green and blue ones, and a full field of 31 widens to 255. The
    // fourth needs eight bytes and has seven.
    const Case cases[] = {
        {"colour-mapped, an index past the table is black",
         3,
         false,
         2,
         1,
         6,
         {1, 2, 3, 4, 5, 6, 1, 7, 0, 0},
         std::string("\x04\x05\x06\x00\x00\x00", 6)},
        {"15-bit, big-endian fields widened",
         4,
         false,
         1,
         2,
         0,
         {0x7C, 0x00, 0, 0, 0x03, 0xFF, 0, 0},
         std::string("\xFF\x00\x00\x00\xFF\xFF", 6)},
        {"32-bit, the first byte dropped", 5, true, 1, 1, 0, {0x80, 1, 2, 3}, "\x01\x02\x03"},
        {"data shorter than the layout", 5, false, 2, 1, 0, {0, 1, 2, 3, 0, 1, 2}, ""},
        {"an unknown format", 0, false, 1, 1, 0, {0, 1, 2, 3}, ""},
    };
    for (const auto& c : cases) {
        DefineBitsLosslessTag tag;
        // The tag code is the only thing that tells the decoder whether the data has alpha.
        tag.code = ToCode(c.alpha ? SwfTagCode::DefineBitsLossless2 : SwfTagCode::DefineBitsLossless);
        tag.format = c.format;
        tag.width = c.width;
        tag.height = c.height;
        tag.colorTableBytes = c.tableBytes;
        tag.data = testing::zlibCompressed(c.raw);
        const auto rows = LosslessRgbRows(tag);
        if (c.rgb.empty()) {
            EXPECT_FALSE(rows) << c.name;
            continue;
        }
        ASSERT_TRUE(rows) << c.name;
        EXPECT_EQ(std::string(rows->pixels.begin(), rows->pixels.end()), c.rgb) << c.name;
    }
}

// The tables-only stream in front of a JPEG bitmap's image is not part of the file.
TEST(YrfMedia, AJpegEntryIsTheImageStreamAlone) {
    testing::YrfMovieBuilder builder;
    SwfFrame& frame = *builder.movie().NewFrame(true);
    std::string pixels;
    for (int i = 0; i < 8 * 8; ++i) pixels += {char(i * 4), char(i), char(255 - i)};
    SwfJPEGBitmap& jpeg = builder.jpegBitmap(&frame, 8, 8, pixels);
    const std::string kept(jpeg.tag->imageData.begin(), jpeg.tag->imageData.end());
    // The end marker of the tables stream directly followed by the start marker of the image
    // stream.
    const size_t imageStart = kept.find("\xFF\xD9\xFF\xD8");
    // Has to stop the test: npos + 2 wraps round to 1, and the comparison below would run on a
    // meaningless tail.
    ASSERT_NE(imageStart, std::string::npos);
    testing_support::TempDir folder(L"yrfjpeg");
    const auto path = folder / L"jpeg.yrf";
    testing::writeYrfPackage(builder.movie(), path);
    // Skipping two bytes drops the end marker, so the entry begins with the image's own start
    // marker.
    EXPECT_EQ(entryText(path, bitmapEntry(jpeg, ".jpg")), kept.substr(imageStart + 2));
    const auto reports = testing::checkYrfPackages({{path, {}}});
    for (const auto& failure : reports.at(0).failures) ADD_FAILURE() << failure;
    EXPECT_EQ(reports.at(0).lines.front(), "jpeg " + bitmapEntry(jpeg, ".jpg") + " 8x8");
}

}  // namespace
}  // namespace swf

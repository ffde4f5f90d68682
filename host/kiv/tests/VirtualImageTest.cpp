// Virtual images: no shared buffer, and InstantiateImage's iterator handing
// out the rows strip by strip, one shared cursor for tiles and tile images.
#include "ImageFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace kivhost_tests;

class VirtualImage : public HostImages {};

TEST_F(VirtualImage, TilesCoverTheRowsInStripsTheLastCutShort) {
    Bytes rows;
    // Each byte is its own index, 0 to 14, so row r of the 3 by 5 image starts with the value 3 *
    // r.
    for (int i = 0; i < 3 * 5; ++i) rows.push_back(std::uint8_t(i));
    KIVContainer source = image(baseSpace(kROVFamilyGray, false), 3, 5, 8, 0, rows);
    KIVContainer virtualImage = keep(KIVHost_NewVirtualImage(source, 2));
    ASSERT_NE(virtualImage, nullptr);
    KIVInt32 isVirtual = 0;
    hostProc<ROVImageIsVirtual>("ROVImageInterface", "ROVImageIsVirtual")(virtualImage, &isVirtual);
    EXPECT_EQ(isVirtual, 1);
    // Starts as a non-null dummy, so that the null expected below can only come from the call.
    KIVSharedBuff pixels = reinterpret_cast<KIVSharedBuff>(1);
    hostProc<ROVImageGetSharedBuffer>("ROVImageInterface", "ROVImageGetSharedBuffer")(virtualImage, &pixels);
    EXPECT_EQ(pixels, nullptr);

    KIVContainer instance = nullptr, tiles = nullptr;
    ASSERT_EQ(hostProc<ROVImageInstantiateImageV3>("ROVImageInterface", "ROVImageInstantiateImageV3")(
                  virtualImage, 2, &instance, &tiles),
              nullptr);
    keep(instance);
    keep(tiles);
    auto getTile = hostProc<ROVVirtualImageIteratorContainerGetTile>(
        "ROVVirtualImageIteratorInterface", "ROVVirtualImageIteratorContainerGetTile");
    auto getTileImage = hostProc<ROVVirtualImageIteratorContainerGetTileImage>(
        "ROVVirtualImageIteratorInterface", "ROVVirtualImageIteratorContainerGetTileImage");
    // Left, top, right and bottom of each strip. The five rows from 7 to 12 split into 2 + 2 + 1,
    // and the columns stay 5 to 8 throughout.
    const std::vector<std::vector<KIVInt32>> strips = {{5, 7, 8, 9}, {5, 9, 8, 11}, {5, 11, 8, 12}};
    for (size_t n = 0; n < strips.size(); ++n) {
        SCOPED_TRACE(n);
        KIVContainer tile = nullptr;
        // Taking the middle strip through the other call shows that both advance one position:
        // with separate ones, this call would answer the first strip and the next getTile the
        // second.
        if (n == 1) {
            // The same cursor: the second strip comes as an image.
            ASSERT_EQ(getTileImage(tiles, &tile), nullptr);
            KIVInt32 bounds[4] = {};
            hostProc<ROVImageGetBounds>("ROVImageInterface", "ROVImageGetBounds")(tile, bounds);
            EXPECT_EQ(std::vector<KIVInt32>(bounds, bounds + 4), strips[n]);
            // The second strip starts at source row 2, whose first byte is 2 * 3 = 6.
            EXPECT_EQ(imagePixels(tile)[0], 6);
            continue;
        }
        ASSERT_EQ(getTile(tiles, &tile), nullptr);
        ASSERT_NE(tile, nullptr);
        KIVInt32 bounds[4] = {}, byteWidth = 0;
        KIVSharedBuff buffer = nullptr;
        KIVContainer producer = nullptr;
        hostProc<ROVVirtualImageTileGetBounds>("ROVVirtualImageTileInterface",
                                               "ROVVirtualImageTileGetBounds")(tile, bounds);
        hostProc<ROVVirtualImageTileGetByteWidth>("ROVVirtualImageTileInterface",
                                                  "ROVVirtualImageTileGetByteWidth")(tile, &byteWidth);
        hostProc<ROVVirtualImageTileGetBuffer>("ROVVirtualImageTileInterface",
                                               "ROVVirtualImageTileGetBuffer")(tile, &buffer);
        hostProc<ROVVirtualImageGetProducerProc>("ROVVirtualImageTileInterface",
                                                 "ROVVirtualImageGetProducerProc")(tile, &producer);
        EXPECT_EQ(std::vector<KIVInt32>(bounds, bounds + 4), strips[n]);
        // Three one-byte pixels fill only three bytes of a row; the fourth is padding, so a reader
        // must step by this width and not by the pixel count.
        EXPECT_EQ(byteWidth, 4);
        // The tile names the virtual image as its producer, not the source image behind it.
        EXPECT_EQ(producer, virtualImage);
        const auto* data = static_cast<const std::uint8_t*>(hostProc<KIVSharedBuffGetBufferProc>(
            "KIVSharedBuffInterface", "KIVSharedBuffGetBufferProc")(buffer));
        // The buffer begins at the strip's own first row. A strip is two rows of three bytes
        // further on, so the last one, n = 2, holds 12 to 14.
        EXPECT_EQ(data[0], n * 6);
        EXPECT_EQ(data[2], n * 6 + 2);
    }
    // Past the last strip the call still reports no error; a null tile is what marks the end. The
    // dummy start value proves that the null was written.
    KIVContainer none = reinterpret_cast<KIVContainer>(1);
    EXPECT_EQ(getTile(tiles, &none), nullptr);
    EXPECT_EQ(none, nullptr);
}

}  // namespace

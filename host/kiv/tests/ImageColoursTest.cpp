// The colours an image holds: its palette while it has fewer than 256, and
// whether it is smooth (more than 256), for every layout the host's images take.
#include "ImageFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace kivhost_tests;

// Builds small images through the fixture, asks the host for each one's palette and smoothness,
// and compares the answers with values worked out by hand. Pixel rows and an optional index table
// go in through the fixture's image and colour-space makers, and two helpers turn the host's
// out-parameters into plain values. The helpers expect success, so the test of a bad index calls
// the host rows directly. Spaces and images stay held by the fixture until teardown, while palette
// buffers and errors are released here.
class ImageColours : public HostImages {
protected:
    // Fewer than 256 colours and the palette, or (0, empty).
    std::pair<KIVInt32, Bytes> palette(KIVContainer image) {
        // Starting at -1, which is neither answer, shows up a call that returns without writing
        // its result.
        KIVInt32 yes = -1;
        KIVSharedBuff buffer = nullptr;
        EXPECT_EQ(hostProc<ROVImageUsesLessThan256Colors>(
                      "ROVImageInterface", "ROVImageUsesLessThan256Colors")(image, &yes, &buffer),
                  nullptr);
        // Stays empty when the host hands back no buffer, which is how a caller sees that there is
        // no palette.
        Bytes bytes;
        if (buffer) {
            auto* data = static_cast<const std::uint8_t*>(hostProc<KIVSharedBuffGetBufferProc>(
                "KIVSharedBuffInterface", "KIVSharedBuffGetBufferProc")(buffer));
            // The bytes are copied while the buffer is still held, since the data pointer must not
            // be used after the release below.
            bytes.assign(data, data + hostProc<KIVSharedBuffGetSizeProc>("KIVSharedBuffInterface",
                                                                         "KIVSharedBuffGetSizeProc")(buffer));
            hostProc<KIVSharedBuffReleaseProc>("KIVSharedBuffInterface", "KIVSharedBuffReleaseProc")(buffer);
        }
        return {yes, bytes};
    }
    KIVInt32 smooth(KIVContainer image) {
        KIVInt32 answer = -1;
        EXPECT_EQ(hostProc<ROVImageIsSmoothPressel>("ROVImageInterface",
                                                    "ROVImageIsSmoothPressel")(image, &answer, 0),
                  nullptr);
        return answer;
    }
};

TEST_F(ImageColours, EveryLayoutAnswersItsColoursInFirstSeenOrder) {
    struct Case {
        const char* name;
        KIVInt32 family;
        bool alpha;
        Bytes table;  // an indexed space over the base when given
        KIVInt32 bits, encoding, width, height;
        Bytes rows;
        Bytes palette;
    };
    // Expected palettes list each distinct colour once, with gray widened to three equal bytes and
    // alpha put first whatever the pixel layout. So two RGBA pixels 1, 2, 3, 128 give the single
    // entry 128, 1, 2, 3. In the one-bit case the ninth pixel is the top bit of the second byte,
    // so white comes before black.
    const Case cases[] = {
        {"rgb", kROVFamilyRGB, false, {}, 24, 0, 3, 1, {1, 2, 3, 9, 9, 9, 1, 2, 3}, {1, 2, 3, 9, 9, 9}},
        {"argb",
         kROVFamilyRGB,
         true,
         {},
         32,
         0,
         2,
         1,
         {128, 1, 2, 3, 255, 1, 2, 3},
         {128, 1, 2, 3, 255, 1, 2, 3}},
        {"rgba",
         kROVFamilyRGB,
         true,
         {},
         32,
         kROVImageRGBAEncoding,
         2,
         1,
         {1, 2, 3, 128, 1, 2, 3, 128},
         {128, 1, 2, 3}},
        {"gray",
         kROVFamilyGray,
         false,
         {},
         8,
         0,
         3,
         2,
         {0, 7, 0, 7, 7, 200},
         {0, 0, 0, 7, 7, 7, 200, 200, 200}},
        {"one bit", kROVFamilyGray, false, {}, 1, 0, 9, 1, {0xff, 0x00}, {255, 255, 255, 0, 0, 0}},
        {"indexed rgb",
         kROVFamilyRGB,
         false,
         {10, 20, 30, 40, 50, 60},
         8,
         0,
         3,
         1,
         {1, 1, 0},
         {40, 50, 60, 10, 20, 30}},
        {"indexed rgb with alpha",
         kROVFamilyRGB,
         true,
         {0, 1, 1, 1, 255, 2, 2, 2},
         8,
         0,
         2,
         1,
         {1, 0},
         {255, 2, 2, 2, 0, 1, 1, 1}},
        {"indexed gray", kROVFamilyGray, false, {5, 6}, 8, 0, 2, 1, {0, 1}, {5, 5, 5, 6, 6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KIVContainer space = baseSpace(c.family, c.alpha);
        if (!c.table.empty()) {
            // Bytes in one table entry: one for gray or three for RGB, plus one for alpha. The RGB
            // table with alpha has 8 bytes at 4 each, so 2 entries.
            const KIVInt32 entry = KIVInt32(c.family == kROVFamilyGray ? 1 : 3) + (c.alpha ? 1 : 0);
            // Replacing the handle does not lose the base space, because the fixture already holds
            // it for release.
            space = indexedSpace(space, KIVInt32(c.table.size()) / entry, c.table);
        }
        const KIVContainer made = image(space, c.width, c.height, c.bits, c.encoding, c.rows);
        EXPECT_EQ(palette(made), (std::pair<KIVInt32, Bytes>{1, c.palette}));
        EXPECT_EQ(smooth(made), 0);
    }
}

// 255 colours make a palette; 256 do not but are not yet smooth; 257 are.
TEST_F(ImageColours, PaletteEndsAt255ColoursAndSmoothnessBeyond256) {
    struct Case {
        KIVInt32 colours, yes, smooth;
    };
    for (const Case c : {Case{255, 1, 0}, Case{256, 0, 0}, Case{257, 0, 1}}) {
        SCOPED_TRACE(c.colours);
        Bytes rows;
        // The index is split over two bytes to keep every pixel distinct past 255: pixel 256
        // becomes 0, 1, 0, where one byte alone would wrap round to pixel 0's colour.
        for (KIVInt32 i = 0; i < c.colours; ++i)
            rows.insert(rows.end(), {std::uint8_t(i), std::uint8_t(i >> 8), 0});
        const KIVContainer made = image(baseSpace(kROVFamilyRGB, false), c.colours, 1, 24, 0, rows);
        const auto [yes, bytes] = palette(made);
        EXPECT_EQ(yes, c.yes);
        // Three bytes a colour without alpha, so 255 colours fill 765 bytes.
        EXPECT_EQ(bytes.size(), c.yes ? size_t(3 * c.colours) : 0u);
        EXPECT_EQ(smooth(made), c.smooth);
    }
}

// An index the table lacks is an error, not a colour read past the table.
TEST_F(ImageColours, AnIndexOutsideTheTableIsAnError) {
    const KIVContainer space = indexedSpace(baseSpace(kROVFamilyRGB, false), 2, {1, 2, 3, 4, 5, 6});
    // The table has entries 0 and 1, so the second pixel's index 2 is the first one out of range.
    const KIVContainer made = image(space, 2, 1, 8, 0, {0, 2});
    KIVInt32 yes = -1;
    KIVSharedBuff buffer = nullptr;
    const KIVErr error = hostProc<ROVImageUsesLessThan256Colors>(
        "ROVImageInterface", "ROVImageUsesLessThan256Colors")(made, &yes, &buffer);
    EXPECT_NE(error, nullptr);
    // The -1 set above must have become 0, so a failed call still writes its answer.
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(buffer, nullptr);
    KIVHost_ErrorRelease(error);
    // Smoothness has to look up the same indices, so it is held to the same rule: an error, and 0
    // as the answer.
    KIVInt32 smooth = -1;
    const KIVErr second =
        hostProc<ROVImageIsSmoothPressel>("ROVImageInterface", "ROVImageIsSmoothPressel")(made, &smooth, 0);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(smooth, 0);
    KIVHost_ErrorRelease(second);
}

}  // namespace

// The raster port: a port drawing into a 24- or 32-bit RGB image at its own
// pixels, so what callers read from the image is what was painted.
#include "ImageFixture.h"
#include "kiv/kiv_plugin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace kivhost_tests;

// The drawing tests take an erased 4 x 4 image and its port from canvas(), draw through the port's
// rows, check errorOf() and read pixels back with argb(). Drawing uses device coordinates and
// reading uses image coordinates, so a rectangle from (5, 7) to (9, 11) fills the whole image.
class RasterPort : public HostImages {
protected:
    // A port over the image, kept for the test.
    KIVContainer portOver(KIVContainer image) {
        KIVErr error = nullptr;
        KIVContainer port = hostProc<ROVRasterPortNewImagePortV3Proc>(
            "ROVNewRasterPortInterface", "ROVRasterPortNewImagePortV3Proc")(image, &error);
        EXPECT_EQ(error, nullptr);
        return keep(port);
    }
    // A 4 x 4 image with alpha at (5, 7), erased, and a port over it.
    std::pair<KIVContainer, KIVContainer> canvas(bool alpha = true) {
        // Every byte starts as 0x55, so a pixel that erasing misses cannot pass for transparent
        // black or white. The buffer is 4 x 4 x 4 = 64 bytes with alpha and 4 x 4 x 3 = 48
        // without.
        KIVContainer target = image(baseSpace(kROVFamilyRGB, alpha), 4, 4, alpha ? 32 : 24, 0,
                                    Bytes(size_t(4) * 4 * (alpha ? 4 : 3), 0x55));
        KIVContainer port = portOver(target);
        EXPECT_EQ(hostProc<ROVRasterPortEraseProc>("ROVRasterPortInterface", "ROVRasterPortEraseProc")(port),
                  nullptr);
        return {target, port};
    }
    KIVContainer constant(float r, float g, float b, float a) {
        // The colour goes in with alpha first, unlike the parameter order: constant(1, 0, 0, 1)
        // passes {1, 1, 0, 0}, which argb() reads back as 255, 255, 0, 0.
        const float values[4] = {a, r, g, b};
        KIVContainer paint = nullptr;
        hostProc<ROVNewConstantServerProcV3>("ROVNewPaintInterface", "ROVNewConstantServerProcV3")(
            &paint, baseSpace(kROVFamilyRGB, true), values);
        return keep(paint);
    }
    // The A, R, G, B bytes of pixel (x, y) from the image's top left.
    static std::vector<int> argb(KIVContainer image, int x, int y) {
        // The row length is asked of the image and not worked out from its width. The 4 * x step
        // needs a 32-bit image, so the 24-bit one is read through imagePixels() directly.
        KIVInt32 byteWidth = 0;
        hostProc<ROVImageGetByteWidth>("ROVImageInterface", "ROVImageGetByteWidth")(image, &byteWidth);
        const std::uint8_t* p = imagePixels(image) + size_t(y) * byteWidth + 4 * size_t(x);
        return {p[0], p[1], p[2], p[3]};
    }
    static std::string errorOf(KIVContainer port) {
        KIVErr error = portRow<PortRows::GetKIVError>()(port);
        return error ? takeErrorText(error) : "";
    }
};

TEST_F(RasterPort, DrawsOnlyIntoRgbImagesOfTwentyFourOrThirtyTwoBits) {
    struct Case {
        const char* name;
        KIVInt32 family;
        bool alpha;
        KIVInt32 bits;
        bool drawable;
    };
    // The depth alone does not decide: 32 bits are drawable with alpha, but not as CMYK and not as
    // RGB without alpha.
    const Case cases[] = {
        {"rgb", kROVFamilyRGB, false, 24, true},      {"argb", kROVFamilyRGB, true, 32, true},
        {"gray", kROVFamilyGray, false, 8, false},    {"cmyk", kROVFamilyCMYK, false, 32, false},
        {"one bit", kROVFamilyGray, false, 1, false}, {"rgb at 32 bits", kROVFamilyRGB, false, 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KIVContainer target = image(baseSpace(c.family, c.alpha), 2, 2, c.bits, 0, Bytes(size_t(2) * 8, 0));
        KIVErr error = nullptr;
        KIVContainer port = keep(hostProc<ROVRasterPortNewImagePortV3Proc>(
            "ROVNewRasterPortInterface", "ROVRasterPortNewImagePortV3Proc")(target, &error));
        EXPECT_EQ(port != nullptr, c.drawable);
        if (c.drawable) {
            EXPECT_EQ(hostProc<ROVRasterPortIsRasterPortProc>("ROVRasterPortInterface",
                                                              "ROVRasterPortIsRasterPortProc")(port),
                      1);
            EXPECT_EQ(portRow<PortRows::GetPortType>()(port), 2);
        } else {
            ASSERT_NE(error, nullptr);
            EXPECT_NE(takeErrorText(error).find("unsupported"), std::string::npos);
        }
    }
}

TEST_F(RasterPort, EraseLeavesTransparentBlackWithAlphaAndWhiteWithout) {
    const auto [withAlpha, first] = canvas(true);
    EXPECT_EQ(argb(withAlpha, 3, 3), (std::vector<int>{0, 0, 0, 0}));
    const auto [opaque, second] = canvas(false);
    // Four 24-bit pixels take 12 bytes, so bytes 0 and 11 are the first and last of the top row.
    EXPECT_EQ(imagePixels(opaque)[0], 255);
    EXPECT_EQ(imagePixels(opaque)[11], 255);
}

// Sizes that wrap round 32 bits, hold no pixel or pass the buffer cap are
// refused when the image is asked for, so no raster port is ever over one and
// erasing never fills a wrapped length.
TEST_F(RasterPort, BoundsNoImageHoldsAreRefusedBeforeAnyPortErases) {
    constexpr KIVInt32 kMax = std::numeric_limits<KIVInt32>::max();
    constexpr KIVInt32 kMin = std::numeric_limits<KIVInt32>::min();
    // Bounds are left, top, right, bottom. The full range is 4294967295 wide, which is -1 in 32
    // bits; from -2 to kMax is 2147483649, also past the signed range. 20000 x 20000 pixels at 4
    // bytes are 1.6 billion bytes. The "far off" case shows that the size counts and not the
    // place: a 4 x 2 image at the very edge of the coordinates is made.
    const struct {
        const char* name;
        KIVInt32 bounds[4];
        bool made;
    } cases[] = {
        {"the whole 32-bit range", {kMin, kMin, kMax, kMax}, false},
        {"just past 32 bits wide", {-2, 0, kMax, 1}, false},
        {"negative", {10, 0, 5, 5}, false},
        {"no rows", {0, 3, 4, 3}, false},
        {"past the buffer cap", {0, 0, 20000, 20000}, false},
        {"far off but small", {kMax - 4, kMin, kMax, kMin + 2}, true},
        {"sane", {-3, -2, 5, 6}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KIVContainer target = nullptr;
        const KIVErr error = hostProc<ROVNewImageAllocProcV5>("ROVNewImageInterface", "ROVNewImageAllocProcV5")(
            &target, baseSpace(kROVFamilyRGB, true), c.bounds, 32, 0, 0, 0, 0, 0, 0);
        keep(target);
        ASSERT_EQ(target != nullptr, c.made);
        if (!c.made) {
            ASSERT_NE(error, nullptr);
            EXPECT_NE(takeErrorText(error).find("invalid argument"), std::string::npos);
            continue;
        }
        EXPECT_EQ(error, nullptr);
        KIVContainer port = portOver(target);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(hostProc<ROVRasterPortEraseProc>("ROVRasterPortInterface", "ROVRasterPortEraseProc")(port),
                  nullptr);
        // Only bounds that were accepted get here, so these differences fit: kMax - (kMax - 4) is
        // 4 and kMin + 2 - kMin is 2. The pixel read is the last one, (3, 1) in that case, which
        // shows that erasing reached the end.
        const KIVInt32 width = c.bounds[2] - c.bounds[0], height = c.bounds[3] - c.bounds[1];
        EXPECT_EQ(argb(target, width - 1, height - 1), (std::vector<int>{0, 0, 0, 0}));
    }
}

// Pixel (x, y) of the image is device (5 + x, 7 + y): a rectangle on pixel
// edges covers exactly its pixels, and the clip cuts it on pixel edges too.
TEST_F(RasterPort, FillCoversExactlyThePixelsOfTheRectangleInsideTheClip) {
    const auto [target, port] = canvas();
    portRow<PortRows::SetColorServer>()(port, constant(1, 0, 0, 1), nullptr, 0);
    // Rect takes the left, top, right and bottom edges: this one covers columns 0 to 2 and rows 0
    // to 1. The second covers columns 1 to 3 and rows 1 to 3, so they share columns 1 and 2 of row
    // 1.
    portRow<PortRows::Rect>()(port, 5, 7, 8, 9);
    portRow<PortRows::Clip>()(port);
    // Starts the path afresh, so that the fill has the second rectangle only and the first acts
    // through the clip alone.
    portRow<PortRows::NewPath>()(port);
    portRow<PortRows::Rect>()(port, 6, 8, 9, 11);
    portRow<PortRows::Fill>()(port);
    EXPECT_EQ(errorOf(port), "");
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x <= 2 && y == 1;
            EXPECT_EQ(argb(target, x, y),
                      inside ? (std::vector<int>{255, 255, 0, 0}) : (std::vector<int>{0, 0, 0, 0}))
                << x << "," << y;
        }
}

TEST_F(RasterPort, ImageDrawsEveryLayoutAtItsOwnPixels) {
    struct Case {
        const char* name;
        KIVInt32 family;
        bool alpha;
        // Three bytes for each palette entry, used by the indexed case only: samples 1, 0 pick {1,
        // 2, 3} and then {9, 8, 7}.
        Bytes table;
        KIVInt32 bits, encoding;
        Bytes rows;  // two pixels
        // The values that the lowest and highest samples map to; {1, 0} turns gray over, so 0
        // draws as 255 and 255 as 0.
        std::vector<float> decode;
        // A low and a high bound for each channel. The pixel 10, 20, 30 lies within 5-15, 15-25
        // and 25-35 and is left out; 40, 50, 60 lies outside and is drawn.
        std::vector<KIVInt32> key;
        std::vector<int> first, second;  // A, R, G, B drawn
    };
    // 0x40 has 01 as its top two bits, so the one-bit row starts with sample 0, black, and goes on
    // to sample 1, white.
    const Case cases[] = {
        {"gray", kROVFamilyGray, false, {}, 8, 0, {0, 200}, {}, {}, {255, 0, 0, 0}, {255, 200, 200, 200}},
        {"gray decoded",
         kROVFamilyGray,
         false,
         {},
         8,
         0,
         {0, 255},
         {1, 0},
         {},
         {255, 255, 255, 255},
         {255, 0, 0, 0}},
        {"one bit", kROVFamilyGray, false, {}, 1, 0, {0x40}, {}, {}, {255, 0, 0, 0}, {255, 255, 255, 255}},
        {"indexed",
         kROVFamilyIndexed,
         false,
         {9, 8, 7, 1, 2, 3},
         8,
         0,
         {1, 0},
         {},
         {},
         {255, 1, 2, 3},
         {255, 9, 8, 7}},
        {"chroma key",
         kROVFamilyRGB,
         false,
         {},
         24,
         0,
         {10, 20, 30, 40, 50, 60},
         {},
         {5, 15, 15, 25, 25, 35},
         {0, 0, 0, 0},
         {255, 40, 50, 60}},
        {"rgba",
         kROVFamilyRGB,
         true,
         {},
         32,
         kROVImageRGBAEncoding,
         {1, 2, 3, 255, 4, 5, 6, 255},
         {},
         {},
         {255, 1, 2, 3},
         {255, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KIVContainer space = c.family == kROVFamilyIndexed
                                 ? indexedSpace(baseSpace(kROVFamilyRGB, false), 2, c.table)
                                 : baseSpace(c.family, c.alpha);
        KIVContainer source = image(space, 2, 1, c.bits, c.encoding, c.rows);
        // Decode and key go in through ROVNewImageProcV6, which here builds a second image with
        // the first as its source, in the same layout, row length and place. Cases without either
        // draw the first image as it is.
        if (!c.decode.empty() || !c.key.empty()) {
            const KIVInt32 bounds[4] = {5, 7, 7, 8};
            KIVInt32 byteWidth = 0;
            hostProc<ROVImageGetByteWidth>("ROVImageInterface", "ROVImageGetByteWidth")(source, &byteWidth);
            KIVContainer with = nullptr;
            ASSERT_EQ(hostProc<ROVNewImageProcV6>("ROVNewImageInterface", "ROVNewImageProcV6")(
                          &with, space, bounds, c.bits, byteWidth,
                          c.decode.empty() ? nullptr : c.decode.data(),
                          c.key.empty() ? nullptr : c.key.data(), c.encoding, 0, source, 0),
                      nullptr);
            source = keep(with);
        }
        const auto [target, port] = canvas();
        // With the identity the image's own bounds place it, so its two pixels land on columns 0
        // and 1 of row 0.
        const KIVMatrix identity{1, 0, 0, 1, 0, 0};
        portRow<PortRows::Image>()(port, source, &identity, 0);
        EXPECT_EQ(errorOf(port), "");
        EXPECT_EQ(argb(target, 0, 0), c.first);
        EXPECT_EQ(argb(target, 1, 0), c.second);
        EXPECT_EQ(argb(target, 2, 0), (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(argb(target, 0, 1), (std::vector<int>{0, 0, 0, 0}));
    }
}

// A mask paints the colour where its samples are 0; a soft mask's gray scales what is painted.
TEST_F(RasterPort, MasksAndSoftMasksDecideWhereAndHowMuchIsPainted) {
    const auto [target, port] = canvas();
    KIVContainer mask = image(baseSpace(kROVFamilyGray, false), 2, 1, 1, 0, {0x40});
    portRow<PortRows::SetColorServer>()(port, constant(0, 0, 1, 1), nullptr, 0);
    const KIVMatrix identity{1, 0, 0, 1, 0, 0};
    // The last argument, 1 here and 0 for the plain images above, makes the image a mask for the
    // current colour. Its samples are 0 and 1, so column 0 turns blue and column 1 stays empty.
    portRow<PortRows::Image>()(port, mask, &identity, 1);
    EXPECT_EQ(argb(target, 0, 0), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(argb(target, 1, 0), (std::vector<int>{0, 0, 0, 0}));

    KIVContainer gray = image(baseSpace(kROVFamilyGray, false), 4, 1, 8, 0, {255, 255, 0, 0});
    KIVContainer softMask = keep(KIVHost_NewSoftMaskPaint(gray, nullptr));
    ASSERT_NE(softMask, nullptr);
    portRow<PortRows::SetColorServer>()(port, constant(0, 1, 0, 1), nullptr, 0);
    portRow<PortRows::SetAlphaServer>()(port, softMask, nullptr, 0);
    portRow<PortRows::Rect>()(port, 5, 9, 9, 10);
    portRow<PortRows::Fill>()(port);
    EXPECT_EQ(errorOf(port), "");
    // The mask's row 0 lies at device y 7: the rectangle at y 9 is outside it.
    EXPECT_EQ(argb(target, 0, 2), (std::vector<int>{0, 0, 0, 0}));
    portRow<PortRows::NewPath>()(port);
    portRow<PortRows::Rect>()(port, 5, 7, 9, 8);
    portRow<PortRows::Fill>()(port);
    // Gray 0 keeps the green out of columns 2 and 3. Column 1 is read for gray 255, since column 0
    // already holds the blue from the mask.
    EXPECT_EQ(argb(target, 2, 0), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(argb(target, 3, 0), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(argb(target, 1, 0), (std::vector<int>{255, 0, 255, 0}));
}

TEST_F(RasterPort, AxialShadingRunsFromOneEndColourToTheOther) {
    const auto [target, port] = canvas();
    // The axis runs along x from 5 to 9, the image's left and right edges; y is 0 at both ends, so
    // every row gets the same colours.
    const float geometry[6] = {5, 0, 9, 0, 0, 0};
    // Two colours with alpha last, black and then white, both opaque; constant() passes alpha
    // first.
    const float ends[8] = {0, 0, 0, 1, 1, 1, 1, 1};
    KIVContainer shading = keep(KIVHost_NewShadingPaint(kROVPaintAxial, geometry, ends));
    ASSERT_NE(shading, nullptr);
    portRow<PortRows::SetColorServer>()(port, shading, nullptr, 0);
    portRow<PortRows::Rect>()(port, 5, 7, 9, 11);
    portRow<PortRows::Fill>()(port);
    EXPECT_EQ(errorOf(port), "");
    // Pixel centres lie at 1/8, 3/8, 5/8 and 7/8 of the axis.
    const int expected[4] = {32, 96, 159, 223};
    // 255 times 1/8 is 31.9, times 3/8 95.6, times 5/8 159.4 and times 7/8 223.1, which round to
    // the expected values; one level either way is allowed.
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(argb(target, x, 2)[0], 255);
        EXPECT_NEAR(argb(target, x, 2)[1], expected[x], 1) << x;
    }
}

// A pattern without a cell has nothing to draw.
TEST_F(RasterPort, PaintsItCannotRenderLeaveUnsupportedOnThePort) {
    const auto [target, port] = canvas();
    const float step[2] = {1, 1};
    KIVContainer pattern = keep(KIVHost_NewPatternPaint(step, nullptr));
    portRow<PortRows::SetColorServer>()(port, pattern, nullptr, 0);
    portRow<PortRows::Rect>()(port, 5, 7, 9, 11);
    portRow<PortRows::Fill>()(port);
    EXPECT_NE(errorOf(port).find("unsupported"), std::string::npos);
    EXPECT_EQ(argb(target, 1, 1), (std::vector<int>{0, 0, 0, 0}));
}

// A pattern's cell (pixel (x, y) is pattern point (x, y)) repeats every step;
// where the step leaves a gap past the cell nothing is painted. The paint
// matrix alone places pattern space on the device.
TEST_F(RasterPort, PatternRepeatsItsCellEveryStepThroughThePaintMatrix) {
    struct Case {
        const char* name;
        KIVMatrix matrix;
        int redColumn;  // the first column painted red
    };
    const Case cases[] = {{"identity", {1, 0, 0, 1, 0, 0}, 0}, {"moved one pixel", {1, 0, 0, 1, 1, 0}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [target, port] = canvas();
        // Red then blue in one row; the last two bytes lie past the six that two 24-bit pixels
        // need. The cell sits at (5, 7) like the target, so under the identity its red pixel falls
        // on column 0.
        KIVContainer cell =
            image(baseSpace(kROVFamilyRGB, false), 2, 1, 24, 0, Bytes{255, 0, 0, 0, 0, 255, 0, 0});
        // A step of 2 fits the cell's width, so columns join up, but is twice its height, so odd
        // rows are the gap.
        const float step[2] = {2, 2};
        KIVContainer pattern = keep(KIVHost_NewTiledPatternPaint(step, nullptr, cell));
        ASSERT_NE(pattern, nullptr);
        KIVContainer content = nullptr;
        ASSERT_EQ(hostProc<ROVPaintGetPatternParametersV4Proc>(
                      "ROVPaintInterface", "ROVPaintGetPatternParametersV4Proc")(pattern, &content, nullptr,
                                                                                 nullptr, nullptr),
                  nullptr);
        EXPECT_EQ(content, cell);
        portRow<PortRows::SetColorServer>()(port, pattern, &c.matrix, 0);
        portRow<PortRows::Rect>()(port, 5, 7, 9, 11);
        portRow<PortRows::Fill>()(port);
        EXPECT_EQ(errorOf(port), "");
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // Adding one step keeps the operand positive without changing its parity. Moved
                // one pixel, column 0 gives 1 % 2, blue, and column 1 gives 2 % 2, red.
                const bool red = (x + 2 - c.redColumn) % 2 == 0;
                const std::vector<int> expected =
                    y % 2 ? std::vector<int>{0, 0, 0, 0}
                          : (red ? std::vector<int>{255, 255, 0, 0} : std::vector<int>{255, 0, 0, 255});
                EXPECT_EQ(argb(target, x, y), expected) << x << "," << y;
            }
    }
    EXPECT_EQ(KIVHost_NewTiledPatternPaint(nullptr, nullptr, nullptr), nullptr);
}

TEST_F(RasterPort, GetImageAnswersTheImageDrawnInto) {
    const auto [target, port] = canvas();
    // The mask starts as a non-null value that is no object, so finding null afterwards proves
    // that the call wrote it.
    KIVContainer got = nullptr, mask = reinterpret_cast<KIVContainer>(1);
    ASSERT_EQ(hostProc<ROVRasterPortGetImageProcV4>("ROVRasterPortInterface", "ROVRasterPortGetImageProcV4")(
                  port, nullptr, &got, &mask),
              nullptr);
    keep(got);
    EXPECT_EQ(got, target);
    EXPECT_EQ(mask, nullptr);
}

// An EPS client that paints everything it can reach with its paint; the fill
// it plays for keeps it inside the filled path.
struct CoveringClient {
    KIVContainer paint = nullptr;
    int plays = 0;
    KIVContainer port = nullptr;
    const char* failure = nullptr;
};
// Gets the client by the pointer handed to ROVNewEPSClientProcV4. It sets its own colour on the
// very port that is filling, which must not outlast the play: the test's second fill still has to
// find the EPS paint. A play that ends in an error is counted too.
KIVErr KIV_CALL coverAll(void* object, KIVContainer port) {
    auto* client = static_cast<CoveringClient*>(object);
    ++client->plays;
    client->port = port;
    if (client->failure) {
        return hostProc<KIVNewErrorProc>("KIVErrorInterface", "KIVNewErrorProc")(client->failure, "EPS", 3, 0,
                                                                                 0);
    }
    portRow<PortRows::SetColorServer>()(port, client->paint, nullptr, 0);
    // Reaches far past the image, which lies at 5 to 9 by 7 to 11, so what stops it short is the
    // clip.
    portRow<PortRows::Rect>()(port, -100, -100, 100, 100);
    portRow<PortRows::Fill>()(port);
    return nullptr;
}
KIVErr KIV_CALL noValue(void*, KIVInt32* value) {
    *value = 0;
    return nullptr;
}
KIVErr KIV_CALL noObject(void*, KIVContainer* out) {
    *out = nullptr;
    return nullptr;
}
KIVErr KIV_CALL noFontStream(void*, KIVContainer, KIVContainer* out) {
    *out = nullptr;
    return nullptr;
}
KIVErr KIV_CALL noInjection(void*, KIVContainer, KIVInt32) { return nullptr; }
// Does nothing because the client is a local of the test, not something to free.
void KIV_CALL keepObject(void*) {}

TEST_F(RasterPort, AnEPSPaintPlaysItsClientOnceIntoThePortClippedToTheFilledPath) {
    const auto [target, port] = canvas();
    CoveringClient covering{constant(0, 0, 1, 1)};
    // coverAll fills two of the callback slots, so the count of plays takes in a call through
    // either.
    KIVContainer client =
        keep(hostProc<ROVNewEPSClientProcV4>("ROVNewEPSClientInterface", "ROVNewEPSClientProcV4")(
            &covering, &noValue, &coverAll, &noValue, &noObject, &noObject, &noFontStream, &noInjection,
            &coverAll, &keepObject));
    ASSERT_NE(client, nullptr);
    KIVContainer eps = nullptr;
    ASSERT_EQ(hostProc<ROVNewEPSServerProcV4>("ROVNewPaintInterface", "ROVNewEPSServerProcV4")(&eps, client,
                                                                                               nullptr, 0, 0),
              nullptr);
    keep(eps);
    portRow<PortRows::SetColorServer>()(port, eps, nullptr, 0);
    portRow<PortRows::Rect>()(port, 6, 8, 8, 10);
    portRow<PortRows::Fill>()(port);
    EXPECT_EQ(errorOf(port), "");
    EXPECT_EQ(covering.plays, 1);
    EXPECT_EQ(covering.port, port) << "the client draws into the port that fills";
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            EXPECT_EQ(argb(target, x, y),
                      inside ? (std::vector<int>{255, 0, 0, 255}) : (std::vector<int>{0, 0, 0, 0}))
                << x << "," << y;
        }

    // The EPS paint is still set after the play, and what the client answers stays on the port.
    covering.failure = "the artwork cannot be played";
    portRow<PortRows::Rect>()(port, 5, 7, 9, 11);
    // This fill covers the whole image and starts a second play, which ends in the client's error;
    // the count of 2 shows that the paint was still the EPS one and not the client's blue.
    portRow<PortRows::Fill>()(port);
    EXPECT_EQ(covering.plays, 2);
    EXPECT_NE(errorOf(port).find("the artwork cannot be played"), std::string::npos);
}

}  // namespace

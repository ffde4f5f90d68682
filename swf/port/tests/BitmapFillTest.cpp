// Bitmap fills: images and stencils drawn through the port become bitmap
// characters and shapes that fill with them. The movies are read back by the
// SWF checker, and every bitmap is decoded by Python (zlib, PIL) and compared
// with the pixels it came from.
#include "BitmapFillTesting.h"
#include "kiv/inspect/kivhost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

using namespace vantry_testing;

TEST_F(BitmapFill, CompressionDecision) {
    struct Case {
        int width, height;
        KIVInt32 compression, version;
        bool manyColours;
        bool lossless;
    } cases[] = {
        {63, 64, 1, 9, true, true},   // under 4096 pixels: lossless whatever the mode
        {64, 64, 1, 9, true, false},  // JPEG by the mode
        {63, 64, 0, 9, true, true},    {64, 64, 2, 9, true, true},  // lossless by the mode
        {64, 64, 0, 9, true, false},                                // automatic: a photograph of many colours
        {64, 64, 0, 9, false, true},                                // automatic: few colours are drawn
        {63, 64, 2, 100, true, false},                              // the special versions take JPEG only
        {63, 64, 2, 102, true, false}, {63, 64, 2, 103, false, false},
    };
    for (const Case& c : cases) {
        const std::string trace =
            (testing::Message() << c.width << "x" << c.height << " mode " << c.compression << " version "
                                << c.version << " many " << c.manyColours)
                .GetString();
        SCOPED_TRACE(trace);
        restart();
        page(c.version, c.compression);
        Bytes argb = gradient(c.width, c.height);
        if (!c.manyColours)
            for (size_t i = 0; i < argb.size(); i += 4)
                argb[i + 1] = argb[i + 2] = argb[i + 3] = uint8_t(i / 4 % 7 * 30);
        KIVContainer picture =
            image(colourSpace(1, false), {{0, 0, c.width, c.height}, 24, false, dropAlpha(argb)});
        fillRect(imagePaint(picture), nullptr, 0, 0, float(c.width), float(c.height));
        EXPECT_EQ(heldError(), "");
        decodedLater(trace, [c, argb](const DecodedMovie& m) {
            EXPECT_EQ(m.lossless.size(), c.lossless ? 1u : 0u);
            EXPECT_EQ(m.jpegs.size(), c.lossless ? 0u : 1u);
            ASSERT_EQ(m.bitmapFills.size(), 1u);
            if (c.lossless && !m.lossless.empty()) {
                EXPECT_EQ(m.lossless[0].argb, argb);
                EXPECT_EQ(m.lossless[0].format, c.manyColours ? 5 : 3);
            }
            if (!c.lossless && !m.jpegs.empty()) {
                const Bytes rgb = dropAlpha(argb);
                ASSERT_EQ(m.jpegs[0].rgb.size(), rgb.size());
                double error = 0;
                for (size_t i = 0; i < rgb.size(); ++i)
                    error += std::abs(int(rgb[i]) - int(m.jpegs[0].rgb[i]));
                EXPECT_LT(error / rgb.size(), 8);
                EXPECT_EQ(m.jpegs[0].tag, 21);
            }
        });
    }
    checkDecoded();
}

TEST_F(BitmapFill, EachLayoutGivesItsPixels) {
    const Bytes table = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    const Bytes indices = {0, 1, 2, 3, 3, 2, 1, 0, 0, 2, 1, 3};  // 4 × 3
    Bytes fromTable;
    for (uint8_t index : indices)
        fromTable.insert(fromTable.end(),
                         {255, table[3 * index], table[3 * index + 1], table[3 * index + 2]});
    // A decode array of (3, 0) reverses the four indices.
    Bytes decodedTable;
    for (uint8_t index : indices) {
        const int n = int(3 + (0 - 3) / 255.0f * index);
        decodedTable.insert(decodedTable.end(), {255, table[3 * n], table[3 * n + 1], table[3 * n + 2]});
    }
    const Bytes straight = gradient(4, 3, 128);
    Bytes rgba;
    for (size_t i = 0; i < straight.size(); i += 4)
        rgba.insert(rgba.end(), {straight[i + 1], straight[i + 2], straight[i + 3], straight[i]});
    struct Case {
        const char* name;
        int layout;  // 0 indexed, 1 indexed with decode, 2 24 bits, 3 32 bits, 4 32 bits R G B A, 5 origin away from 0
        Bytes expected;
    } cases[] = {
        {"indexed", 0, fromTable},
        {"indexed with decode", 1, decodedTable},
        {"24 bits", 2, gradient(4, 3)},
        {"32 bits", 3, premultiplied(straight)},
        {"32 bits alpha last", 4, premultiplied(straight)},
        {"origin away from 0", 5, gradient(4, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        page(9, 2);
        KIVContainer picture = nullptr;
        if (c.layout <= 1) {
            picture = image(indexedSpace(table), {{0, 0, 4, 3}, 8, false, indices});
            if (c.layout == 1) {
                const float decode[2] = {3, 0};
                const KIVInt32 bounds[4] = {0, 0, 4, 3};
                const KIV_T_MT::CROVImage source(picture);
                picture = keep(KIV_T_MT::NewROVImageFromMask(
                    source.GetColorSpace(), {bounds, 8, source.GetByteWidth(), decode, nullptr, 0, 0}, source,
                    0));
            }
        } else if (c.layout == 2 || c.layout == 5) {
            const KIVInt32 x0 = c.layout == 5 ? 7 : 0, y0 = c.layout == 5 ? -5 : 0;
            picture = image(colourSpace(1, false),
                            {{x0, y0, x0 + 4, y0 + 3}, 24, false, dropAlpha(gradient(4, 3))});
        } else if (c.layout == 3) {
            picture = image(colourSpace(1, true), {{0, 0, 4, 3}, 32, true, straight});
        } else {
            picture = image(colourSpace(1, true), {{0, 0, 4, 3}, 32, true, rgba, kROVImageRGBAEncoding});
        }
        fillRect(imagePaint(picture), nullptr, 0, 0, 4, 3);
        EXPECT_EQ(heldError(), "");
        decodedLater(c.name, [expected = c.expected](const DecodedMovie& m) {
            ASSERT_EQ(m.lossless.size(), 1u);
            EXPECT_EQ(m.lossless[0].width, 4);
            EXPECT_EQ(m.lossless[0].height, 3);
            EXPECT_EQ(m.lossless[0].argb, expected);
        });
    }
    checkDecoded();
}

// Gray images of 8 and 1 bits, the second under a decode array that turns
// it over.
TEST_F(BitmapFill, GrayImagesGiveGrayPixels) {
    struct Case {
        KIVInt32 bits;
        Bytes samples;
        bool inverted;
        Bytes expected;
    } cases[] = {
        {8,
         {0, 51, 255, 128},
         false,
         {255, 0, 0, 0, 255, 51, 51, 51, 255, 255, 255, 255, 255, 128, 128, 128}},
        {8,
         {0, 51, 255, 128},
         true,
         {255, 255, 255, 255, 255, 204, 204, 204, 255, 0, 0, 0, 255, 127, 127, 127}},
        {1, {0x50}, false, {255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        const std::string trace =
            (testing::Message() << c.bits << " bits, inverted " << c.inverted).GetString();
        SCOPED_TRACE(trace);
        restart();
        page(9, 2);
        KIVContainer picture = image(colourSpace(0, false), {{0, 0, 4, 1}, c.bits, false, c.samples});
        if (c.inverted) {
            const float decode[2] = {1, 0};
            const KIVInt32 bounds[4] = {0, 0, 4, 1};
            const KIV_T_MT::CROVImage source(picture);
            picture = keep(KIV_T_MT::NewROVImageFromMask(
                source.GetColorSpace(), {bounds, c.bits, source.GetByteWidth(), decode, nullptr, 0, 0},
                source, 0));
        }
        fillRect(imagePaint(picture), nullptr, 0, 0, 4, 1);
        EXPECT_EQ(heldError(), "");
        decodedLater(trace, [expected = c.expected](const DecodedMovie& m) {
            ASSERT_EQ(m.lossless.size(), 1u);
            EXPECT_EQ(m.lossless[0].argb, expected);
        });
    }
    checkDecoded();
}

// Colours inside a chroma key's ranges are transparent: the image is lossless
// whatever the mode, with alpha, and JPEG with an alpha plane in the versions
// that take JPEG only.
TEST_F(BitmapFill, ChromaKeyMakesTransparent) {
    for (KIVInt32 version : {9, 100}) {
        SCOPED_TRACE(version);
        restart();
        page(version, 1);
        Bytes argb = gradient(64, 64);
        KIVContainer picture = image(colourSpace(1, false), {{0, 0, 64, 64}, 24, false, dropAlpha(argb)});
        const KIVInt32 key[6] = {0, 40, 0, 255, 0, 255};
        const KIVInt32 bounds[4] = {0, 0, 64, 64};
        const KIV_T_MT::CROVImage source(picture);
        picture = keep(KIV_T_MT::NewROVImageFromMask(
            source.GetColorSpace(), {bounds, 24, source.GetByteWidth(), nullptr, key, 0, 0}, source, 0));
        for (size_t i = 0; i < argb.size(); i += 4)
            if (argb[i + 1] <= 40) argb[i] = 0;
        fillRect(imagePaint(picture), nullptr, 0, 0, 64, 64);
        EXPECT_EQ(heldError(), "");
        decodedLater(std::to_string(version), [version, argb](const DecodedMovie& m) {
            if (version == 9) {
                ASSERT_EQ(m.lossless.size(), 1u);
                EXPECT_EQ(m.lossless[0].tag, 36);
                EXPECT_EQ(m.lossless[0].argb, premultiplied(argb));
            } else {
                ASSERT_EQ(m.jpegs.size(), 1u);
                EXPECT_EQ(m.jpegs[0].tag, 35);
                Bytes plane;
                for (size_t i = 0; i < argb.size(); i += 4) plane.push_back(argb[i]);
                EXPECT_EQ(m.jpegs[0].alpha, plane);
            }
        });
    }
    checkDecoded();
}

TEST_F(BitmapFill, OneColourImageFillsSolid) {
    page(9, 2);
    const Bytes rgb(3 * 80 * 80, 0);
    Bytes coloured = rgb;
    for (size_t i = 0; i < coloured.size(); i += 3) coloured[i] = 200;
    fillRect(imagePaint(image(colourSpace(1, false), {{0, 0, 80, 80}, 24, false, coloured})), nullptr, 0, 0,
             80, 80);
    EXPECT_EQ(heldError(), "");
    EXPECT_EQ(port->gstates().Level(), 1);
    const DecodedMovie m = decoded();
    EXPECT_TRUE(m.lossless.empty());
    EXPECT_TRUE(m.jpegs.empty());
    ASSERT_EQ(m.checked.shapes.size(), 1u);
    EXPECT_EQ(m.checked.shapes[0].fill, "200 0 0 255");
}

TEST_F(BitmapFill, OpaqueAlphaGivesNoAlphaPlane) {
    for (uint8_t alpha : {uint8_t(255), uint8_t(100)}) {
        SCOPED_TRACE(int(alpha));
        restart();
        page(9, 1);
        const Bytes argb = gradient(64, 64, alpha);
        fillRect(imagePaint(image(colourSpace(1, true), {{0, 0, 64, 64}, 32, true, argb})), nullptr, 0, 0, 64,
                 64);
        EXPECT_EQ(heldError(), "");
        decodedLater(std::to_string(alpha), [alpha](const DecodedMovie& m) {
            ASSERT_EQ(m.jpegs.size(), 1u);
            EXPECT_EQ(m.jpegs[0].tag, alpha == 255 ? 21 : 35);
            EXPECT_EQ(m.jpegs[0].alpha, alpha == 255 ? Bytes{} : Bytes(64 * 64, alpha));
        });
    }
    checkDecoded();
}

TEST_F(BitmapFill, StencilIsTwoEntryPalette) {
    page();
    // 10 × 2 bits: the first row paints its even pixels, the second none.
    const Bytes bits = {0xAA, 0x80, 0x00, 0x00};
    KIVContainer mask = image(colourSpace(0, false), {{0, 0, 10, 2}, 1, false, bits});
    fillRect(rgb(0, 0.5f, 1), imagePaint(mask), 0, 0, 10, 2);
    EXPECT_EQ(heldError(), "");
    const DecodedMovie m = decoded();
    ASSERT_EQ(m.lossless.size(), 1u);
    EXPECT_EQ(m.lossless[0].format, 3);
    EXPECT_EQ(m.lossless[0].entries, 2);
    EXPECT_EQ(m.lossless[0].tag, 36);
    for (int x = 0; x < 10; ++x) {
        const Bytes pixel(m.lossless[0].argb.begin() + 4 * x, m.lossless[0].argb.begin() + 4 * x + 4);
        EXPECT_EQ(pixel, (x % 2 == 0 ? Bytes{255, 0, 127, 255} : Bytes{0, 0, 0, 0})) << x;
        const Bytes below(m.lossless[0].argb.begin() + 40 + 4 * x, m.lossless[0].argb.begin() + 44 + 4 * x);
        EXPECT_EQ(below, (Bytes{0, 0, 0, 0}));
    }
}

TEST_F(BitmapFill, ConstantAlphaBecomesMultiplier) {
    for (float alpha : {0.5f, 1.0f}) {
        SCOPED_TRACE(alpha);
        restart();
        page(9, 2);
        call([&](SWFGraphicsPort& q) { q.SetAlpha(alpha, 0); });
        fillRect(
            imagePaint(image(colourSpace(1, false), {{0, 0, 4, 3}, 24, false, dropAlpha(gradient(4, 3))})),
            nullptr, 0, 0, 4, 3);
        EXPECT_EQ(heldError(), "");
        decodedLater((testing::Message() << alpha).GetString(), [alpha](const DecodedMovie& m) {
            ASSERT_EQ(m.multipliers.size(), 1u);
            EXPECT_EQ(m.multipliers[0], alpha < 1 ? "128" : "-");
        });
    }
    checkDecoded();
}

// The bitmap fill lays pixel (0, 0) of the image onto the corner its matrices
// give, scaled by them: offset by the bounds, through the image matrix, the
// paint matrix and the page's.
TEST_F(BitmapFill, MatrixMapsImageOntoItsBox) {
    page(9, 2);
    call([&](SWFGraphicsPort& q) { q.Translate(10, 20); });
    const KIVMatrix imageMatrix{2, 0, 0, 3, 5, 6};
    KIVContainer picture = image(colourSpace(1, false), {{1, 2, 5, 5}, 24, false, dropAlpha(gradient(4, 3))});
    fillRect(imagePaint(picture, imageMatrix), nullptr, 0, 0, 30, 30);
    EXPECT_EQ(heldError(), "");
    const DecodedMovie m = decoded();
    ASSERT_EQ(m.bitmapFills.size(), 1u);
    std::istringstream words(m.bitmapFills[0]);
    std::string fill, bitmap;
    long id = 0, repeating = 0, scaleX = 0, scaleY = 0, skew0 = 0, skew1 = 0, tx = 0, ty = 0;
    words >> fill >> bitmap >> id >> repeating >> scaleX >> scaleY >> skew0 >> skew1 >> tx >> ty;
    // One pixel is 2 × 3 units, 40 × 60 twips in 16.16 fixed point; the page
    // turns y down from its top 100 units up.
    EXPECT_NEAR(scaleX / 65536.0, 40, 1.0 / 20);
    EXPECT_NEAR(scaleY / 65536.0, -60, 1.0 / 20);
    EXPECT_EQ(skew0, 0);
    EXPECT_EQ(skew1, 0);
    // Pixel (0, 0) is image point (1, 2): (1·2 + 5 + 10, 2·3 + 6 + 20) =
    // (17, 32) units, (17, 68) on the page.
    EXPECT_NEAR(tx, 17 * 20, 1);
    EXPECT_NEAR(ty, 68 * 20, 1);
}

// JPEG refuses sides beyond 65500 pixels: the port then holds an error and
// the movie gets neither a bitmap nor a shape.
TEST_F(BitmapFill, RefusedJpegMakesNothing) {
    page(100);
    const uint16_t depth = port->GetCurrentDepth();
    Bytes wide(65501 * 3);
    for (size_t i = 0; i < wide.size(); ++i) wide[i] = uint8_t(i * 7);
    fillRect(imagePaint(image(colourSpace(1, false), {{0, 0, 65501, 1}, 24, false, wide})), nullptr, 0, 0,
             100, 1);
    EXPECT_EQ(heldError(), "Vantry error");
    EXPECT_EQ(port->GetCurrentDepth(), depth);
    EXPECT_FALSE(port->gstates().current().path.count() == 0);
    const DecodedMovie m = decoded();
    EXPECT_TRUE(m.jpegs.empty());
    EXPECT_TRUE(m.checked.shapes.empty());
}

TEST_F(BitmapFill, InconsistentImageStoresError) {
    page(9, 2);
    // An index past the table's two entries.
    const Bytes table = {255, 0, 0, 0, 255, 0};
    KIVContainer picture = image(indexedSpace(table), {{0, 0, 4, 1}, 8, false, {0, 1, 200, 1}});
    fillRect(imagePaint(picture), nullptr, 0, 0, 4, 1);
    EXPECT_EQ(heldError(), "Vantry error");
    const DecodedMovie m = decoded();
    EXPECT_TRUE(m.lossless.empty());
    EXPECT_TRUE(m.checked.shapes.empty());
}

TEST_F(BitmapFill, ImageFillsItsBoundsThroughMatrix) {
    page(9, 2);
    const Bytes argb = gradient(4, 3);
    KIVContainer picture = image(colourSpace(1, false), {{0, 0, 4, 3}, 24, false, dropAlpha(argb)});
    const KIVMatrix matrix{5, 0, 0, 5, 10, 10};
    call([&](SWFGraphicsPort& q) { q.Image(picture, &matrix, 0); });
    EXPECT_EQ(heldError(), "");
    EXPECT_EQ(port->gstates().Level(), 1);
    const DecodedMovie m = decoded();
    ASSERT_EQ(m.lossless.size(), 1u);
    EXPECT_EQ(m.lossless[0].argb, argb);
    ASSERT_EQ(m.checked.shapes.size(), 1u);
    // The page is 100 units high and turns y down: (10, 10)-(30, 25) in units.
    EXPECT_EQ(boundsOf(m.checked.shapes[0]), (std::array<long, 4>{200, 1500, 600, 1800}));
}

// An image mask paints the current colour where its samples are 0, or where
// they are 1 under a decode array of (1, 0).
TEST_F(BitmapFill, ImageMaskPaintsCurrentColour) {
    for (bool decoded1 : {false, true}) {
        SCOPED_TRACE(decoded1);
        restart();
        page();
        KIVContainer mask = image(colourSpace(0, false), {{0, 0, 8, 1}, 1, false, {0xF0}});
        if (decoded1) {
            const float decode[2] = {1, 0};
            const KIVInt32 bounds[4] = {0, 0, 8, 1};
            const KIV_T_MT::CROVImage source(mask);
            mask = keep(KIV_T_MT::NewROVImageFromMask(
                source.GetColorSpace(), {bounds, 1, source.GetByteWidth(), decode, nullptr, 0, 0}, source,
                0));
        }
        call([&](SWFGraphicsPort& q) {
            q.SetColorServer(rgb(1, 0, 0), nullptr, 0);
            q.Image(mask, nullptr, 1);
        });
        EXPECT_EQ(heldError(), "");
        decodedLater(std::to_string(decoded1), [decoded1](const DecodedMovie& m) {
            ASSERT_EQ(m.lossless.size(), 1u);
            EXPECT_EQ(m.lossless[0].entries, 2);
            for (int x = 0; x < 8; ++x) {
                const bool paints = (x < 4) == decoded1;
                const Bytes pixel(m.lossless[0].argb.begin() + 4 * x, m.lossless[0].argb.begin() + 4 * x + 4);
                EXPECT_EQ(pixel, (paints ? Bytes{255, 255, 0, 0} : Bytes{0, 0, 0, 0})) << x;
            }
        });
    }
    checkDecoded();
}

// A virtual image gives its pixels tile by tile, strips of 2 rows here, the
// last cut short: the bitmap is the one its pixels give directly, for a
// direct layout, a layout redrawn first and a stencil.
TEST_F(BitmapFill, VirtualImagesGiveTheirPixelsTileByTile) {
    struct Case {
        const char* name;
        KIVInt32 family, bits;
        Bytes pixels;  // 3 × 5
        bool stencil;
    } cases[] = {
        {"rgb", 1, 24, dropAlpha(gradient(3, 5)), false},
        {"gray", 0, 8, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140}, false},
        {"stencil", 0, 1, {0xA0, 0x40, 0xE0, 0x00, 0x20}, true},
    };
    // Each case's movies, direct then virtual.
    std::vector<testing_support::SwfCheckedMovie> movies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool isVirtual : {false, true}) {
            restart();
            page(9, 2);
            KIVContainer picture =
                image(colourSpace(c.family, false), {{2, 3, 5, 8}, c.bits, false, c.pixels});
            if (isVirtual) {
                picture = keep(KIVHost_NewVirtualImage(picture, 2));
                ASSERT_TRUE(KIV_T_MT::CROVImage(picture).IsVirtual());
            }
            if (c.stencil)
                fillRect(rgb(0, 0, 1), imagePaint(picture), 0, 0, 3, 5);
            else
                fillRect(imagePaint(picture), nullptr, 0, 0, 3, 5);
            EXPECT_EQ(heldError(), "");
            movies.push_back(written());
        }
    }
    const std::vector<DecodedMovie> read = decodedAll(movies);
    for (size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(cases[n].name);
        const DecodedMovie &direct = read[2 * n], &tiled = read[2 * n + 1];
        ASSERT_EQ(direct.lossless.size(), 1u);
        ASSERT_EQ(tiled.lossless.size(), 1u);
        EXPECT_EQ(tiled.lossless[0].argb, direct.lossless[0].argb);
        EXPECT_EQ(tiled.lossless[0].format, direct.lossless[0].format);
    }
}

// Virtual images whose sides fit 16 bits but whose pixels make more bytes
// than a buffer of a 32-bit process holds: one whose size wraps 32 bits, one
// that passes 2 GiB without wrapping. Their rows repeat one row of the host's,
// so the host makes tiles only as they are asked for. Each is refused as an
// invalid image before any buffer is made of it, in every bitmap path, and
// the port goes on drawing.
TEST_F(BitmapFill, ImagesTooLargeForMemoryAreRefusedBeforeAnyBuffer) {
    struct Case {
        const char* name;
        KIVInt32 width, height;
        bool alpha;
        KIVInt32 compression;
    } cases[] = {
        {"RGB, 3 bytes a pixel wrap 32 bits", 65535, 21846, false, 2},
        {"RGB as JPEG", 65535, 21846, false, 1},
        {"RGB automatic", 65535, 21846, false, 0},
        {"ARGB past 2 GiB", 65535, 12000, true, 2},
        {"ARGB as JPEG", 65535, 12000, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        page(9, c.compression);
        const Bytes row = gradient(c.width, 1, 200);
        KIVContainer source =
            image(colourSpace(1, c.alpha),
                  {{0, 0, c.width, 1}, c.alpha ? 32 : 24, c.alpha, c.alpha ? row : dropAlpha(row)});
        KIVContainer huge = keep(KIVHost_NewRepeatingVirtualImage(source, c.height, 64));
        ASSERT_NE(huge, nullptr);
        const uint16_t depth = port->GetCurrentDepth();
        fillRect(imagePaint(huge), nullptr, 0, 0, 100, 50);
        EXPECT_EQ(heldError(), "Vantry error");
        EXPECT_EQ(port->GetCurrentDepth(), depth);
        decodedLater(c.name, [](const DecodedMovie& m) {
            EXPECT_TRUE(m.lossless.empty());
            EXPECT_TRUE(m.jpegs.empty());
            EXPECT_TRUE(m.checked.shapes.empty());
        });
    }
    // The same host image at a size that fits is drawn.
    restart();
    page(9, 2);
    KIVContainer source =
        image(colourSpace(1, false), {{0, 0, 300, 1}, 24, false, dropAlpha(gradient(300, 1))});
    fillRect(imagePaint(keep(KIVHost_NewRepeatingVirtualImage(source, 40, 16))), nullptr, 0, 0, 100, 50);
    EXPECT_EQ(heldError(), "");
    decodedLater("a size that fits", [](const DecodedMovie& m) {
        ASSERT_EQ(m.lossless.size(), 1u);
        EXPECT_EQ(m.lossless[0].height, 40);
        EXPECT_EQ(Bytes(m.lossless[0].argb.end() - 300 * 4, m.lossless[0].argb.end()), gradient(300, 1));
    });
    checkDecoded();
}

// What the host answers about images in its place: whether an image is
// smooth, and its palette (none: the image has too many colours).
// An empty palette is the host's "no": an optional here, in the cases' array,
// made GCC 12 take the array's unwinding for a read of a flag never set.
struct HostAnalysis {
    bool smooth = false;
    Bytes palette;
};
HostAnalysis answered;

KIVErr KIV_CALL answerSmooth(KIVContainer, KIVInt32* smooth, KIVInt32) {
    *smooth = answered.smooth ? 1 : 0;
    return nullptr;
}

KIVErr KIV_CALL answerPalette(KIVContainer, KIVInt32* yes, KIVSharedBuff* palette) {
    *yes = answered.palette.empty() ? 0 : 1;
    *palette = nullptr;
    if (answered.palette.empty()) return nullptr;
    *palette = KIV_T_MT::NewKIVSharedBuffer(KIVUInt32(answered.palette.size()), nullptr, nullptr, 0);
    const KIV_T_MT::KIVSharedBufferRef bytes(*palette);
    std::copy(answered.palette.begin(), answered.palette.end(), static_cast<uint8_t*>(bytes.data()));
    return nullptr;
}

// The host's analysis decides, not the pixels: an image of many colours the
// host calls a drawing stays lossless, one of few colours it calls a
// photograph becomes JPEG, the palette is the host's (a pixel of a colour it
// lacks gets the first entry), and a palette of one colour fills in that
// colour.
TEST_F(BitmapFill, TheHostsAnalysisDecidesTheBitmap) {
    const Bytes many = gradient(64, 64);
    Bytes three = many;  // red, green and blue stripes
    for (size_t i = 0; i < three.size(); i += 4) {
        const size_t stripe = i / 4 % 3;
        three[i + 1] = stripe == 0 ? 255 : 0;
        three[i + 2] = stripe == 1 ? 255 : 0;
        three[i + 3] = stripe == 2 ? 255 : 0;
    }
    // Green has no entry of its own: its pixels take the first, blue.
    Bytes twoOfThree = three;
    for (size_t i = 0; i < twoOfThree.size(); i += 4)
        if (i / 4 % 3 == 1) twoOfThree[i + 2] = 0, twoOfThree[i + 3] = 255;
    struct Case {
        const char* name;
        KIVInt32 compression;
        Bytes pixels;
        HostAnalysis host;
        const char* made;  // "jpeg", "direct", "mapped" or "solid"
        Bytes expected;    // A, R, G, B of the lossless bitmap
    } cases[] = {
        {"many colours the host calls a drawing", 0, many, {false, {}}, "direct", many},
        {"few colours the host calls a photograph", 0, three, {true, Bytes{255, 0, 0}}, "jpeg", {}},
        {"a palette without one of the colours",
         2,
         three,
         {true, Bytes{255, 0, 0, 0, 0, 255}},
         "mapped",
         twoOfThree},
        {"no palette for few colours", 2, three, {false, {}}, "direct", three},
        {"a palette of one colour", 2, many, {false, Bytes{0, 128, 0}}, "solid", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        auto registerProc =
            reinterpret_cast<KIVRegisterProcAddress>(acquire()("KIV", "", "KIVRegisterProcAddress"));
        ASSERT_NE(registerProc("ROVImageInterface", "", "ROVImageIsSmoothPressel",
                               reinterpret_cast<void*>(&answerSmooth)),
                  0);
        ASSERT_NE(registerProc("ROVImageInterface", "", "ROVImageUsesLessThan256Colors",
                               reinterpret_cast<void*>(&answerPalette)),
                  0);
        KIVHost_Test_BumpUnregisterCount();
        answered = c.host;
        page(9, c.compression);
        KIVContainer picture = image(colourSpace(1, false), {{0, 0, 64, 64}, 24, false, dropAlpha(c.pixels)});
        fillRect(imagePaint(picture), nullptr, 0, 0, 64, 64);
        EXPECT_EQ(heldError(), "");
        decodedLater(c.name, [made = std::string(c.made), expected = c.expected](const DecodedMovie& m) {
            EXPECT_EQ(m.jpegs.size(), made == "jpeg" ? 1u : 0u);
            ASSERT_EQ(m.lossless.size(), made == "direct" || made == "mapped" ? 1u : 0u);
            if (made == "solid") {
                ASSERT_EQ(m.checked.shapes.size(), 1u);
                EXPECT_EQ(m.checked.shapes[0].fill, "0 128 0 255");
            }
            if (m.lossless.empty()) return;
            EXPECT_EQ(m.lossless[0].format, made == "mapped" ? 3 : 5);
            EXPECT_EQ(m.lossless[0].argb, expected);
        });
    }
    checkDecoded();
}

// Deflates write into host memory streams: when a stream's write fails, the
// fill reports it as a failed deflate, holds "Vantry error" and leaves no
// bitmap, no shape and the depth and the path as they were, for each kind of
// bitmap that deflates.
TEST_F(BitmapFill, FailedDeflateMakesNothing) {
    struct Case {
        const char* name;
        KIVInt32 version, compression;
        bool stencil, alpha, manyColours;
    } cases[] = {
        {"palette", 9, 2, false, false, false},
        {"direct colour", 9, 2, false, false, true},
        {"stencil", 9, 2, true, false, false},
        {"JPEG alpha plane", 9, 1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        page(c.version, c.compression);
        Bytes argb = gradient(64, 64, c.alpha ? 100 : 255);
        if (!c.manyColours)
            for (size_t i = 0; i < argb.size(); i += 4)
                argb[i + 1] = argb[i + 2] = argb[i + 3] = uint8_t(i / 4 % 5 * 40);
        KIVContainer picture =
            c.stencil ? image(colourSpace(0, false), {{0, 0, 16, 2}, 1, false, {0xAA, 0x0F, 0x55, 0xF0}})
            : c.alpha ? image(colourSpace(1, true), {{0, 0, 64, 64}, 32, true, argb})
                      : image(colourSpace(1, false), {{0, 0, 64, 64}, 24, false, dropAlpha(argb)});
        const uint16_t depth = port->GetCurrentDepth();
        KIVHost_Test_FailNth(KIVHostFailStreamWrite, 1);
        if (c.stencil)
            fillRect(rgb(1, 0, 0), imagePaint(picture), 0, 0, 16, 2);
        else
            fillRect(imagePaint(picture), nullptr, 0, 0, 64, 64);
        KIVHost_Test_FailNth(KIVHostFailStreamWrite, 0);
        EXPECT_EQ(heldError(), "Vantry error");
        EXPECT_EQ(port->GetCurrentDepth(), depth);
        EXPECT_NE(port->gstates().current().path.count(), 0);
        decodedLater(c.name, [](const DecodedMovie& m) {
            EXPECT_TRUE(m.lossless.empty());
            EXPECT_TRUE(m.jpegs.empty());
            EXPECT_TRUE(m.checked.shapes.empty());
        });
    }
    checkDecoded();
}

// Indexed spaces over a base other than RGB: the host answers their tables in
// RGB, with alpha first when the base has alpha, and the bitmap shows those
// colours (premultiplied where there is alpha).
TEST_F(BitmapFill, IndexedSpacesOverCmykAndWithAlphaGiveTheirColours) {
    auto newIndexed = reinterpret_cast<ROVNewColorSpaceIndexedProcV5>(
        acquire()("ROVNewColorSpaceInterface", "NewIndexedColorSpace", "ROVNewColorSpaceIndexedProcV5"));
    ASSERT_NE(newIndexed, nullptr);
    struct Case {
        const char* name;
        KIVInt32 family;
        bool alpha;
        Bytes table;     // two entries of the base's components
        Bytes expected;  // the pixels 0, 1, 1, 0 as premultiplied A, R, G, B
    } cases[] = {
        {"cmyk",
         2,
         false,
         {0, 255, 255, 0, 0, 0, 0, 255},
         {255, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0}},
        {"rgb with alpha",
         1,
         true,
         {128, 255, 0, 0, 255, 0, 0, 255},
         {128, 128, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 128, 128, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        page(9, 2);
        KIVContainer space = nullptr;
        ASSERT_EQ(newIndexed(&space, colourSpace(c.family, c.alpha), 2, c.table.data()), nullptr);
        keep(space);
        fillRect(imagePaint(image(space, {{0, 0, 4, 1}, 8, false, {0, 1, 1, 0}})), nullptr, 0, 0, 4, 1);
        EXPECT_EQ(heldError(), "");
        decodedLater(c.name, [alpha = c.alpha, expected = c.expected](const DecodedMovie& m) {
            ASSERT_EQ(m.lossless.size(), 1u);
            EXPECT_EQ(m.lossless[0].argb, expected);
            EXPECT_EQ(m.lossless[0].tag, alpha ? 36 : 20);
        });
    }
    checkDecoded();
}

}  // namespace

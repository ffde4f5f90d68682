// The capture's rasters: a raster port set up with the drawing call's state
// (the translation by the unrounded bounds, matrix, stroke, overprint, paints),
// a path's paint over its bounds and a text drawn over its own, each image
// written as PNG through GDI+ and judged by pngcheck and PIL.
#include "vividoc_capture/BaseVividocPort.h"
#include "vividoc_capture/GStateImpl.h"
#include "vividoc_capture/GStateSnapshot.h"

#include "FilledImages.h"
#include "FontOutlines.h"
#include "GlyphTexts.h"
#include "PlugInClientTesting.h"
#include "RasterImagePng.h"
#include "kiv/inspect/kivhost.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/CapturePaths.h"
#include "vividoc_helpers/TextListGeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using testing_support::hostPath;
using testing_support::runHostTool;
using testing_support::runPython;

// Renders paths and texts into rasters from a graphics state held in a snapshot, then checks the
// bounds, the state and the pixels that come out. A test puts its matrix, stroke and paint into
// the snapshot first, because the rasterizing calls of BaseVividocPort take the state from the
// pointer they are handed. Bounds and state are read back through the host's own procedures.
// Pixels go through judged, which writes a PNG and lets two outside tools read it, so the drawing
// code is not checked by itself.
class CaptureRaster : public vividoc_testing::PlugInClientTest {
protected:
    void SetUp() override {
        PlugInClientTest::SetUp();
        start();
        // The snapshot is taken from a state with empty handles, so a test sees only the matrix,
        // stroke and paint it sets itself.
        GStateImpl none{CROVGStatePort(), CROVPath(), CROVPath()};
        gs = std::make_unique<GStateSnapshot>(none);
    }
    void TearDown() override {
        // The snapshot goes before the base class tears down, so that it does not outlive what
        // SetUp started before making it.
        gs.reset();
        PlugInClientTest::TearDown();
    }
    void setMatrix(const float (&m)[6]) const { gs->SetMatrix(&m); }
    void setColor(const CROVPaint& paint) const { gs->SetColorServer(&paint, nullptr, 0); }
    // Red at user x 0, blue at user x 10, padded beyond both.
    void redToBlueAcross10() const {
        // The first four numbers are the axis, from (0, 0) to (10, 0); ends holds an opaque RGBA
        // colour for each end of it.
        const float geometry[6] = {0, 0, 10, 0, 0, 0};
        const float ends[8] = {1, 0, 0, 1, 0, 0, 1, 1};
        const CROVPaint shading(KIVHost_NewShadingPaint(4, geometry, ends), true);
        EXPECT_FALSE(shading.empty());
        setColor(shading);
    }
    // Takes two opposite corners, so the sides need not be equal.
    static CROVPath square(float x0, float y0, float x1, float y1) {
        return NewROVPathFromSegments(PathSegmentBuffer(x0, y0, x1, y1), 0, false, false, false, false, 0, 0);
    }
    // pngcheck's verdict and PIL's answers to the probe, which prints lines.
    std::string judged(const CROVImage& image, const std::string& probe) const {
        // The name is the same on each call and the file is overwritten; that works because the
        // image is read back before judged returns.
        const auto file = dir / L"raster.png";
        EXPECT_TRUE(vividoc_testing::WriteImagePng(image, file));
        const auto checked = runHostTool("pngcheck " + hostPath(file));
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
        // The probe runs with the opened image as im. The path travels as an argument, not inside
        // the script text, so it needs no Python quoting. A probe that raises ends with a non-zero
        // exit code, and its output is then shown.
        const auto read = runPython("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n" + probe,
                                    {hostPath(file)});
        EXPECT_EQ(read.exitCode, 0) << read.output;
        return read.output;
    }

    std::unique_ptr<GStateSnapshot> gs;
    testing_support::TempDir dir{L"raster"};
};

// The square's corners (0, 0) and (10, 10) land on device (5, 7) and (25, 27) under the doubling
// matrix. Grown by one on each side that is 4, 6, 26, 28, a raster of 22 by 22 pixels.
TEST_F(CaptureRaster, APathsPaintCoversItsDeviceBoundsGrownByOneInTheStatesSpace) {
    setMatrix({2, 0, 0, 2, 5, 7});
    redToBlueAcross10();
    const struct {
        // With 1 the image carries an alpha channel, with 0 it has colour only; the mode PIL
        // reports tells them apart.
        KIVInt32 colorSpaceFlag;
        const char* mode;
    } cases[] = {{1, "RGBA"}, {0, "RGB"}};
    for (const auto& c : cases) {
        // Filled by the call with the device rectangle the image belongs on.
        float bounds[4] = {};
        const CROVImage image =
            BaseVividocPort::RasterizePath(square(0, 0, 10, 10).get(), gs.get(), &bounds, c.colorSpaceFlag);
        ASSERT_FALSE(image.empty()) << c.mode;
        EXPECT_EQ(std::vector<float>(bounds, bounds + 4), (std::vector<float>{4, 6, 26, 28})) << c.mode;
        // Raster x 1 is device x 5, user x 0; raster x 21 is user x 10. The
        // corner pixels, past the shape, are painted too.
        const std::string answer = judged(image,
                                          "print(im.mode, im.size)\n"
                                          "for x, y in ((1, 11), (21, 11), (0, 0), (21, 21)):\n"
                                          "    p = im.convert('RGBA').getpixel((x, y))\n"
                                          "    print(x, y, 'red' if p[0] > 200 and p[2] < 55 else\n"
                                          "          'blue' if p[2] > 200 and p[0] < 55 else 'mixed', p[3])\n");
        // The probe allows a margin because the colour is a ramp: the middle of raster x 1 is
        // device 5.5, user 0.25, so red is there about 97 percent, near 249 of 255. The alpha of
        // 255 says something only for the RGBA case, as converting an RGB image fills it in.
        EXPECT_EQ(answer, std::string(c.mode) + " (22, 22)\n1 11 red 255\n21 11 blue 255\n0 0 red 255\n"
                                                "21 21 blue 255\n");
    }
}

TEST_F(CaptureRaster, TheRasterPortStartsAtTheUnroundedBoundsWithTheStatesStroke) {
    setMatrix({2, 0, 0, 2, 5, 7});
    const float dash[2] = {3, 1};
    // Width, cap, join and miter limit all differ, so two of them swapped on the way to the raster
    // port would show below.
    const StrokeParams stroke{4, 1, 2, 7, 2, dash, 0.5f};
    gs->SetStrokeParams(&stroke, true);
    gs->SetOverPrint(true);
    const float bounds[4] = {4.5f, 6.25f, 9.5f, 10};
    const CROVRasterPort raster = BaseVividocPort::MakeRasterPortForGState(gs.get(), &bounds, 1);
    ASSERT_FALSE(raster.empty());
    const KIVMatrix m = GetGStateMatrix(raster.gstatePort());
    EXPECT_EQ(std::vector<float>({m.a, m.b, m.c, m.d, m.tx, m.ty}),
              (std::vector<float>{2, 0, 0, 2, 0.5f, 0.75f}));
    // Wraps the raster's own port, so the values read below are those the port really holds and
    // not the snapshot's.
    GStateImpl state(raster.gstatePort(), CROVPath(), CROVPath());
    StrokeParams read{};
    state.GetStrokeParams(&read, nullptr);
    EXPECT_EQ(read.width, 4);
    EXPECT_EQ(read.cap, 1);
    EXPECT_EQ(read.join, 2);
    EXPECT_EQ(read.miterLimit, 7);
    // Must stop the test on failure, since the next check reads two numbers through the dash
    // pointer.
    ASSERT_EQ(read.dashCount, 2);
    EXPECT_EQ(std::vector<float>(read.dash, read.dash + 2), (std::vector<float>{3, 1}));
    EXPECT_EQ(read.dashPhase, 0.5f);
    EXPECT_TRUE(state.GetOverPrint());
    // Left and top round down, right and bottom up: 6 by 4 pixels.
    const CROVImage image = raster.GetImage(nullptr);
    // Left, top, right and bottom in the raster's own pixels. The host procedure answers null when
    // it succeeds.
    KIVInt32 size[4] = {};
    ASSERT_EQ(kivhost_testing::hostProcedure<ROVImageGetBounds>("ROVImageInterface", "ROVImageGetBounds")(
                  image.get(), size),
              nullptr);
    EXPECT_EQ(std::vector<KIVInt32>(size, size + 4), (std::vector<KIVInt32>{0, 0, 6, 4}));
}

// An empty path, a rectangle without width and a text list without texts each give an empty
// handle, which callers have to check before they use the result.
TEST_F(CaptureRaster, NothingToCoverMakesNoRaster) {
    float bounds[4] = {};
    const CROVPath empty = NewROVPathFromSegments(PathSegmentBuffer(), 0, false, false, false, false, 0, 0);
    EXPECT_TRUE(BaseVividocPort::RasterizePath(empty.get(), gs.get(), &bounds, 1).empty());
    // Left and right are both 3. As whole numbers they do not move when rounded outwards, so the
    // width stays 0 although the height is 5.
    const float flat[4] = {3, 3, 3, 8};
    EXPECT_TRUE(BaseVividocPort::MakeRasterPortForGState(gs.get(), &flat, 1).empty());
    const CFZTextList none = NewEmptyFZTextList();
    EXPECT_TRUE(BaseVividocPort::RasterizeTextList(none.get(), nullptr, 1, gs.get(), &bounds, 1).empty());
}

// Bounds no raster can be made over give an empty handle, never a size that
// wrapped round 32 bits; a far-off raster of a few pixels is still made.
TEST_F(CaptureRaster, BoundsPastWhatARasterHoldsMakeNoRaster) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The row just past 32 bits spans 2147483648 + 256 pixels, which as a signed 32-bit number
    // would wrap to -2147483392. The row past the cap has sides that fit, but 100 million pixels.
    // In the far-off row floats are 128 apart, so adding 256 is exact and the width is really 256.
    // The sane row rounds 0.5 to 4.5 out to 0 to 5, and 0.25 to 3 out to 0 to 3.
    const struct {
        const char* name;
        float bounds[4];
        KIVInt32 width, height;  // 0: no raster
    } cases[] = {
        {"1e30", {0, 0, 1e30f, 1e30f}, 0, 0},
        {"from -1e30", {-1e30f, 0, 5, 5}, 0, 0},
        {"NaN", {0, nan, 5, 5}, 0, 0},
        {"infinite", {0, 0, std::numeric_limits<float>::infinity(), 5}, 0, 0},
        {"negative", {10, 0, 5, 5}, 0, 0},
        {"just past 32 bits", {-2147483648.0f, 0, 256, 1}, 0, 0},
        {"past the pixel cap", {0, 0, 10000, 10000}, 0, 0},
        {"far off but small", {-2e9f, 0, -2e9f + 256, 4}, 256, 4},
        {"sane", {0.5f, 0.25f, 4.5f, 3}, 5, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the macro so that the handle is still there for the checks after it.
        CROVRasterPort raster;
        EXPECT_NO_THROW(raster = BaseVividocPort::MakeRasterPortForGState(gs.get(), &c.bounds, 1));
        // Stops the test on a mismatch, because the lines below ask a raster for its image.
        ASSERT_EQ(raster.empty(), c.width == 0);
        if (raster.empty()) continue;
        // The raster's pixels count from 0, 0 even when its bounds lie far off. The temporary
        // image in the call lives until the full expression ends, long enough for its bounds to be
        // read.
        KIVInt32 size[4] = {};
        ASSERT_EQ(kivhost_testing::hostProcedure<ROVImageGetBounds>("ROVImageInterface", "ROVImageGetBounds")(
                      raster.GetImage(nullptr).get(), size),
                  nullptr);
        EXPECT_EQ(std::vector<KIVInt32>(size, size + 4), (std::vector<KIVInt32>{0, 0, c.width, c.height}));
    }
    // A path out at 1e30 is no raster either.
    float bounds[4] = {};
    CROVImage image;
    // Here the size comes from a path's bounds and not from the caller, and the refusal must again
    // be an empty handle without an exception.
    EXPECT_NO_THROW(image = BaseVividocPort::RasterizePath(square(0, 0, 1e30f, 1e30f).get(), gs.get(), &bounds, 1));
    EXPECT_TRUE(image.empty());
}

TEST_F(CaptureRaster, ATextIsDrawnInsideItsBoundsAndNothingAroundIt) {
    // The glyph id is looked up in the font by fontTools, so the test does not rely on the host's
    // own mapping of characters.
    const kivhost_testing::FontToolsGlyph h = kivhost_testing::fontToolsGlyph('H');
    ASSERT_TRUE(h.read) << h.failure;
    KIVContainer font = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
    ASSERT_NE(font, nullptr);
    const CFZTextList list = NewFZTextList(vividoc_testing::NewGlyphText(font, 40, {{h.glyphId, 0, 0}}));
    // Gives up the test's own reference before anything is drawn, so the drawing below depends on
    // the list's hold on the font.
    vividoc_testing::releaseContainer(font);
    ASSERT_FALSE(list.empty());
    const float black[3] = {0, 0, 0};
    setColor(NewROVConstantPaint(NewROVBaseColorSpace(1, false, false, false, false, false), black));
    // Placed by the text matrix, then doubled by the state's.
    const float textMatrix[6] = {1, 0, 0, 1, 10, 50};
    setMatrix({2, 0, 0, 2, 0, 0});
    float bounds[4] = {};
    const CROVImage image = BaseVividocPort::RasterizeTextList(list.get(), &textMatrix, 1, gs.get(), &bounds, 1);
    ASSERT_FALSE(image.empty());
    // The two matrices combined: the text's offset of 10, 50 is doubled by the state's scale to
    // 20, 100. The bounds expected of the raster are the list's bounds under this matrix, without
    // the extra pixel a path gets.
    const KIVMatrix device{2, 0, 0, 2, 20, 100};
    const IntegerBounds expected = GetFZTextListBounds(list, &device);
    EXPECT_EQ(std::vector<float>(bounds, bounds + 4),
              (std::vector<float>{float(expected.left), float(expected.top), float(expected.right),
                                  float(expected.bottom)}));
    // The H's stems touch its sides, its bar crosses the middle, and above and
    // below the bar between the stems nothing is drawn.
    const std::string answer = judged(image,
                                      "w, h = im.size\n"
                                      "a = lambda x, y: im.getpixel((x, y))[3]\n"
                                      "print(im.mode, a(w // 2, h // 2) == 255, a(w // 2, h // 8) == 0,\n"
                                      "      a(w // 2, h - 1 - h // 8) == 0, max(a(x, h // 8) for x in range(w // 4)))\n");
    // The first two checks find the bar solid in the middle and the space above it clear. The last
    // one looks for a solid pixel in the left quarter of that same upper row, where the stem is;
    // without it a glyph drawn as a bar alone would pass.
    EXPECT_EQ(answer, "RGBA True True True 255\n");
}

}  // namespace

// The raster fallback: fills whose paints a movie cannot hold (shadings,
// patterns, anything under a soft mask) are rendered by the host's raster port over
// the fill's bounds on the page and land as one bitmap fill; and images in
// layouts a bitmap cannot take as they stand are redrawn through a raster
// port first.
#include "BitmapFillTesting.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/PagePainter.h"
#include "kiv/inspect/kivhost.h"
#include "support/FileBytes.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

using namespace vantry_testing;

class RasterFallback : public BitmapFill {
protected:
    KIVContainer shading(KIVInt32 type, std::array<float, 6> geometry, std::array<float, 8> ends) {
        return keep(KIVHost_NewShadingPaint(type, geometry.data(), ends.data()));
    }
    // The bitmap fill's matrix as the checker prints it after the bitmap's
    // id and its repeat flag: scale x, scale y, the two skews (16.16) and the
    // translation in twips.
    static std::string hexOf(const Bytes& bytes) {
        std::string hex;
        static const char* digits = "0123456789abcdef";
        for (uint8_t byte : bytes) hex += {digits[byte >> 4], digits[byte & 15]};
        return hex;
    }
    static std::vector<long> fillMatrix(const std::string& line) {
        std::istringstream words(line);
        std::string fill, bitmap;
        long id = 0, repeating = 0;
        std::vector<long> values(6);
        words >> fill >> bitmap >> id >> repeating;
        for (long& value : values) words >> value;
        return values;
    }
};

TEST_F(RasterFallback, ShadingsAndSoftMasksLandAsOneBitmapFill) {
    struct Case {
        const char* name;
        bool shaded;  // else a red fill under a soft mask
        KIVInt32 type;
    } cases[] = {
        {"axial", true, 4},
        {"radial", true, 5},
        {"soft mask", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        page(9, 0);
        if (c.shaded) {
            fillRect(shading(c.type, {10, 10, 50, 40, 0, 30}, {1, 0, 0, 1, 0, 0, 1, 1}), nullptr, 10, 10, 50,
                     40);
        } else {
            KIVContainer gray = image(colourSpace(0, false), {{0, 0, 4, 1}, 8, false, {255, 128, 0, 255}});
            // Each gray pixel over a quarter of the box.
            const KIVMatrix onBox{10, 0, 0, 30, 10, 10};
            fillRect(rgb(1, 0, 0), keep(KIVHost_NewSoftMaskPaint(gray, &onBox)), 10, 10, 50, 40);
        }
        EXPECT_EQ(heldError(), "");
        EXPECT_EQ(port->gstates().Level(), 1);
        EXPECT_EQ(port->gstates().current().path.count(), 0);
        decodedLater(c.name, [](const DecodedMovie& m) {
            EXPECT_EQ(m.lossless.size() + m.jpegs.size(), 1u);
            EXPECT_EQ(m.bitmapFills.size(), 1u);
            ASSERT_EQ(m.checked.shapes.size(), 1u);
            // The fill's box on the page, 100 units high, y down, in twips.
            EXPECT_EQ(boundsOf(m.checked.shapes[0]), (std::array<long, 4>{200, 1200, 1000, 1800}));
        });
    }
    checkDecoded();
}

// Pixel (x, y) of the rendered image is page point (x, y), one pixel a unit:
// a black-to-white axial shading along x gives each column its gray, and the
// bitmap fill lays pixel (0, 0) on the box's top left at 20 twips a pixel.
TEST_F(RasterFallback, RenderedPixelsFollowTheShadingAndSitOnTheBox) {
    page(9, 2);
    fillRect(shading(4, {10, 0, 74, 0, 0, 0}, {0, 0, 0, 1, 1, 1, 1, 1}), nullptr, 10, 20, 74, 30);
    EXPECT_EQ(heldError(), "");
    const DecodedMovie m = decoded();
    ASSERT_EQ(m.lossless.size(), 1u);
    const LosslessBitmap& b = m.lossless[0];
    ASSERT_EQ(b.width, 64);
    ASSERT_EQ(b.height, 10);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const uint8_t* p = b.argb.data() + 4 * (size_t(y) * b.width + x);
            EXPECT_EQ(p[0], 255);
            EXPECT_NEAR(p[1], (x + 0.5) / 64 * 255, 1) << x << "," << y;
            EXPECT_EQ(p[1], p[3]);
        }
    ASSERT_EQ(m.bitmapFills.size(), 1u);
    const std::vector<long> matrix = fillMatrix(m.bitmapFills[0]);
    EXPECT_NEAR(matrix[0] / 65536.0, 20, 1.0 / 20);
    EXPECT_NEAR(matrix[1] / 65536.0, 20, 1.0 / 20);
    EXPECT_EQ(matrix[2], 0);
    EXPECT_EQ(matrix[3], 0);
    // User y 30 is page y 70.
    EXPECT_NEAR(matrix[4], 10 * 20, 1);
    EXPECT_NEAR(matrix[5], 70 * 20, 1);
}

// The soft mask's gray scales the red it lets through; the bitmap holds the
// result premultiplied, under the state's constant alpha as its multiplier.
TEST_F(RasterFallback, SoftMaskGrayBecomesTheBitmapsAlpha) {
    page(9, 2);
    call([&](SWFGraphicsPort& q) { q.SetAlpha(0.5f, 0); });
    KIVContainer gray = image(colourSpace(0, false), {{0, 0, 4, 1}, 8, false, {255, 128, 0, 255}});
    fillRect(rgb(1, 0, 0), keep(KIVHost_NewSoftMaskPaint(gray, nullptr)), 0, 0, 4, 1);
    EXPECT_EQ(heldError(), "");
    const DecodedMovie m = decoded();
    ASSERT_EQ(m.lossless.size(), 1u);
    EXPECT_EQ(m.lossless[0].argb, (Bytes{255, 255, 0, 0, 128, 128, 0, 0, 0, 0, 0, 0, 255, 255, 0, 0}));
    ASSERT_EQ(m.multipliers.size(), 1u);
    EXPECT_EQ(m.multipliers[0], "128");
}

// A pattern whose content is a cell image lands as one bitmap of the cell
// repeated over the box. PIL tiles the same cell over pattern space on its
// own, moved by the pattern's matrix, and turns it the page's way up: the
// bitmap must hold exactly that.
TEST_F(RasterFallback, PatternCellRepeatsOverTheBoxAsOneBitmap) {
    page(9, 2);
    const Bytes cell{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 0, 255};
    KIVContainer cellImage = image(colourSpace(1, false), {{0, 0, 3, 2}, 24, false, cell});
    const float step[2] = {3, 2};
    const double moved[6] = {1, 0, 0, 1, 1, 0};
    fillRect(keep(KIVHost_NewTiledPatternPaint(step, moved, cellImage)), nullptr, 10, 10, 22, 18);
    EXPECT_EQ(heldError(), "");
    const DecodedMovie m = decoded();
    ASSERT_EQ(m.lossless.size(), 1u);
    EXPECT_TRUE(m.jpegs.empty());
    EXPECT_EQ(m.bitmapFills.size(), 1u);
    ASSERT_EQ(m.checked.shapes.size(), 1u);
    EXPECT_EQ(boundsOf(m.checked.shapes[0]), (std::array<long, 4>{200, 1640, 440, 1800}));
    const LosslessBitmap& b = m.lossless[0];
    ASSERT_EQ(b.width, 12);
    ASSERT_EQ(b.height, 8);
    constexpr const char* kTiled = R"(
import sys
from PIL import Image
cell = Image.frombytes('RGB', (3, 2), bytes.fromhex(sys.argv[1]))
space = Image.new('RGB', (30, 20))
for top in range(0, 20, 2):
    for left in range(0, 30, 3):
        space.paste(cell, (left, top))
# Pattern point (x, y) is user point (x + 1, y); rows of the page run down.
box = space.crop((9, 10, 21, 18)).transpose(Image.FLIP_TOP_BOTTOM)
print(''.join('ff%02x%02x%02x' % box.getpixel((x, y)) for y in range(8) for x in range(12)))
)";
    const auto tiled = testing_support::runPython(kTiled, {hexOf(cell)});
    ASSERT_EQ(tiled.exitCode, 0) << tiled.output;
    EXPECT_EQ(hexOf(b.argb), tiled.output.substr(0, tiled.output.find_last_not_of("\r\n") + 1));
}

// A fill wholly off the page renders nothing and places nothing; a paint the
// host cannot render leaves its error on the port and nothing in the movie.
TEST_F(RasterFallback, NothingOffThePageAndNothingUnrendered) {
    page(9, 2);
    const uint16_t depth = port->GetCurrentDepth();
    fillRect(shading(4, {0, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 1, 1, 1}), nullptr, 300, 10, 400, 20);
    EXPECT_EQ(heldError(), "");
    EXPECT_EQ(port->GetCurrentDepth(), depth);
    const float step[2] = {4, 4};
    fillRect(keep(KIVHost_NewPatternPaint(step, nullptr)), nullptr, 10, 10, 20, 20);
    EXPECT_NE(heldError().find("unsupported"), std::string::npos) << heldError();
    EXPECT_EQ(port->GetCurrentDepth(), depth);
    const DecodedMovie m = decoded();
    EXPECT_TRUE(m.lossless.empty());
    EXPECT_TRUE(m.checked.shapes.empty());
}

// The same page drawn by the host alone: kivhost-replay renders it into a
// raster port as a PNG, and the fallback's bitmap holds the same pixels over
// the fill's box, region by region.
TEST_F(RasterFallback, BitmapMatchesThePageTheHostRendersItself) {
    constexpr const char* kDocument = R"({
  "hostdoc": 1,
  "name": "Shaded page",
  "images": {"Fade": {"gray": [4, 1], "pixels": "ffc08040"}},
  "paints": {
    "Ramp": {"radial": {"from": [60, 50], "to": [60, 50], "r0": 0, "r1": 40,
                        "stops": [[1, 1, 0, 1], [0, 0.5, 1, 1]]}},
    "Red": {"rgb": [1, 0, 0]}
  },
  "pages": [{"uid": 1, "bounds": [0, 0, 200, 100], "items": [
    {"uid": 2, "rect": [20, 10, 100, 90], "fill": "Ramp"},
    {"uid": 3, "rect": [120, 20, 160, 60], "fill": "Red", "softMask": "Fade"}
  ]}]
})";
    testing_support::TempDir folder(L"replaycompare");
    const auto documentFile = folder / L"page.json";
    const auto png = folder / L"page.png";
    testing_support::writeFileBytes(documentFile, kDocument);
    const auto rendered = testing_support::runWindowsProgram(
        testing_support::programBeside(L"kivhost-replay.exe"),
        L"\"" + documentFile.wstring() + L"\" --png \"" + png.wstring() + L"\"", folder.path());
    ASSERT_EQ(rendered.exitCode, 0u) << rendered.output;

    hostdoc::Document document;
    hostdoc::DocumentError error;
    ASSERT_TRUE(hostdoc::readDocument(kDocument, "page.json", document, error)) << error.text();
    page(9, 2);
    hostdoc::PainterOptions options;
    options.initial = {1, 0, 0, -1, 0, 100};
    EXPECT_EQ(hostdoc::DrawPage(acquire(), portHandle, document, 0, options), nullptr);
    const DecodedMovie m = decoded();
    ASSERT_EQ(m.lossless.size() + m.jpegs.size(), 2u);
    ASSERT_EQ(m.lossless.size(), 2u) << "both lossless under mode 2";

    // Every pixel of each bitmap, premultiplied, against the page's PNG at the box.
    const struct { int left, top; } boxes[] = {{20, 10}, {120, 20}};
    constexpr const char* kCompare = R"(
import sys
from PIL import Image
page = Image.open(sys.argv[1]).convert('RGBA')
left, top, width, height = map(int, sys.argv[2:6])
bitmap = bytes.fromhex(sys.argv[6])
worst = 0
for y in range(height):
    for x in range(width):
        r, g, b, a = page.getpixel((left + x, top + y))
        mine = bitmap[4 * (y * width + x):4 * (y * width + x) + 4]
        theirs = (a, r * a // 255, g * a // 255, b * a // 255)
        worst = max(worst, max(abs(p - q) for p, q in zip(mine, theirs)))
print(worst)
)";
    for (size_t n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const LosslessBitmap& b = m.lossless[n];
        const std::string hex = hexOf(b.argb);
        const auto compared = testing_support::runPython(
            kCompare, {testing_support::hostPath(png), std::to_string(boxes[n].left),
                       std::to_string(boxes[n].top), std::to_string(b.width), std::to_string(b.height), hex});
        ASSERT_EQ(compared.exitCode, 0) << compared.output;
        EXPECT_LE(std::stoi(compared.output), 1) << "largest difference of a byte";
    }
}

}  // namespace

// Pages drawn by the host's painter into the port, as the host draws them:
// the calls it makes, and the movie the SWF checker reads back.
#include "hostdoc/PagePainter.h"

#include "PortTesting.h"
#include "hostdoc/DocumentReader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace vantry_testing;

constexpr const char* kPage = R"({
  "hostdoc": 1,
  "name": "Painter page",
  "images": {"Checks": {"rgb": [2, 2], "pixels": "ff000000ff000000ffffffff"}},
  "colorSpaces": {"Brand": {"separation": "Brand Red", "alternate": "cmyk", "tintOne": [0, 1, 1, 0]}},
  "paints": {
    "Brand40": {"spot": "Brand", "tint": 0.4},
    "Sky": {"axial": {"from": [60, 0], "to": [100, 0]}},
    "Red": {"rgb": [1, 0, 0]},
    "Yellow": {"rgb": [1, 1, 0]},
    "Cyan": {"rgb": [0, 1, 1]},
    "Ink": {"composite": ["Yellow", "Cyan"], "convertible": false}
  },
  "pages": [{"uid": 1, "bounds": [0, 0, 200, 100], "items": [
    {"uid": 2, "rect": [10, 20, 60, 50], "fill": "Red"},
    {"uid": 3, "group": "Art", "items": [
      {"uid": 4, "path": "M 100 10 C 140 10 160 30 160 60 L 100 60 Z", "fill": "Ink", "matrix": [1, 0, 0, 1, 5, 0]}
    ]}
  ]},
  {"uid": 10, "bounds": [0, 0, 200, 100], "items": [
    {"uid": 11, "rect": [0, 0, 10, 10], "fill": "Red", "blend": 3},
    {"uid": 12, "rect": [20, 0, 100, 80], "fill": "Red", "clip": "M 40 20 L 60 20 L 60 40 L 40 40 Z"},
    {"uid": 13, "path": "M 0 50 L 30 50 L 30 80 L 0 80 Z M 10 60 L 20 60 L 20 70 L 10 70 Z", "fill": "Red",
     "rule": "evenodd", "alpha": 0.5}
  ]},
  {"uid": 20, "bounds": [0, 0, 200, 100], "items": [
    {"uid": 21, "rect": [0, 0, 50, 50], "fill": "Brand40"},
    {"uid": 22, "shading": "Sky", "area": "M 60 0 L 100 0 L 100 40 Z"},
    {"uid": 23, "rect": [120, 0, 140, 20], "fill": "Red"}
  ]},
  {"uid": 30, "bounds": [0, 0, 200, 100], "items": [
    {"uid": 31, "image": "Checks", "box": [20, 10, 60, 30]},
    {"uid": 32, "image": "Checks", "box": [100, 40, 120, 60], "alpha": 0.5}
  ]}]
})";

class PagePainter : public PortTest {
protected:
    // The page's calls as the painter logs them, drawn into a new port of the page's size.
    std::vector<std::string> draw(int pageIndex) {
        hostdoc::Document document;
        hostdoc::DocumentError error;
        EXPECT_TRUE(hostdoc::readDocument(kPage, "page.json", document, error)) << error.text();
        open(200, 100);
        std::vector<std::string> log;
        hostdoc::PainterOptions options;
        options.initial = {1, 0, 0, -1, 0, 100};
        options.log = &log;
        EXPECT_EQ(hostdoc::DrawPage(acquire(), portHandle, document, pageIndex, options), nullptr);
        return log;
    }
};

TEST_F(PagePainter, DrawsAPageIntoThePortWithItsCallLog) {
    const std::vector<std::string> log = draw(0);
    const std::vector<std::string> expected{
        "GSave",
        "Concat [1 0 0 -1 0 100]",
        "GSave",
        "NewPath",
        "Rect 10 20 60 50",
        "SetColorServer paint#1{rgb 1 0 0} null 0",
        "Fill",
        "GRestore",
        "GSave",
        "BeginGroup \"Art\" null",
        "GSave",
        "Concat [1 0 0 1 5 0]",
        "NewPath",
        "MoveTo 100 10",
        "CurveTo 140 10 160 30 160 60",
        "LineTo 100 60",
        "ClosePath",
        "SetColorServer paint#4{composite paint#2{rgb 1 1 0}, paint#3{rgb 0 1 1}} null 0",
        "Fill",
        "GRestore",
        "EndGroup \"Art\"",
        "GRestore",
        "GRestore",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(port->CurrentGStateLevel(), 0);

    const CheckedMovie movie = checked();
    ASSERT_TRUE(movie.passed) << movie.output;
    ASSERT_EQ(movie.shapes.size(), 3u) << movie.output;
    EXPECT_EQ(movie.shapes[0].subpaths[0].front(), (std::pair<long, long>{200, 400}));
    EXPECT_EQ(movie.shapes[1].fill, "255 255 0 255");
    EXPECT_EQ(movie.shapes[2].fill, "0 255 255 255");
    EXPECT_EQ(movie.shapes[1].subpaths[0].front(), (std::pair<long, long>{2100, 200}));
    ASSERT_EQ(movie.placements.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(movie.placements[i].depth, i + 1);
}

TEST_F(PagePainter, BlendModesClipsAlphaAndRulesReachThePort) {
    const std::vector<std::string> log = draw(1);
    const std::vector<std::string> expected{
        "GSave",
        "Concat [1 0 0 -1 0 100]",
        "GSave",
        "BeginGroup \"BlendMode\" {mode: 3}",
        "NewPath",
        "Rect 0 0 10 10",
        "SetColorServer paint#1{rgb 1 0 0} null 0",
        "Fill",
        "EndGroup \"BlendMode\"",
        "GRestore",
        "GSave",
        "NewPath",
        "MoveTo 40 20",
        "LineTo 60 20",
        "LineTo 60 40",
        "LineTo 40 40",
        "ClosePath",
        "Clip",
        "NewPath",
        "NewPath",
        "Rect 20 0 100 80",
        "SetColorServer paint#1{rgb 1 0 0} null 0",
        "Fill",
        "GRestore",
        "GSave",
        "SetAlpha 0.5 0",
        "NewPath",
        "MoveTo 0 50",
        "LineTo 30 50",
        "LineTo 30 80",
        "LineTo 0 80",
        "ClosePath",
        "MoveTo 10 60",
        "LineTo 20 60",
        "LineTo 20 70",
        "LineTo 10 70",
        "ClosePath",
        "SetColorServer paint#1{rgb 1 0 0} null 0",
        "EOFill",
        "GRestore",
        "GRestore",
    };
    EXPECT_EQ(log, expected);

    const CheckedMovie movie = checked();
    ASSERT_TRUE(movie.passed) << movie.output;
    ASSERT_EQ(movie.placements.size(), 3u) << movie.output;
    EXPECT_EQ(movie.placements[0].tagCode, 70);
    EXPECT_EQ(movie.placements[0].blend, "Multiply");
    EXPECT_EQ(movie.placements[1].tagCode, 26);
    ASSERT_EQ(movie.shapes.size(), 3u);
    // The clipped rectangle is the clip: page 40..60 × 20..40.
    EXPECT_EQ(boundsOf(movie.shapes[1]), (std::array<long, 4>{800, 400, 1200, 800}));
    EXPECT_EQ(movie.shapes[2].fill, "255 0 0 128");
    EXPECT_EQ(movie.shapes[2].subpaths.size(), 2u);
}

// A shading is painted only through a composite colour paint, so under the
// page's own colour it adds nothing: its clip ends with it, and the next item
// takes the next depth. A spot colour reaches the movie through its alternate.
TEST_F(PagePainter, ShadingItemsClipToTheirAreaAndSpotPaintsConvertThroughTheirAlternate) {
    const std::vector<std::string> log = draw(2);
    const std::vector<std::string> expected{
        "GSave",
        "Concat [1 0 0 -1 0 100]",
        "GSave",
        "NewPath",
        "Rect 0 0 50 50",
        "SetColorServer paint#1{spot Brand 0.4} null 0",
        "Fill",
        "GRestore",
        "GSave",
        "NewPath",
        "MoveTo 60 0",
        "LineTo 100 0",
        "LineTo 100 40",
        "ClosePath",
        "Clip",
        "NewPath",
        "ShadingFill paint#2{axial}",
        "GRestore",
        "GSave",
        "NewPath",
        "Rect 120 0 140 20",
        "SetColorServer paint#3{rgb 1 0 0} null 0",
        "Fill",
        "GRestore",
        "GRestore",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(port->CurrentGStateLevel(), 0);

    const CheckedMovie movie = checked();
    ASSERT_TRUE(movie.passed) << movie.output;
    ASSERT_EQ(movie.shapes.size(), 2u) << movie.output;
    // Cyan 0, magenta and yellow 0.4, black 0.
    EXPECT_EQ(movie.shapes[0].fill, "255 153 153 255");
    EXPECT_EQ(boundsOf(movie.shapes[0]), (std::array<long, 4>{0, 0, 1000, 1000}));
    EXPECT_EQ(movie.shapes[1].fill, "255 0 0 255");
    EXPECT_EQ(boundsOf(movie.shapes[1]), (std::array<long, 4>{2400, 0, 2800, 400}));
    ASSERT_EQ(movie.placements.size(), 2u);
    EXPECT_EQ(movie.placements[0].depth, 1);
    EXPECT_EQ(movie.placements[1].depth, 2);
}

// A graphic frame's image fills its box: the image is made once a page and
// lands as one bitmap, filled by a shape over the box, twice.
TEST_F(PagePainter, GraphicFramesDrawTheirImageOverTheirBox) {
    const std::vector<std::string> log = draw(3);
    const std::vector<std::string> expected{
        "GSave",          "Concat [1 0 0 -1 0 100]",
        "GSave",          "Image image#1{rgb 2x2} [20 0 0 10 20 10] 0",
        "GRestore",       "GSave",
        "SetAlpha 0.5 0", "Image image#1{rgb 2x2} [10 0 0 10 100 40] 0",
        "GRestore",       "GRestore",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(port->CurrentGStateLevel(), 0);
    EXPECT_EQ(heldError(), "");

    const CheckedMovie movie = checked();
    ASSERT_TRUE(movie.passed) << movie.output;
    ASSERT_EQ(movie.shapes.size(), 2u) << movie.output;
    // The movie's y runs down like the page's, so each shape covers its box.
    EXPECT_EQ(boundsOf(movie.shapes[0]), (std::array<long, 4>{400, 200, 1200, 600}));
    EXPECT_EQ(boundsOf(movie.shapes[1]), (std::array<long, 4>{2000, 800, 2400, 1200}));
    // Four colours fill as a bitmap, not as a solid colour.
    EXPECT_EQ(movie.shapes[0].fill, "");
    EXPECT_EQ(movie.shapes[1].fill, "");
}

// An image description the painter cannot make is refused with an error
// rather than read past its pixels or allocated at any size it names.
TEST_F(PagePainter, ImagesThatDoNotHoldTheirPixelsAreRefused) {
    const char* const kImages[] = {
        R"({"rgb": [2, 2], "pixels": "ff00"})",                        // too few bytes
        R"({"rgb": [2, 2], "pixels": "ff000000ff000000ffffffffff"})",  // too many
        R"({"gray": [1, 1], "pixels": "zz"})",                         // not hex
        R"({"gray": [0, 1], "pixels": ""})",                           // empty
        R"({"gray": [1e6, 1e6], "pixels": "00"})",                     // absurd size
        R"({"cmyk": [1, 1], "pixels": "00000000"})",                   // no such layout
        R"({"rgb": [1], "pixels": "000000"})",
        R"({})",
        R"({"generate": "stripes", "size": [2, 2], "bits": 24})",
        R"({"generate": "checker", "size": [2, 2], "bits": 32})",  // no height
    };
    for (const char* image : kImages) {
        SCOPED_TRACE(image);
        const std::string text =
            std::string(R"({"hostdoc": 1, "images": {"Bad": )") + image +
            R"(}, "pages": [{"uid": 1, "items": [{"uid": 2, "image": "Bad", "box": [0, 0, 10, 10]}]}]})";
        hostdoc::Document document;
        hostdoc::DocumentError error;
        ASSERT_TRUE(hostdoc::readDocument(text, "bad.json", document, error)) << error.text();
        open(200, 100);
        EXPECT_THROW(hostdoc::DrawPage(acquire(), portHandle, document, 0, {}), std::runtime_error);
        closePort();
    }
}

}  // namespace

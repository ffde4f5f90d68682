// Pages drawn by the host's painter into the port, as the host draws them:
// the calls it makes, and the movie the SWF checker reads back.
#include "hostdoc/PagePainter.h"

#include "PortTesting.h"
#include "hostdoc/DocumentReader.h"

#include <gtest/gtest.h>

namespace {

using namespace vantry_testing;

constexpr const char* kPage = R"({
  "hostdoc": 1,
  "name": "Painter page",
  "paints": {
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
  ]}]
})";

using PagePainter = PortTest;

TEST_F(PagePainter, DrawsAPageIntoThePortWithItsCallLog) {
    hostdoc::Document document;
    hostdoc::DocumentError error;
    ASSERT_TRUE(hostdoc::readDocument(kPage, "page.json", document, error)) << error.text();
    open(200, 100);
    std::vector<std::string> log;
    hostdoc::PainterOptions options;
    options.initial = {1, 0, 0, -1, 0, 100};
    options.log = &log;
    EXPECT_EQ(hostdoc::DrawPage(acquire(), portHandle, document, 0, options), nullptr);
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

}  // namespace

// kivhost-replay run as the program it is: a page's call log from the
// recording port, the page as a PNG from the raster port, judged by pngcheck
// and PIL, and the page as a movie through Vantry.dll, judged by the SWF
// checker and `file`.
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kPage = R"({
  "hostdoc": 1,
  "name": "Replayed page",
  "images": {"Half": {"gray": [2, 1], "pixels": "00ff"}},
  "paints": {
    "Red": {"rgb": [1, 0, 0]},
    "Ramp": {"axial": {"from": [100, 0], "to": [164, 0], "stops": [[0, 0, 0, 1], [0, 0, 1, 1]]}}
  },
  "pages": [{"uid": 1, "bounds": [0, 0, 200, 100], "items": [
    {"uid": 2, "rect": [10, 20, 60, 50], "fill": "Red"},
    {"uid": 3, "rect": [100, 20, 164, 40], "fill": "Ramp"},
    {"uid": 4, "image": "Half", "box": [10, 60, 30, 70], "as": "mask", "fill": "Red"},
    {"uid": 5, "rect": [40, 60, 60, 70], "fill": "Red", "softMask": "Half"}
  ]}]
})";

// Prints, for the PNG: size, then the pixel at each point asked, as R G B A.
constexpr const char* kPixels = R"(
import sys
from PIL import Image
picture = Image.open(sys.argv[1]).convert('RGBA')
print(picture.width, picture.height)
for point in sys.argv[2:]:
    x, y = map(int, point.split(','))
    print(*picture.getpixel((x, y)))
)";

class Replay : public ::testing::Test {
protected:
    testing_support::TempDir folder{L"replay"};
    std::filesystem::path document = folder / L"page.json";

    void SetUp() override { testing_support::writeFileBytes(document, kPage); }
    testing_support::WindowsProgramResult run(const std::wstring& arguments) {
        return testing_support::runWindowsProgram(testing_support::programBeside(L"kivhost-replay.exe"),
                                                  L"\"" + document.wstring() + L"\" " + arguments,
                                                  folder.path());
    }
};

TEST_F(Replay, LogPrintsEveryCallOfThePage) {
    const auto result = run(L"--log");
    EXPECT_EQ(result.exitCode, 0u) << result.output;
    EXPECT_NE(result.output.find("Rect 10 20 60 50\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("SetColorServer paint#2{type 4} null 0\nFill\n"), std::string::npos)
        << result.output;
}

TEST_F(Replay, PngHoldsThePageAsTheRasterPortDrewIt) {
    const auto png = folder / L"page.png";
    const auto result = run(L"--png \"" + png.wstring() + L"\"");
    ASSERT_EQ(result.exitCode, 0u) << result.output;
    EXPECT_EQ(testing_support::runHostTool("pngcheck -q " + testing_support::hostPath(png)).exitCode, 0);
    const auto pixels =
        testing_support::runPython(kPixels, {testing_support::hostPath(png), "30,30", "5,5", "100,30",
                                             "163,30", "131,30", "15,65", "25,65", "45,65", "55,65"});
    ASSERT_EQ(pixels.exitCode, 0) << pixels.output;
    // Page y runs down from the top: the red box, the paper, the ramp from
    // black to blue, a mask painting red where its sample is 0, and a red box
    // under a soft mask that lets it through where the gray is white.
    EXPECT_EQ(pixels.output, "200 100\n255 0 0 255\n0 0 0 0\n0 0 2 255\n0 0 253 255\n0 0 126 255\n"
                             "255 0 0 255\n0 0 0 0\n0 0 0 0\n255 0 0 255\n");
}

// Images of PNG files, named relative to the document's folder, are decoded
// by the host: each pixel of the file, PIL's own, covers its 2 x 2 points of
// the box; with alpha the page holds it as the file gives it. A file that is
// missing ends the replay with the painter's message.
TEST_F(Replay, PngFilesOfTheDocumentAreDrawnAsTheirPixels) {
    constexpr const char* kMakePng = R"(
import sys
from PIL import Image
mode = sys.argv[2]
pixels = [(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 128), (250, 200, 100, 255),
          (10, 20, 30, 255), (255, 255, 255, 64), (128, 128, 128, 255), (0, 0, 0, 255)]
picture = Image.new('RGBA', (4, 2))
picture.putdata(pixels)
picture.convert(mode).save(sys.argv[1])
for y in range(2):
    for x in range(4):
        print(*picture.convert(mode).convert('RGBA').getpixel((x, y)))
)";
    for (const char* mode : {"RGB", "RGBA"}) {
        SCOPED_TRACE(mode);
        const auto source = folder / L"art" / L"photo.png";
        std::filesystem::create_directories(source.parent_path());
        const auto made = testing_support::runPython(kMakePng, {testing_support::hostPath(source), mode});
        ASSERT_EQ(made.exitCode, 0) << made.output;
        testing_support::writeFileBytes(document, R"({
  "hostdoc": 1,
  "name": "Photo page",
  "images": {"Photo": {"file": "art/photo.png"}},
  "pages": [{"uid": 1, "bounds": [0, 0, 40, 20], "items": [
    {"uid": 2, "image": "Photo", "box": [10, 10, 18, 14]}
  ]}]
})");
        const auto png = folder / L"page.png";
        const auto result = run(L"--png \"" + png.wstring() + L"\"");
        ASSERT_EQ(result.exitCode, 0u) << result.output;
        std::vector<std::string> points;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                points.push_back(std::to_string(11 + 2 * x) + "," + std::to_string(11 + 2 * y));
        points.insert(points.begin(), testing_support::hostPath(png));
        const auto pixels = testing_support::runPython(kPixels, points);
        ASSERT_EQ(pixels.exitCode, 0) << pixels.output;
        EXPECT_EQ(pixels.output, "40 20\n" + made.output);
    }
    testing_support::writeFileBytes(document, R"({"hostdoc": 1, "name": "Lost",
  "images": {"Gone": {"file": "nowhere.png"}},
  "pages": [{"uid": 1, "bounds": [0, 0, 40, 20], "items": [{"uid": 2, "image": "Gone", "box": [0, 0, 4, 4]}]}]})");
    const auto lost = run(L"--log");
    EXPECT_EQ(lost.exitCode, 1u);
    EXPECT_NE(lost.output.find("image Gone cannot be read from its file"), std::string::npos) << lost.output;
}

// A pattern paint of one cell image, moved by its matrix, repeats the cell
// every step over the rectangle it fills.
TEST_F(Replay, PatternRepeatsItsCellOverTheFill) {
    testing_support::writeFileBytes(document, R"({
  "hostdoc": 1,
  "name": "Pattern page",
  "images": {"Cell": {"rgb": [2, 1], "pixels": "ff00000000ff"}},
  "paints": {"Stripes": {"pattern": {"step": [2, 2], "matrix": [1, 0, 0, 1, 1, 0], "image": "Cell"}}},
  "pages": [{"uid": 1, "bounds": [0, 0, 20, 10], "items": [
    {"uid": 2, "rect": [4, 4, 10, 8], "fill": "Stripes"}
  ]}]
})");
    const auto png = folder / L"page.png";
    const auto result = run(L"--png \"" + png.wstring() + L"\"");
    ASSERT_EQ(result.exitCode, 0u) << result.output;
    const auto pixels = testing_support::runPython(
        kPixels, {testing_support::hostPath(png), "4,4", "5,4", "6,4", "4,5", "3,4", "9,6"});
    ASSERT_EQ(pixels.exitCode, 0) << pixels.output;
    // Cell pixel 0 (red) lands on odd columns, pixel 1 (blue) on even ones; odd rows stay empty.
    EXPECT_EQ(pixels.output, "20 10\n0 0 255 255\n255 0 0 255\n0 0 255 255\n0 0 0 0\n0 0 0 0\n255 0 0 255\n");
    // The painter sets the pattern with its own matrix.
    const auto log = run(L"--log");
    EXPECT_NE(log.output.find(" [1 0 0 1 1 0] 0\nFill\n"), std::string::npos) << log.output;
}

// The checker's output split by movie, in the order the movies were given:
// each movie's lines up to its closing "OK <path>" or "FAIL <path>: <reason>".
std::vector<std::string> checkedByMovie(const std::string& checked) {
    std::vector<std::string> movies(1);
    std::istringstream lines(checked);
    for (std::string line; std::getline(lines, line);) {
        movies.back() += line + "\n";
        if (line.rfind("OK ", 0) == 0 || line.rfind("FAIL ", 0) == 0) movies.emplace_back();
    }
    movies.pop_back();
    return movies;
}

// The page through the real library: a movie of one frame showing one clip that holds the page,
// its red box at 20 twips a point; compressed only when asked. Both movies are written first
// and judged by one run of the checker and one of `file`.
TEST_F(Replay, SwfWritesThePageThroughTheRealLibrary) {
    const std::wstring vantry = L" --vantry \"" + testing_support::programBeside(L"Vantry.dll").wstring() + L"\"";
    const bool compressions[] = {true, false};
    std::vector<testing_support::SwfCheckedMovie> movies;
    std::string files;
    for (bool compress : compressions) {
        SCOPED_TRACE(compress);
        const auto movie = folder / (compress ? L"compressed.swf" : L"plain.swf");
        const auto result =
            run(L"--swf \"" + movie.wstring() + L"\"" + vantry + (compress ? L" --compress" : L""));
        ASSERT_EQ(result.exitCode, 0u) << result.output;
        movies.push_back({movie, compress ? "CWS" : "FWS", 9});
        files += " " + testing_support::hostPath(movie);
    }
    const auto checked = testing_support::checkSwfMovies(movies, "--summary");
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    const std::vector<std::string> checkedMovies = checkedByMovie(checked.output);
    ASSERT_EQ(checkedMovies.size(), movies.size()) << checked.output;
    // `file` prints a line a file, in the order they are named.
    const auto types = testing_support::runHostTool("file -b" + files);
    std::istringstream typeLines(types.output);
    for (size_t at = 0; at < movies.size(); ++at) {
        const bool compress = compressions[at];
        SCOPED_TRACE(compress);
        for (const char* expected : {" frames=1\n", " 39 DefineSprite ", "place depth 1 char ",
                                     "M 200 400 L 1200 400 L 1200 1000 L 200 1000"})
            EXPECT_NE(checkedMovies[at].find(expected), std::string::npos) << expected << "\n" << checkedMovies[at];
        std::string type;
        std::getline(typeLines, type);
        EXPECT_NE(type.find(compress ? "(compressed), version 9" : "version 9"), std::string::npos)
            << types.output;
    }
}

// The movie of a page played in the SWF player shows, region by region, the colours the raster
// port draws for the same page.
TEST_F(Replay, PlayedMovieMatchesTheRasterPageRegionByRegion) {
    testing_support::writeFileBytes(document, R"({
  "hostdoc": 1,
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Teal": {"rgb": [0, 0.5, 0.5]}},
  "pages": [{"uid": 1, "bounds": [0, 0, 200, 100], "items": [
    {"uid": 2, "rect": [10, 20, 60, 50], "fill": "Red"},
    {"uid": 3, "rect": [100, 10, 190, 90], "fill": "Teal"}
  ]}]
})");
    const auto movie = folder / L"page.swf", png = folder / L"page.png";
    const std::wstring vantry = testing_support::programBeside(L"Vantry.dll").wstring();
    ASSERT_EQ(run(L"--swf \"" + movie.wstring() + L"\" --vantry \"" + vantry + L"\"").exitCode, 0u);
    ASSERT_EQ(run(L"--png \"" + png.wstring() + L"\"").exitCode, 0u);
    const std::string script = testing_support::projectSourceDir() + "/tools/kivhost-replay/player-regions.mjs";
    const auto played = testing_support::runHostTool(
        "node " + testing_support::shellQuoted(script) + " " + testing_support::hostPath(movie) + " " +
        testing_support::hostPath(png) + " 200 100 15,25,40,20 110,20,70,60 30,30,4,4 120,70,8,8");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    std::istringstream lines(played.output);
    int regions = 0;
    for (std::string line; std::getline(lines, line); ++regions) {
        std::istringstream values(line);
        int player[3] = {}, page[3] = {};
        values >> player[0] >> player[1] >> player[2] >> page[0] >> page[1] >> page[2];
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(player[channel], page[channel], 3) << line;
    }
    EXPECT_EQ(regions, 4) << played.output;
}

TEST_F(Replay, RefusesBadUseAndMissingPages) {
    EXPECT_EQ(run(L"").exitCode, 2u);
    EXPECT_EQ(run(L"--log --page 3").exitCode, 2u);
    EXPECT_EQ(run(L"--log --png x.png").exitCode, 2u);
    EXPECT_EQ(run(L"--swf x.swf").exitCode, 2u);
    EXPECT_EQ(run(L"--log --compress").exitCode, 2u);
    EXPECT_EQ(run(L"--log --vantry Vantry.dll").exitCode, 2u);
}

}  // namespace

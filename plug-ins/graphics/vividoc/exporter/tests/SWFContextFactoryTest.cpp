// The SWF context factory over built documents: the movie's settings, a frame
// and a clip per page, the page matrices, and the movie written into streams
// that fail part-way.
#include "SWFExportFixture.h"
#include "lintel/IViewPortAttributes.h"
#include "support/FileBytes.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "vividoc_capture/CaptureViewIDs.h"
#include "vividoc_interactivity/FrameClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using namespace vividoc_testing;

// Checks the SWF export from its settings tables up to the finished movie. Two tests call the
// mapping functions directly; the page tests build a document, make a factory through the fixture
// and push pages through it. The outcome is judged from the factory's frame size and matrices,
// from the written bytes as outside tools read them, and from the error returned when the stream
// is short or absent. The last test exports nothing and looks only at the view a factory prepares.
TEST(SWFSettingsTables, CurveQualityGivesTheMoviesToleranceAndUnlistedQualitiesTheMedium) {
    // A higher quality gives a smaller tolerance. The second row holds values below, between and
    // above the listed ones: 0, 2, 11 and -1 all get 15.0, the tolerance of quality 5.
    const std::pair<std::int32_t, double> cases[] = {{1, 50.0}, {3, 25.0}, {5, 15.0},  {7, 5.0},  {10, 0.5},
                                                     {0, 15.0}, {2, 15.0}, {11, 15.0}, {-1, 15.0}};
    for (const auto& [quality, tolerance] : cases)
        EXPECT_EQ(CurveToleranceFor(quality), tolerance) << quality;
}

TEST(SWFSettingsTables, RasterCompressionMapsToTheMoviesValuesAndLeavesOthersAlone) {
    // The numbering is shifted, 0 to 1, 1 to 2 and 2 to 0, so a preference value passed straight
    // through would select a different compression.
    EXPECT_EQ(MovieRasterCompression(0), 1);
    EXPECT_EQ(MovieRasterCompression(1), 2);
    EXPECT_EQ(MovieRasterCompression(2), 0);
    for (const std::int32_t other : {3, -1, 100}) EXPECT_FALSE(MovieRasterCompression(other)) << other;
}

// Page 2 is half as wide as the others, which gives the frame a page it does not fill; only page 1
// draws anything.
constexpr const char* kThreePages = R"({"hostdoc": 1,
  "paints": {"Red": {"rgb": [1, 0, 0]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 600, 400], "items": [{"uid": 100, "rect": [10, 10, 50, 50], "fill": "Red"}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 300, 400], "items": []},
    {"uid": 12, "name": "3", "bounds": [0, 0, 600, 400], "items": []}]})";

TEST_F(SWFExportTest, EachPageIsAClipAtDepthOneOnItsOwnFrameBoundToItsClassInFrameZero) {
    const harness::BuiltDocument built = build(kThreePages);
    ASSERT_NE(built.database, nullptr);
    CVirtualXferBytes bytes;
    CStreamWrite writing(&bytes);
    const auto made = factory(&writing);
    const Run run = exportPages(*made, built, {10, 11, 12});
    ASSERT_EQ(run.begun, 0);
    ASSERT_EQ(run.finished, 0);
    std::uint32_t width = 0, height = 0;
    made->GetFrameSize(width, height);
    ASSERT_GT(width, 0u);
    ASSERT_GT(height, 0u);

    const std::filesystem::path movie = folder.path() / L"three.swf";
    testing_support::writeFileBytes(movie,
                                    std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Size()));
    // CWS is the signature of a SWF whose body is zlib-compressed, and 9 is the version its header
    // must carry.
    const testing_support::HostToolResult checked =
        testing_support::checkSwfMovies({{movie, "CWS", 9}}, "--display-list --summary");
    ASSERT_EQ(checked.exitCode, 0) << checked.output;

    // The header as python's zlib reads it: version 9, the frame size, 24 fps, one frame a page.
    const testing_support::HostToolResult header =
        testing_support::runPython(R"(
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
assert data[:3] == b'CWS', data[:3]
body = zlib.decompress(data[8:])
assert struct.unpack('<I', data[4:8])[0] == len(body) + 8
nbits = body[0] >> 3
bits = ''.join(format(b, '08b') for b in body[:(5 + 4 * nbits + 7) // 8])
vals = [int(bits[5 + i * nbits:5 + (i + 1) * nbits], 2) for i in range(4)]
end = (5 + 4 * nbits + 7) // 8
rate, count = struct.unpack('<HH', body[end:end + 4])
print(data[3], vals[1] // 20, vals[3] // 20, rate / 256, count)
)",
                                   {testing_support::hostPath(movie)});
    ASSERT_EQ(header.exitCode, 0) << header.output;
    // The header stores its rectangle in twips, 20 to a pixel, so the script divides by 20 to
    // compare with GetFrameSize. The rate is 8.8 fixed point: 24 fps is stored as 6144, and 6144 /
    // 256 prints as 24.0.
    EXPECT_EQ(header.output, "9 " + std::to_string(width) + " " + std::to_string(height) + " 24.0 3\n");
    const testing_support::HostToolResult kind =
        testing_support::runHostTool("file -b " + testing_support::hostPath(movie));
    EXPECT_NE(kind.output.find("version 9"), std::string::npos) << kind.output;

    // The main timeline: one clip a frame at depth 1, the previous one
    // removed first; every clip's class registered in frame 0 under a name of
    // its own (the manager moved to its next frame before each page but the first).
    const Timeline read = timeline(movie);
    const std::string& symbols = read.symbols;
    // An event gives the operation, the depth and, for a placement, the character id, so "place 1
    // 3" puts character 3 at depth 1. The removal has to come before the next placement because a
    // depth holds one character at a time.
    EXPECT_EQ(read.events, "place 1 1, show, remove 1, place 1 3, show, remove 1, place 1 5, show");
    std::istringstream named(symbols);
    std::map<int, std::string> classes;
    // Reads id and name in turn and stops when no further number can be read; this relies on class
    // names without spaces.
    for (int id = 0; named >> id;) named >> classes[id];
    // Frame n's clip is bound to frame n's class: the manager moved on n - 1 times.
    EXPECT_EQ((std::vector<std::string>{classes[1], classes[3], classes[5]}),
              (std::vector<std::string>{FrameClassName(1), FrameClassName(2), FrameClassName(3)}))
        << symbols;
}

TEST_F(SWFExportTest, APageNarrowerThanTheFrameIsOffsetWithinTheFrameAndAFullWidthPageSitsAtZero) {
    const harness::BuiltDocument built = build(kThreePages);
    ASSERT_NE(built.database, nullptr);
    CVirtualXferBytes bytes;
    CStreamWrite writing(&bytes);
    const auto made = factory(&writing);
    const Run run = exportPages(*made, built, {10, 11});
    ASSERT_EQ(run.matrices.size(), 2u);
    std::uint32_t width = 0, height = 0;
    made->GetFrameSize(width, height);
    const double scale = run.matrices[0].a;
    EXPECT_GT(scale, 0);
    // The movie's page is flipped vertically: with d the negated scale and ty about the frame's
    // height, page y = 0 lands at the height and y = 400 lands near 0. The tolerance of one pixel
    // below is there because GetFrameSize gives whole pixels.
    EXPECT_EQ(run.matrices[0].d, -scale);
    EXPECT_EQ(run.matrices[0].tx, 0);
    EXPECT_NEAR(run.matrices[0].ty, height, 1.0);
    // The narrow page starts where its bounds lie within the union, never past the frame's right edge.
    const double pageWidth = std::ceil(300 * scale);
    // At a scale of 1 the frame would be 600 wide and the narrow page 300, so an offset from 0 to
    // 300 would pass. The 1e-6 absorbs floating-point error.
    EXPECT_GE(run.matrices[1].tx, 0);
    EXPECT_LE(run.matrices[1].tx + pageWidth, width + 1e-6);
}

TEST_F(SWFExportTest, AStreamFailingAfterAnyNumberOfBytesFailsTheExportWithTheExportError) {
    const harness::BuiltDocument built = build(kThreePages);
    ASSERT_NE(built.database, nullptr);
    std::uint32_t size = 0;
    {
        CVirtualXferBytes bytes;
        CStreamWrite writing(&bytes);
        // A complete run measures the movie first, and the cut-off points below are derived from
        // that size. This needs the same document to give the same number of bytes each time.
        ASSERT_EQ(exportPages(*factory(&writing), built, {10, 11, 12}).finished, 0);
        size = bytes.Size();
    }
    // Keeps the room values below short of the whole movie: from 17 bytes up, even 9 cuts the
    // movie off.
    ASSERT_GT(size, 16u);
    // The cuts fall before the first byte, inside and around the eight uncompressed header bytes,
    // in the middle, and one byte before the end.
    for (const std::uint32_t room : {0u, 1u, 7u, 8u, 9u, size / 2, size - 1}) {
        CVirtualXferBytes bytes;
        ShortStream writing(&bytes, room);
        EXPECT_EQ(exportPages(*factory(&writing), built, {10, 11, 12}).finished, kVividocExportError) << room;
    }
    CVirtualXferBytes bytes;
    // Room for exactly the measured size must succeed, which shows that the failures above come
    // from the missing bytes and not from the use of ShortStream.
    ShortStream writing(&bytes, size);
    EXPECT_EQ(exportPages(*factory(&writing), built, {10, 11, 12}).finished, 0);
}

TEST_F(SWFExportTest, WithoutAnOutputStreamTheExportFailsInsteadOfReportingAMovie) {
    const harness::BuiltDocument built = build(kThreePages);
    ASSERT_NE(built.database, nullptr);
    // The error must come from FinishExport: exportPages expects 0 from ExportPage and EndContext,
    // and finished would stay at -1 if BeginExport had refused.
    EXPECT_EQ(exportPages(*factory(nullptr), built, {10}).finished, kVividocExportError);
}

TEST_F(SWFExportTest, TheViewIsMarkedInteractiveOnlyWhenButtonsOrHyperlinksAreIncluded) {
    const struct {
        bool buttons, hyperlinks, marked;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        preferences->SetIncludeButtons(c.buttons ? kTrue : kFalse);
        preferences->SetIncludeHyperlinks(c.hyperlinks ? kTrue : kFalse);
        // A new factory for each case, because the preferences are read when it is made.
        const auto made = factory(nullptr);
        // The view is new as well, so an attribute set in one case cannot be found in the next.
        const auto view =
            vividoc_testing::create<IViewPortAttributes>(kCaptureViewBoss, kViewPortAttributesIID);
        ASSERT_TRUE(view);
        made->PrepareView(view.get());
        std::int32_t value = 0;
        // GetAttr answers whether the attribute is present, so an unmarked view must lack it, not
        // merely hold 0.
        EXPECT_EQ(view->GetAttr(0x20505, &value), c.marked) << c.buttons << c.hyperlinks;
        if (c.marked) {
            EXPECT_EQ(value, 1);
        }
    }
}

}  // namespace

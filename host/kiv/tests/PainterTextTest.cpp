// The painter's text items: shown filled, stroked or both through one
// font-engine text each, or made a clip for their children; on a raster port
// they paint their glyphs, a composite font's through its components.
#include "FontOutlines.h"
#include "ImageFixture.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/PagePainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kivhost_tests;

// Two pages with the same H: in the sans font, and as component 1 of a composite.
std::string document(unsigned h) {
    // The entry packs the component index above bit 15 and the glyph id below it, so glyph 43 of
    // component 1 is written as 65536 + 43 = 65579. The id has to stay below 65536, or it would
    // change the component.
    const std::string glyph = std::to_string(0x10000 | h);
    // DrawPage takes a page's index, not its uid, so uid 5 is page 4 in the tests below. Pages 0
    // and 1 must draw the same pixels, and so must pages 2 and 4: a change to one belongs in its
    // partner too.
    return R"({"hostdoc": 1,
      "fonts": {"sans": {"file": "Z:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                         "face": "Liberation Sans", "psName": "ABCDEF+LiberationSans"},
                "serif": {"file": "Z:/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
                          "face": "Liberation Serif"},
                "both": {"composite": [{"font": "serif"}, {"font": "sans", "encoding": "unicode", "centreH": true}],
                         "psName": "Both"}},
      "paints": {"red": {"rgb": [1, 0, 0]}, "blue": {"rgb": [0, 0, 1]}},
      "pages": [
        {"uid": 1, "bounds": [0, 0, 100, 100], "items": [
          {"uid": 10, "text": "H", "font": "sans", "size": 80, "at": [10, 80], "fill": "red"}]},
        {"uid": 2, "bounds": [0, 0, 100, 100], "items": [
          {"uid": 20, "text": "H", "font": "both", "size": 80, "at": [10, 80], "fill": "red",
           "glyphs": [[)" +
           glyph + R"(, 0, 0, [0]]]}]},
        {"uid": 3, "bounds": [0, 0, 100, 100], "items": [
          {"uid": 30, "text": "H", "font": "sans", "size": 80, "at": [10, 80], "render": "clip", "items": [
            {"uid": 31, "rect": [0, 0, 100, 100], "fill": "blue"}]}]},
        {"uid": 4, "bounds": [0, 0, 100, 100], "items": [
          {"uid": 40, "text": "Hi", "font": "sans", "size": 12, "at": [1, 20], "fill": "red",
           "stroke": {"paint": "blue", "width": 2}, "render": "both", "letterSpacing": 3},
          {"uid": 41, "text": "", "font": "sans", "fill": "red"},
          {"uid": 42, "text": "ab", "font": "serif", "size": 9, "stroke": {"paint": "blue"}, "vertical": true,
           "byteOrder": "big"}]},
        {"uid": 5, "bounds": [0, 0, 100, 100], "items": [
          {"uid": 50, "text": "H", "font": "sans", "size": 80, "at": [10, 80], "render": "clip",
           "protocol": {"showNoList": true}, "items": [{"uid": 51, "rect": [0, 0, 100, 100], "fill": "blue"}]},
          {"uid": 52, "text": "H", "font": "sans", "size": 80, "at": [10, 80], "fill": "blue",
           "protocol": {"showNoList": true}}]}]})";
}

// A page goes either through drawn() into an image, which stem() and counter() then sample, or
// into a recording port, whose text lists the calls made. The sampling repeats the size 80 and
// origin [10, 80] of the H items, so it holds only for those pages.
class PainterText : public HostImages {
protected:
    // The glyph is read before the document because its id is written into the JSON. A failed
    // ASSERT here makes GoogleTest skip the test body, so no test draws a half-read document.
    void SetUp() override {
        HostImages::SetUp();
        glyph_ = kivhost_testing::fontToolsGlyph('H');
        ASSERT_TRUE(glyph_.read) << glyph_.failure;
        hostdoc::DocumentError error;
        ASSERT_TRUE(hostdoc::readDocument(document(glyph_.glyphId), "text.json", document_, error))
            << error.text();
    }
    // The page drawn into a fresh 100 x 100 image, page points at its pixels.
    KIVContainer drawn(int page) {
        KIVContainer target = image(baseSpace(kROVFamilyRGB, true), 100, 100, 32, 0, Bytes(size_t(40000), 0));
        KIVErr error = nullptr;
        KIVContainer port = keep(hostProc<ROVRasterPortNewImagePortV3Proc>(
            "ROVNewRasterPortInterface", "ROVRasterPortNewImagePortV3Proc")(target, &error));
        EXPECT_EQ(error, nullptr);
        hostProc<ROVRasterPortEraseProc>("ROVRasterPortInterface", "ROVRasterPortEraseProc")(port);
        hostdoc::PainterOptions options;
        // Moving by (5, 7) cancels the image's own offset: the text origin (10, 80) goes to device
        // (15, 87), which is pixel (10, 80) again.
        options.initial = {1, 0, 0, 1, 5, 7};  // the image starts at device (5, 7)
        KIVErr failed = hostdoc::DrawPage(acquire(), port, document_, page, options);
        EXPECT_EQ(failed ? takeErrorText(failed) : "", "");
        return target;
    }
    // Takes a point in font units from the glyph's origin and gives the A, R, G, B bytes of the
    // pixel holding it. Units are scaled by 80 / unitsPerEm and y is turned over because image
    // rows count downwards: with 2048 units to the em, 1024 units up is 40 pixels, so row 40.
    // Callers pick points that land inside the image.
    std::vector<int> at(KIVContainer target, double xUnits, double yUnits) const {
        const int x = int(std::floor(10 + xUnits * 80 / glyph_.unitsPerEm));
        const int y = int(std::floor(80 - yUnits * 80 / glyph_.unitsPerEm));
        const std::uint8_t* p = imagePixels(target) + size_t(y) * 400 + 4 * size_t(x);
        return {p[0], p[1], p[2], p[3]};
    }
    // Ninety units in from the left edge, at half height, lies inside the left upright; at 2048
    // units to the em that is 3.5 pixels in, clear of the edge pixels.
    std::vector<int> stem(KIVContainer target) const {
        return at(target, glyph_.bounds[0] + 90, glyph_.bounds[3] / 2);
    }
    // Midway between the uprights and at 85% of the height is the gap above the H's bar. It must
    // stay empty, which tells real outlines from a filled bounding box.
    std::vector<int> counter(KIVContainer target) const {
        return at(target, (glyph_.bounds[0] + glyph_.bounds[2]) / 2, glyph_.bounds[3] * 0.85);
    }

    kivhost_testing::FontToolsGlyph glyph_;
    hostdoc::Document document_;
};

const std::vector<int> kNothing{0, 0, 0, 0};

TEST_F(PainterText, FilledTextPaintsItsGlyphsAndACompositeShowsItsComponents) {
    KIVContainer plain = drawn(0);
    EXPECT_EQ(stem(plain), (std::vector<int>{255, 255, 0, 0}));
    EXPECT_EQ(counter(plain), kNothing);
    KIVContainer composite = drawn(1);
    // All 40000 bytes are compared, so the composite must match in position and along the glyph's
    // edges too, not just at the two sampled points.
    EXPECT_EQ(std::memcmp(imagePixels(plain), imagePixels(composite), 40000), 0)
        << "component 1 is the sans font at the identity";
}

TEST_F(PainterText, ClippingTextLetsItsChildrenPaintOnlyInsideTheGlyphs) {
    KIVContainer clipped = drawn(2);
    EXPECT_EQ(stem(clipped), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(counter(clipped), kNothing);
    // Pixel (0, 0) lies within the child's rectangle but outside the H, so only the clip can keep
    // it empty.
    const std::uint8_t* corner = imagePixels(clipped);
    EXPECT_EQ(std::vector<int>(corner, corner + 4), kNothing);
    // Without a list: the clip, then the same glyph filled once more in the same blue.
    EXPECT_EQ(std::memcmp(imagePixels(clipped), imagePixels(drawn(4)), 40000), 0);
}

TEST_F(PainterText, WithoutAListTheTextGoesToShowNoListAndTextClipNoList) {
    KIVContainer port = keep(KIVHost_NewRecordingPort());
    hostdoc::PainterOptions options;
    ASSERT_EQ(hostdoc::DrawPage(acquire(), port, document_, 4, options), nullptr);
    std::string text(KIVHost_RecordingPortText(port, nullptr, 0) + 1, '\0');
    KIVHost_RecordingPortText(port, text.data(), text.size());
    EXPECT_NE(text.find("\nTextClipNoList text#1{1 glyphs} 4 null\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nShowNoList text#2{1 glyphs} 1 null\n"), std::string::npos) << text;
}

TEST_F(PainterText, EachTextIsOneShowWithItsPaintAndLineState) {
    KIVContainer port = keep(KIVHost_NewRecordingPort());
    std::vector<std::string> log;
    hostdoc::PainterOptions options;
    options.log = &log;
    ASSERT_EQ(hostdoc::DrawPage(acquire(), port, document_, 3, options), nullptr);
    // A line that is not in the log gives log.size(), which is why both results are checked
    // against it before they index the log.
    const auto position = [&](const std::string& line) {
        return std::find(log.begin(), log.end(), line) - log.begin();
    };
    // Mode 3 is fill 1 plus stroke 2. The empty text between the two takes no list number, so "ab"
    // is textList#2.
    const auto both = position("Show textList#1{font sans 2 glyphs} 3 null");
    const auto stroked = position("Show textList#2{font serif 2 glyphs} 2 null");
    ASSERT_LT(both, std::ptrdiff_t(log.size()));
    ASSERT_LT(stroked, std::ptrdiff_t(log.size()));
    // rfind with start 0 tests for a prefix. The offsets count back from the show over the state
    // lines logged before it, so a state call added or dropped in between moves them.
    EXPECT_EQ(log[size_t(both) - 6].rfind("SetColorServer paint#1{rgb 1 0 0}", 0), 0u)
        << "both: the fill paint";
    EXPECT_EQ(log[size_t(both) - 5], "SetLineWidth 2");
    EXPECT_EQ(log[size_t(stroked) - 6].rfind("SetColorServer paint#2{rgb 0 0 1}", 0), 0u);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.rfind("Show", 0) == 0; }),
              2)
        << "the empty text shows nothing";
    std::string text(KIVHost_RecordingPortText(port, nullptr, 0) + 1, '\0');
    KIVHost_RecordingPortText(port, text.data(), text.size());
    EXPECT_NE(text.find("\nShow textList#1{1 texts, 2 glyphs} 3 null\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nShow textList#2{1 texts, 2 glyphs} 2 null\n"), std::string::npos) << text;
}

// A frame's lines show the story's characters run by run, each as one text
// in its run's font, size and paint: black where the run names none, nothing
// where its font is one the host cannot make (a story's fonts may be names
// only) and nothing for the paragraph marks.
TEST_F(PainterText, AFramesLinesShowTheirStoryRunByRun) {
    hostdoc::Document framed;
    hostdoc::DocumentError error;
    // Each paragraph ends in a mark that counts as a character, so the story is H i mark a b c
    // mark d mark, nine in all. The lines take 3 + 2 + 4 and the runs 4 + 3 + 2; both sums have to
    // reach nine to cover the story.
    ASSERT_TRUE(hostdoc::readDocument(R"({"hostdoc": 1,
      "fonts": {"sans": {"file": "Z:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                         "face": "Liberation Sans"},
                "gone": {"file": "Z:/no/such/font.ttf", "face": "Gone"}},
      "paints": {"red": {"rgb": [1, 0, 0]}},
      "pages": [{"uid": 1, "bounds": [0, 0, 100, 100], "items": [
        {"uid": 10, "frame": [10, 0, 90, 100], "story": 300, "lines": [3, 2, 4]}]}],
      "stories": [{"uid": 300, "paragraphs": ["Hi", "abc", "d"],
        "runs": [{"length": 4, "font": "sans", "size": 20, "fill": "red"}, {"length": 3, "font": "sans"},
                 {"length": 2, "font": "gone"}]}]})",
                                      "frame.json", framed, error))
        << error.text();
    KIVContainer port = keep(KIVHost_NewRecordingPort());
    std::vector<std::string> log;
    hostdoc::PainterOptions options;
    options.log = &log;
    ASSERT_EQ(hostdoc::DrawPage(acquire(), port, framed, 0, options), nullptr);
    std::vector<std::string> shown;
    for (const std::string& line : log)
        if (line.rfind("Show", 0) == 0 || line.rfind("SetColorServer", 0) == 0) shown.push_back(line);
    // Cutting at line and run ends gives "Hi" and "a" from the red run, then "b" and "c" from the
    // run without a paint. Those two share a run but lie on different lines, hence two shows. The
    // "d" is in the font that has no file and leaves no line.
    EXPECT_EQ(shown, (std::vector<std::string>{"SetColorServer paint#1{rgb 1 0 0} null 0",
                                               "Show textList#1{font sans 2 glyphs} 1 null",
                                               "SetColorServer paint#1{rgb 1 0 0} null 0",
                                               "Show textList#2{font sans 1 glyphs} 1 null",
                                               "SetColorServer paint#2{gray 0} null 0",
                                               "Show textList#3{font sans 1 glyphs} 1 null",
                                               "SetColorServer paint#2{gray 0} null 0",
                                               "Show textList#4{font sans 1 glyphs} 1 null"}));
}

TEST_F(PainterText, FontsThePainterCannotMakeStopThePageAndLeaveNothingBehind) {
    // Four ways to fail: a file that does not exist, a face that is not the file's own, a
    // composite with no components, and a composite used as a component. In the last, c is well
    // formed by itself; its use inside f is what is refused.
    const char* fonts[] = {
        R"("f": {"file": "Z:/no/such/font.ttf", "face": "Liberation Sans"})",
        R"("f": {"file": "Z:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", "face": "Tahoma"})",
        R"("f": {"composite": []})",
        R"("s": {"file": "Z:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                 "face": "Liberation Sans"}, "c": {"composite": [{"font": "s", "encoding": "unicode"}]},
           "f": {"composite": [{"font": "s", "encoding": "unicode"}, {"font": "c"}]})",
    };
    for (const char* font : fonts) {
        SCOPED_TRACE(font);
        const std::string text = std::string(R"({"hostdoc": 1, "fonts": {)") + font +
                                 R"(}, "paints": {"red": {"rgb": [1, 0, 0]}}, "pages": [{"uid": 1, "items": [
              {"uid": 2, "text": "H", "font": "f", "fill": "red"}]}]})";
        hostdoc::Document bad;
        hostdoc::DocumentError error;
        // The document must read without error, so that the failure below comes from drawing and
        // not from the reader.
        ASSERT_TRUE(hostdoc::readDocument(text, "bad.json", bad, error)) << error.text();
        KIVContainer port = keep(KIVHost_NewRecordingPort());
        EXPECT_THROW(hostdoc::DrawPage(acquire(), port, bad, 0, hostdoc::PainterOptions{}),
                     std::runtime_error);
    }
}

}  // namespace

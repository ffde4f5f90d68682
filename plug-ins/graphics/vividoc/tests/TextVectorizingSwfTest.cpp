// The vectorizing policy on a port of a real movie, or on a flattening port
// shown into it: a show reaches the movie as one shape and nothing of text or
// fonts, judged by the SWF checker, and the shape covers what fontTools says
// the glyph covers. Through a flattening port the other policies keep their
// own kinds of text: live text its text record and font, pixels a bitmap.
#include "FontOutlines.h"
#include "GlyphTexts.h"
#include "HostWithClientTest.h"
#include "PlugInClientTesting.h"
#include "kiv/kiv_plugin.h"
#include "kiv/kiv_rov.h"
#include "lintel/ITSStream.h"
#include "lintel/IXferBytes.h"
#include "support/FileBytes.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "vividoc/HostClientStream.h"
#include "vividoc/HostObjects.h"
#include "kivclient/rows/VantryRows.h"
#include "vividoc_capture/TextConversionPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using kivclient::ROVSWFNewPortRows;
using kivclient::VantryAnimationRows;
using vividoc_testing::registeredRow;
using vividoc_testing::releaseContainer;
using Bytes = std::vector<std::uint8_t>;

constexpr float kSize = 40;
// Curves are flattened or bounded by their control points on the way into a
// shape; half a point covers either.
constexpr double kCurveTolerance = 0.5;
const std::regex kTextOrFontTag(R"(Define(Text|Font|DynamicText|GlyphFont|CffFont))");
const std::regex kTextTag(R"(\bDefineText\b)");
const std::regex kFontTag(R"(\bDefine(Font|GlyphFont|CffFont)\b)");
const std::regex kBitmap(R"(\bbitmap \d+ \d+ \d+)");

template <typename Procedure>
Procedure vantry(const char* interfaceName, const char* fullName) {
    return reinterpret_cast<Procedure>(vividoc_testing::acquireFromBindingHost(interfaceName, fullName));
}

struct ShapeBounds {
    double width = 0, height = 0;
};

// The exact bounds of a shape's outline as the checker prints it ("outline
// <id>" then M, L and Q steps in twips), quadratic curves at their extrema.
ShapeBounds OutlineBounds(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word >> word;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    double x = 0, y = 0;
    const auto take = [&](double px, double py) {
        x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
    };
    // The extremum of one coordinate of a quadratic curve, where it has one inside the curve.
    const auto extremum = [](double p, double c, double q, double& at) {
        const double d = p - 2 * c + q;
        if (d == 0) return false;
        const double t = (p - c) / d;
        if (t <= 0 || t >= 1) return false;
        at = (1 - t) * (1 - t) * p + 2 * t * (1 - t) * c + t * t * q;
        return true;
    };
    for (std::string step; in >> step;) {
        double cx = 0, cy = 0, px = 0, py = 0;
        if (step == "Q") {
            in >> cx >> cy >> px >> py;
            double at = 0;
            if (extremum(x, cx, px, at)) take(at, y);
            if (extremum(y, cy, py, at)) take(x, at);
        } else {
            in >> px >> py;
        }
        x = px, y = py;
        take(x, y);
    }
    return {(x1 - x0) / 20, (y1 - y0) / 20};
}

class TextVectorizingSwf : public vividoc_testing::HostWithClientTest {
protected:
    void SetUp() override {
        HostWithClientTest::SetUp();
        newMovie();
    }
    void stopClients() override {
        dropMovie();
        HostWithClientTest::stopClients();
    }

    // A movie of one frame of 400 by 300, for the next letter.
    void newMovie() {
        movie = registeredRow<VantryAnimationRows, VantryAnimationRows::NewSWFAnimation>()();
        ASSERT_NE(movie, nullptr);
        registeredRow<VantryAnimationRows, VantryAnimationRows::SetSwfVersion>()(movie, 10);
        registeredRow<VantryAnimationRows, VantryAnimationRows::SetFrameDimensions>()(movie, 400, 300);
        frame = registeredRow<VantryAnimationRows, VantryAnimationRows::NewFrame>()(movie);
        ASSERT_NE(frame, nullptr);
    }
    void dropMovie() {
        if (frame) releaseContainer(frame);
        if (movie) releaseContainer(movie);
        frame = movie = nullptr;
    }

    // Draws the letter at the port's origin through a port with the text
    // policy installed; the port goes before the answer. Through a flattening
    // port, the policy sits on the flattening port, which then shows what
    // reached it into the movie's port, as a flattened page is.
    KIVErr drawLetter(const kivhost_testing::FontToolsGlyph& glyph, const KIVMatrix& placement,
                      bool throughFlattening = false, KIVInt32 policy = kTextPolicyVectorize) {
        KIVContainer container = registeredRow<ROVSWFNewPortRows, ROVSWFNewPortRows::NewPort>()(
            400, 300, 10, frame, nullptr, movie, 1);
        EXPECT_NE(container, nullptr);
        if (container == nullptr) return nullptr;
        KIVContainer flattening = nullptr;
        if (throughFlattening) {
            EXPECT_EQ(vantry<ROVFlatteningPortNewPortProc>("ROVFlatteningPortInterface",
                                                           "ROVFlatteningPortNewPortProc")(&flattening),
                      nullptr);
            if (flattening == nullptr) {
                releaseContainer(container);
                return nullptr;
            }
        }
        KIVErr answered = nullptr;
        {
            CROVPort port(flattening ? flattening : container);
            EXPECT_TRUE(InstallTextConversionPort(port, policy, nullptr, 1));
            KIVContainer font =
                KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
            const CFZTextList list =
                NewFZTextList(vividoc_testing::NewGlyphText(font, kSize, {{glyph.glyphId, 0, 0}}));
            releaseContainer(font);
            // Black ink, as the painter sets it before its text; a port's
            // own first colour may paint nothing.
            const float black[3] = {0, 0, 0};
            const CROVPaint ink = NewROVConstantPaint(
                NewROVBaseColorSpace(kROVFamilyRGB, false, false, false, false, false), black);
            port.proc<kivclient::ROVPortRows::SetColorServer>()(port.get(), ink.get(), nullptr, 0);
            answered =
                port.proc<kivclient::ROVPortRows::Show>()(port.get(), list.get(), 1, &placement);
        }
        if (flattening && answered == nullptr) {
            answered = vantry<ROVFlatteningPortShowPageBProcV2>(
                "ROVFlatteningPortInterface", "ROVFlatteningPortShowPageBProcV2")(flattening, container,
                                                                                  nullptr);
        }
        if (flattening) releaseContainer(flattening);
        releaseContainer(container);
        return answered;
    }

    // The movie as Export2 writes it, uncompressed.
    Bytes exported() {
        CVirtualXferBytes storage;
        {
            CStreamWrite writing(&storage);
            KIVContainer stream = NewKIVClientStream(new HostClientStream(&writing));
            EXPECT_EQ((registeredRow<VantryAnimationRows, VantryAnimationRows::Export2>()(movie, stream, 0)),
                      1);
            releaseContainer(stream);
        }
        const auto* first = static_cast<const std::uint8_t*>(storage.Data());
        return Bytes(first, first + storage.Size());
    }

    // The movie as written, saved under the name and judged by the SWF checker.
    testing_support::HostToolResult checkedMovie(const wchar_t* name) {
        const std::filesystem::path path = folder.path() / name;
        const Bytes movie = exported();
        testing_support::writeFileBytes(path, std::string(movie.begin(), movie.end()));
        return testing_support::checkSwfMovies({{path, "FWS", 10}}, "--summary");
    }

    // The letter shown through the port reaches the movie as one shape, as
    // wide and as high as fontTools' bounds of its glyph at the size.
    void expectOneShapeOfTheGlyph(char letter, bool throughFlattening = false) {
        const kivhost_testing::FontToolsGlyph glyph = kivhost_testing::fontToolsGlyph(letter);
        ASSERT_TRUE(glyph.read) << glyph.failure;
        EXPECT_EQ(drawLetter(glyph, KIVMatrix{1, 0, 0, 1, 100, 150}, throughFlattening), nullptr);
        const testing_support::HostToolResult checked = checkedMovie(L"vectorized.swf");
        ASSERT_EQ(checked.exitCode, 0) << checked.output;
        EXPECT_FALSE(std::regex_search(checked.output, kTextOrFontTag)) << checked.output;

        std::vector<ShapeBounds> shapes;
        std::istringstream lines(checked.output);
        for (std::string line; std::getline(lines, line);) {
            const size_t at = line.find("outline ");
            if (at != std::string::npos) shapes.push_back(OutlineBounds(line.substr(at)));
        }
        ASSERT_EQ(shapes.size(), 1u) << checked.output;
        const double unit = kSize / glyph.unitsPerEm;
        EXPECT_NEAR(shapes[0].width, (glyph.bounds[2] - glyph.bounds[0]) * unit, kCurveTolerance);
        EXPECT_NEAR(shapes[0].height, (glyph.bounds[3] - glyph.bounds[1]) * unit, kCurveTolerance);
    }

    KIVContainer movie = nullptr;
    KIVContainer frame = nullptr;
    testing_support::TempDir folder{L"vectortext"};
};

TEST_F(TextVectorizingSwf, AStraightLetterBecomesOneShapeAndNoTextOrFont) { expectOneShapeOfTheGlyph('H'); }

TEST_F(TextVectorizingSwf, ACurvedLetterBecomesOneShapeAndNoTextOrFont) { expectOneShapeOfTheGlyph('O'); }

// A flattened page's text follows the policy too: converted on the way into
// the flattening port, it reaches the movie as the same one shape.
TEST_F(TextVectorizingSwf, ALetterShownThroughAFlatteningPortBecomesOneShapeAndNoTextOrFont) {
    expectOneShapeOfTheGlyph('O', true);
}

// Live text stays text, with its font; pixels become a bitmap, with nothing
// of text or fonts left.
TEST_F(TextVectorizingSwf, EachPolicyThroughAFlatteningPortGivesTheMovieItsOwnKindOfText) {
    const kivhost_testing::FontToolsGlyph glyph = kivhost_testing::fontToolsGlyph('H');
    ASSERT_TRUE(glyph.read) << glyph.failure;
    const struct {
        KIVInt32 policy;
        bool text;
        bool bitmap;
    } cases[] = {{kTextPolicyLive, true, false}, {kTextPolicyRasterize, false, true}};
    for (const auto& c : cases) {
        if (movie == nullptr) newMovie();
        EXPECT_EQ(drawLetter(glyph, KIVMatrix{1, 0, 0, 1, 100, 150}, true, c.policy), nullptr) << c.policy;
        const testing_support::HostToolResult checked = checkedMovie(L"policy.swf");
        dropMovie();
        ASSERT_EQ(checked.exitCode, 0) << c.policy << checked.output;
        EXPECT_EQ(std::regex_search(checked.output, kTextTag), c.text) << c.policy << checked.output;
        EXPECT_EQ(std::regex_search(checked.output, kFontTag), c.text) << c.policy << checked.output;
        EXPECT_EQ(std::regex_search(checked.output, kBitmap), c.bitmap) << c.policy << checked.output;
        if (!c.text) {
            EXPECT_FALSE(std::regex_search(checked.output, kTextOrFontTag)) << checked.output;
        }
    }
}

}  // namespace

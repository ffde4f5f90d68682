/*
 * Carries glyphs of installed fonts through the writer and back. A Python script reads their
 * outlines, advances and bounds with fontTools; the glyphs are drawn into one movie per font file,
 * and the media checker decodes what was written. The decoded codes, flags, advances and outlines
 * are then compared with the script's numbers, with 2 units of tolerance for lengths. Both sides
 * must be in ascending order of code before they can be paired by index.
 */
#include "MediaCheck.h"
#include "SwfTesting.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

namespace swf {
namespace {

using testing::PathPiece;

// Prints, for each code given, the glyph of a font file scaled to an em of the given size with y
// pointing down, as the movie's glyphs hold it: "glyph <code> <advance in ems> <xmin> <ymin> <xmax>
// <ymax>" (the bounds pen's box) and then its outline, quadratics as the cubics that equal them:
// "M x y", "L x y", "C x1 y1 x2 y2 x3 y3", "Z".
constexpr const char* kGlyphReader = R"(
import sys
from fontTools.ttLib import TTFont
from fontTools.pens.basePen import BasePen
from fontTools.pens.boundsPen import BoundsPen

path, codes, em = sys.argv[1], [int(c) for c in sys.argv[2].split(',')], float(sys.argv[3])
font = TTFont(path)
scale = em / font['head'].unitsPerEm
glyphs = font.getGlyphSet()
cmap = font.getBestCmap()

def point(p):
    return '%.6f %.6f' % (p[0] * scale, -p[1] * scale)

class Printer(BasePen):
    def __init__(self, glyphSet):
        super().__init__(glyphSet)
        self.lines = []
    def _moveTo(self, p):
        self.lines.append('M ' + point(p))
    def _lineTo(self, p):
        self.lines.append('L ' + point(p))
    def _curveToOne(self, p1, p2, p3):
        self.lines.append('C ' + ' '.join(point(p) for p in (p1, p2, p3)))
    def _closePath(self):
        self.lines.append('Z')

for code in codes:
    name = cmap[code]
    bounds = BoundsPen(glyphs)
    glyphs[name].draw(bounds)
    xmin, ymin, xmax, ymax = bounds.bounds
    printer = Printer(glyphs)
    glyphs[name].draw(printer)
    print('glyph %d %.9f %.6f %.6f %.6f %.6f' % (code, glyphs[name].width / font['head'].unitsPerEm,
          xmin * scale, -ymax * scale, xmax * scale, -ymin * scale))
    print('\n'.join(printer.lines))
)";

// One glyph as the script printed it, with y pointing down. The outline stays as lines of text
// until `draw` parses them.
struct RealGlyph {
    uint16_t code = 0;
    float advance = 0;               // ems
    std::array<double, 4> bounds{};  // xmin, ymin, xmax, ymax
    std::vector<std::string> steps;  // "M x y" ...
};

// Each code must be in the font's character map and have an outline: the script looks the name up
// directly and unpacks the bounds, so a missing code or a blank glyph such as a space ends it with
// an error.
std::vector<RealGlyph> readGlyphs(const std::string& fontFile, const std::vector<uint16_t>& codes,
                                  double em) {
    std::string list;
    // Joins the codes with commas, as in "65,103,38" for A, g and &.
    for (uint16_t code : codes) list += (list.empty() ? "" : ",") + std::to_string(code);
    // The list and the size consist of digits and commas, so the path is the argument that needs
    // quoting. The em is cut to a whole number, 20480.0 becoming "20480".
    const auto result = testing_support::runPython(
        kGlyphReader, {testing_support::shellQuoted(fontFile), list, std::to_string(static_cast<int>(em))});
    // ASSERT_EQ cannot be used in a function that returns a value. After a failure the glyphs read
    // so far are returned, and the caller stops on their number.
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::vector<RealGlyph> glyphs;
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        // A heading opens a glyph and the lines after it are its steps. Blank lines and anything
        // printed before the first heading are skipped.
        if (kind == "glyph") {
            RealGlyph glyph;
            in >> glyph.code >> glyph.advance >> glyph.bounds[0] >> glyph.bounds[1] >> glyph.bounds[2] >>
                glyph.bounds[3];
            glyphs.push_back(glyph);
        } else if (!glyphs.empty() && !kind.empty()) {
            glyphs.back().steps.push_back(line);
        }
    }
    return glyphs;
}

// Replays the steps and ends the glyph, so its fields have to be set first.
void draw(SwfGlyph& glyph, const RealGlyph& real) {
    glyph.code = real.code;
    glyph.advance = real.advance;
    glyph.bounds = real.bounds;
    for (const auto& step : real.steps) {
        std::istringstream in(step);
        char kind = 0;
        float p[6] = {};
        in >> kind;
        // Reads six numbers whatever the step. A move has two, and the reads that fail after them
        // leave 0 in the rest, which the calls below don't use.
        for (float& value : p) in >> value;
        if (kind == 'M') glyph.MoveTo(p[0], p[1]);
        if (kind == 'L') glyph.LineTo(p[0], p[1]);
        if (kind == 'C') glyph.CurveTo(p[0], p[1], p[2], p[3], p[4], p[5]);
        if (kind == 'Z') glyph.ClosePath();
    }
    glyph.EndDefinition();
}

// The box of the decoded outline: every line end, and every curve sampled densely.
std::array<double, 4> sampledBounds(const std::vector<PathPiece>& path) {
    constexpr double kHuge = std::numeric_limits<double>::max();
    std::array<double, 4> box{kHuge, kHuge, -kHuge, -kHuge};
    auto add = [&](double x, double y) {
        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    };
    for (const auto& piece : path) {
        // The end point is enough for a piece that isn't a curve, as its start is where the piece
        // before it ended.
        if (piece.kind != PathPiece::Kind::Curve) {
            add(static_cast<double>(piece.to.x), static_cast<double>(piece.to.y));
            continue;
        }
        // The control point is not added, since the curve doesn't reach it: from 0 over 100 back
        // to 0 it peaks at 50. The nearest of the 65 samples is within 1/128 of an extreme, so the
        // box falls short by at most |from - 2 control + to| / 16384, or 1 unit when that sum is
        // 16384.
        for (int i = 0; i <= 64; ++i) {
            const double t = i / 64.0, u = 1 - t;
            add(u * u * piece.from.x + 2 * u * t * piece.control.x + t * t * piece.to.x,
                u * u * piece.from.y + 2 * u * t * piece.control.y + t * t * piece.to.y);
        }
    }
    // A path without pieces returns the inverted start values, which no real bounds match.
    return box;
}

TEST(TextRealGlyphs, GlyphsOfLiberationFontsKeepTheBoundsAndAdvancesFontToolsGives) {
    const std::string folder = "/usr/share/fonts/truetype/liberation/";
    // Out of order on purpose of the check below, and with one code, 0x20AC, that needs two bytes.
    const std::vector<uint16_t> codes = {'A', 'g', '&', '@', 0xE9, 0x20AC, 'O', 's'};
    struct Case {
        std::string file;
        int32_t swfVersion;
        double em;
        uint32_t flags;
        // The font flags in hexadecimal as the checker prints them. Bold and italic add the two
        // lowest bits, which turns 8c into 8f.
        std::string tagFlags;
    };
    const Case cases[] = {
        {"LiberationSans-Regular.ttf", 7, 1024, SwfFont::kWideCodes | SwfFont::kLayout, "8c"},
        {"LiberationSans-BoldItalic.ttf", 7, 1024,
         SwfFont::kBold | SwfFont::kItalic | SwfFont::kWideCodes | SwfFont::kLayout, "8f"},
        {"LiberationSerif-BoldItalic.ttf", 8, 20480,
         SwfFont::kBold | SwfFont::kItalic | SwfFont::kWideCodes | SwfFont::kLayout, "8f"},
        {"LiberationMono-Regular.ttf", 8, 20480, SwfFont::kWideCodes | SwfFont::kLayout, "8c"},
    };
    std::vector<std::unique_ptr<SwfAnimation>> movies;
    // Borrowed from `movies`, which has to outlive the check.
    std::vector<SwfAnimation*> written;
    std::vector<std::vector<RealGlyph>> expected;
    std::vector<uint16_t> fontIds;
    for (const auto& c : cases) {
        expected.push_back(readGlyphs(folder + c.file, codes, c.em));
        ASSERT_EQ(expected.back().size(), codes.size()) << c.file;
        movies.push_back(std::make_unique<SwfAnimation>());
        movies.back()->swfVersion = c.swfVersion;
        SwfFont& font = *movies.back()->NewFont();
        font.BeginDefinition();
        font.SetName(c.file.substr(0, c.file.find('.')));
        font.fontFlags = c.flags;
        for (const auto& real : expected.back()) draw(*font.NewGlyph(real.code), real);
        font.EndDefinition();
        fontIds.push_back(font.characterId);
        written.push_back(movies.back().get());
    }
    const auto check = testing::checkMediaMovies(written);
    ASSERT_EQ(check.exitCode, 0) << check.output.substr(0, 4000);

    // The written tables are expected in ascending order although the glyphs were added in the
    // order of `codes`: 38 64 65 79 103 115 233 8364.
    std::vector<uint16_t> sorted = codes;
    std::sort(sorted.begin(), sorted.end());
    for (size_t m = 0; m < std::size(cases); ++m) {
        const auto& c = cases[m];
        const auto& decoded = check.movies.at(m);
        auto reals = expected[m];
        std::sort(reals.begin(), reals.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
        const auto fontLines = decoded.linesStarting("font");
        ASSERT_EQ(fontLines.size(), 1u) << c.file;
        EXPECT_EQ(testing::wordsOf(fontLines[0], 5).at(0), c.tagFlags) << c.file;
        std::string codeLine = "codes";
        for (uint16_t code : sorted) codeLine += " " + std::to_string(code);
        EXPECT_EQ(decoded.linesStarting("codes"), std::vector<std::string>{codeLine}) << c.file;
        const auto advances = testing::wordsOf(decoded.linesStarting("advances").at(0), 1);
        const auto glyphs = decoded.glyphsOf(fontIds[m]);
        ASSERT_EQ(glyphs.size(), reals.size()) << c.file;
        ASSERT_EQ(advances.size(), reals.size()) << c.file;
        for (size_t g = 0; g < reals.size(); ++g) {
            const auto& real = reals[g];
            // The script gives advances in ems, so 0.5 is expected as 512 at an em of 1024 and as
            // 10240 at 20480.
            EXPECT_NEAR(std::stod(advances[g]), real.advance * c.em, 2) << c.file << " glyph " << real.code;
            // Measured on the decoded outline, not read from a bounds field, so a distorted or
            // shifted glyph shows up here.
            const auto box = sampledBounds(testing::rebuildPath(glyphs[g]->shape));
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_NEAR(box[i], real.bounds[i], 2) << c.file << " glyph " << real.code << " bound " << i;
            }
        }
    }
}

}  // namespace
}  // namespace swf

#include "FontOutlines.h"

#include "support/Python.h"
#include "support/ShellQuote.h"

#include <sstream>

namespace kivhost_testing {

const wchar_t* const kTestFontPath =
    L"Z:\\usr\\share\\fonts\\truetype\\liberation\\LiberationSans-Regular.ttf";
const wchar_t* const kTestFontFace = L"Liberation Sans";

namespace {

constexpr const char* kLinuxFontPath = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// The bounds pen follows curves to their extrema, as the host's own bounds do.
constexpr const char* kProgram = R"(import sys
from fontTools.ttLib import TTFont
from fontTools.pens.boundsPen import BoundsPen
font = TTFont(sys.argv[1])
name = font.getBestCmap()[ord(sys.argv[2])]
glyphs = font.getGlyphSet()
pen = BoundsPen(glyphs)
glyphs[name].draw(pen)
print(font.getGlyphID(name), font['head'].unitsPerEm, *pen.bounds)
)";

}  // namespace

FontToolsGlyph fontToolsGlyph(char character) {
    FontToolsGlyph glyph;
    const auto result =
        testing_support::runPython(kProgram, {testing_support::shellQuoted(kLinuxFontPath),
                                              testing_support::shellQuoted(std::string(1, character))});
    std::istringstream in(result.output);
    in >> glyph.glyphId >> glyph.unitsPerEm >> glyph.bounds[0] >> glyph.bounds[1] >> glyph.bounds[2] >>
        glyph.bounds[3];
    glyph.read = result.exitCode == 0 && !in.fail();
    if (!glyph.read) glyph.failure = result.output;
    return glyph;
}

}  // namespace kivhost_testing

#include "FontOutlines.h"

#include "support/Python.h"
#include "support/ShellQuote.h"

#include <map>
#include <mutex>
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

FontToolsGlyph readGlyph(char character) {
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

}  // namespace

// Each reading starts Python and loads the font, and tests ask for the same few
// letters again and again; the font file does not change while a program runs.
FontToolsGlyph fontToolsGlyph(char character) {
    static std::mutex lock;
    static std::map<char, FontToolsGlyph> read;
    const std::lock_guard<std::mutex> held(lock);
    const auto known = read.find(character);
    if (known != read.end()) return known->second;
    const FontToolsGlyph glyph = readGlyph(character);
    if (glyph.read) read.emplace(character, glyph);
    return glyph;
}

}  // namespace kivhost_testing

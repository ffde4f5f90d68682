// What a run learns of its font: the ascent and descent GDI lays the font out
// with, judged against the font's own OS/2 table as fontTools reads it, and
// characters recovered from glyph ids fontTools gives for the font's cmap.
#include "FontClientTest.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "vividoc_textruns/GDIFontMetrics.h"
#include "vividoc_textruns/GlyphTranslation.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vividoc;

constexpr const char* kLinuxFontPath = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// The OS/2 table's Windows ascent and descent and the units per em, then the
// glyph id of each code point given after the font.
constexpr const char* kFontFacts = R"(import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
os2 = font['OS/2']
cmap = font.getBestCmap()
print(os2.usWinAscent, os2.usWinDescent, font['head'].unitsPerEm,
      *[font.getGlyphID(cmap[int(code)]) for code in sys.argv[2:]])
)";

struct FontFacts {
    bool read = false;
    std::string output;
    double winAscent = 0, winDescent = 0, unitsPerEm = 0;
    std::vector<std::int32_t> glyphs;
};

FontFacts ReadFontFacts(const std::vector<char32_t>& codes) {
    std::vector<std::string> words{testing_support::shellQuoted(kLinuxFontPath)};
    for (const char32_t code : codes) words.push_back(std::to_string(unsigned(code)));
    const auto result = testing_support::runPython(kFontFacts, words);
    FontFacts facts;
    facts.output = result.output;
    std::istringstream in(result.output);
    in >> facts.winAscent >> facts.winDescent >> facts.unitsPerEm;
    for (std::int32_t glyph; facts.glyphs.size() < codes.size() && in >> glyph;)
        facts.glyphs.push_back(glyph);
    facts.read = result.exitCode == 0 && facts.glyphs.size() == codes.size();
    return facts;
}

TEST(TextRunFonts, GDIAscentAndDescentAreTheFontsWindowsMetricsAtTheSize) {
    const FontFacts facts = ReadFontFacts({});
    ASSERT_TRUE(facts.read) << facts.output;
    // Added for this process only, so the face name resolves to this very file.
    ASSERT_GT(AddFontResourceExW(kivhost_testing::kTestFontPath, FR_PRIVATE, nullptr), 0);
    LOGFONTW font{};
    wcscpy(font.lfFaceName, kivhost_testing::kTestFontFace);
    font.lfCharSet = DEFAULT_CHARSET;
    for (const double size : {9.0, 12.0, 40.0, 100.5}) {
        SCOPED_TRACE(size);
        double ascent = 0, descent = 0;
        ASSERT_TRUE(GetGDIFontAscentDescent(font, size, ascent, descent));
        EXPECT_NEAR(ascent, facts.winAscent * size / facts.unitsPerEm, 1);
        EXPECT_NEAR(descent, facts.winDescent * size / facts.unitsPerEm, 1);
    }
    RemoveFontResourceExW(kivhost_testing::kTestFontPath, FR_PRIVATE, nullptr);
}

using GlyphTranslation = vividoc_testing::FontClientTest;

TEST_F(GlyphTranslation, PrintableGlyphsTranslateAndOthersRefuseTheRange) {
    // "A", space, "~", "é" and the "fi" ligature.
    const FontFacts facts = ReadFontFacts({U'A', U' ', U'~', 0xE9, 0xFB01});
    ASSERT_TRUE(facts.read) << facts.output;
    std::vector<GlyphRecord> glyphs;
    for (const std::int32_t id : facts.glyphs) glyphs.push_back({id, 0, 0});
    struct Case {
        const char* what;
        size_t first, end;
        bool translated;
        std::wstring text;
    };
    const Case cases[] = {
        {"letter, space and tilde", 0, 3, true, L"A ~"},
        {"a letter outside ASCII", 2, 4, false, L""},
        {"a ligature", 4, 5, false, L""},
        {"an empty range", 1, 1, false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring text = L">";
        EXPECT_EQ(TranslateGlyphsToPrintableASCII(c.first, c.end, font, glyphs.data(), text), c.translated);
        EXPECT_EQ(text, L">" + c.text);
    }
}

}  // namespace

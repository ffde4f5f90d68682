// Font dictionaries, font instances, the Unicode encoding and translators over
// real TrueType files, judged by what fontTools reads from the same files; and
// composite fonts made of them, which answer through their components.
#include "FontOutlines.h"
#include "KIVFixture.h"
#include "TestTexts.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_fz.h"
#include "kiv/kiv_rov.h"
#include "support/Python.h"
#include "support/ShellQuote.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using FontDict = kivhost_testing::KIVFixture;

// The cast is unchecked: the procedure type given as template argument must fit the full name in
// the string, or the call goes through the wrong signature.
template <typename Procedure>
Procedure hostProc(const char* interfaceName, const char* fullName) {
    return reinterpret_cast<Procedure>(KIVHost_GetAcquireProc()(interfaceName, "", fullName));
}

// Most rows under test belong to the font dictionary, so this fixes the interface name.
template <typename Procedure>
Procedure fontRow(const char* fullName) {
    return hostProc<Procedure>("FZFontDictInterface", fullName);
}

void release(KIVContainer container) {
    hostProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc")(container);
}

// The error's text, released; empty for none.
std::string taken(KIVErr error) {
    // Consumes the error, so each one may be passed here only once. Tests compare the result with
    // "" for success.
    if (error == nullptr) return "";
    char text[256] = {};
    KIVHost_ErrorText(error, text, sizeof text);
    KIVHost_ErrorRelease(error);
    // An error without a text still gives a non-empty string, so it cannot pass for success.
    return text[0] ? text : "error";
}

std::string atomText(KIVAtom atom) {
    // The text is copied into the string before the atom is deleted. The atom must not be used
    // after this call.
    const std::string text = hostProc<KIVGetCStringProc>("KIVStringInterface", "KIVGetCStringProc")(atom);
    hostProc<KIVDeleteStringAtomProc>("KIVStringInterface", "KIVDeleteStringAtomProc")(atom);
    return text;
}

// One folder under two names: the host opens the fonts by the drive path, the Python program by
// the Linux path. Both must change together, or the expected facts come from other files than the
// fonts under test.
const wchar_t* const kFontFolder = L"Z:\\usr\\share\\fonts\\truetype\\liberation\\";
constexpr const char* kLinuxFontFolder = "/usr/share/fonts/truetype/liberation/";

KIVContainer loadLiberation(const char* file, const wchar_t* face) {
    std::wstring path = kFontFolder;
    // Widening one char at a time is enough for the plain ASCII file names used here.
    for (const char* c = file; *c; ++c) path += wchar_t(*c);
    return KIVHost_LoadFont(path.c_str(), face);
}

// What fontTools reads of a font file: name, em, metrics, style bits, and for
// each character its glyph id and advance.
struct FontFacts {
    std::string name;
    // The style starts at -1, which no pair of style bits can give, so facts that were never read
    // do not look like a regular font.
    int unitsPerEm = 0, hheaAscent = 0, hheaDescent = 0, typoAscent = 0, typoDescent = 0, winAscent = 0,
        winDescent = 0, style = -1;
    std::map<char, std::pair<unsigned, int>> glyphs;  // character -> (glyph id, advance)
};

// Runs fontTools in a Python process and reads its output back. The first line holds nine values
// in the order of the extraction below; a line for each character follows, with its glyph id and
// advance.
FontFacts fontFacts(const char* file, const std::string& characters) {
    // Name record 6 is the PostScript name. The style packs two bits of fsSelection, bit 0 for
    // italic and bit 5 for bold, into 1 and 2, the form the host answers in; a bold italic font
    // gives 3.
    static const char* program = R"(import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
os2, hhea = font['OS/2'], font['hhea']
print(font['name'].getDebugName(6), font['head'].unitsPerEm, hhea.ascent, hhea.descent,
      os2.sTypoAscender, os2.sTypoDescender, os2.usWinAscent, os2.usWinDescent,
      (1 if os2.fsSelection & 1 else 0) | (2 if os2.fsSelection & 32 else 0))
cmap = font.getBestCmap()
for c in sys.argv[2]:
    name = cmap[ord(c)]
    print(c, font.getGlyphID(name), font['hmtx'][name][0])
)";
    const auto result = testing_support::runPython(
        program, {testing_support::shellQuoted(std::string(kLinuxFontFolder) + file),
                  testing_support::shellQuoted(characters)});
    // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_EQ(result.exitCode, 0) << result.output;
    FontFacts facts;
    std::istringstream in(result.output);
    in >> facts.name >> facts.unitsPerEm >> facts.hheaAscent >> facts.hheaDescent >> facts.typoAscent >>
        facts.typoDescent >> facts.winAscent >> facts.winDescent >> facts.style;
    char c = 0;
    unsigned id = 0;
    int advance = 0;
    while (in >> c >> id >> advance) facts.glyphs[c] = {id, advance};
    return facts;
}

TEST_F(FontDict, NameEmMetricsAndStyleAreTheFilesOwn) {
    // The four files cover every pair of the two style bits: 0 regular, 2 bold, 1 italic and 3
    // both. The first two share a face name, so choosing by face alone would give one of them the
    // wrong name or style.
    struct Case {
        const char* file;
        const wchar_t* face;
    };
    const Case cases[] = {{"LiberationSans-Regular.ttf", L"Liberation Sans"},
                          {"LiberationSans-Bold.ttf", L"Liberation Sans"},
                          {"LiberationSerif-Italic.ttf", L"Liberation Serif"},
                          {"LiberationMono-BoldItalic.ttf", L"Liberation Mono"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // This test uses only the facts of the whole font; the one character is there to fill the
        // argument.
        const FontFacts facts = fontFacts(c.file, "H");
        KIVContainer font = loadLiberation(c.file, c.face);
        ASSERT_NE(font, nullptr);
        KIVAtom name = nullptr;
        ASSERT_EQ(taken(fontRow<FZFontDictGetFontNameProc>("FZFontDictGetFontNameProc")(font, &name)), "");
        EXPECT_EQ(atomText(name), facts.name);
        // The style starts at a value no font answers, as do the leading and the component count
        // below, so a row that writes nothing fails the test.
        KIVInt32 technology = 0, units = 0, style = -1;
        fontRow<FZFontDictGetFontTechnologyProc>("FZFontDictGetFontTechnologyProc")(font, &technology);
        fontRow<FZFontDictGetUnitsPerEmProc>("FZFontDictGetUnitsPerEmProc")(font, &units);
        fontRow<FZFontDictGetStyleProc>("FZFontDictGetStyleProc")(font, &style);
        EXPECT_EQ(technology, kFZTechnologyTrueType);
        EXPECT_EQ(units, facts.unitsPerEm);
        EXPECT_EQ(style, facts.style) << "bit 0 italic, bit 1 bold";

        // GDI takes its ascent and descent from one of the font's metric sets.
        float ascent = 0, descent = 0, leading = -1;
        ASSERT_EQ(taken(fontRow<FZFontDictGetHorizontalMetricsProc>("FZFontDictGetHorizontalMetricsProc")(
                      font, &ascent, &descent, &leading)),
                  "");
        // The host answers in ems and the file in font units, so the file's values are divided by
        // the em. The tolerance is one and a half font units.
        const double em = facts.unitsPerEm, tolerance = 1.5 / em;
        // The typo and hhea descents are negative below the baseline, so they are added to the
        // host's positive distance and must cancel it: -400 of 2000 units against 0.2 gives 0. The
        // win descent is stored as a positive distance and is subtracted instead.
        const bool typo = std::abs(ascent - facts.typoAscent / em) < tolerance &&
                          std::abs(descent + facts.typoDescent / em) < tolerance;
        const bool hhea = std::abs(ascent - facts.hheaAscent / em) < tolerance &&
                          std::abs(descent + facts.hheaDescent / em) < tolerance;
        const bool win = std::abs(ascent - facts.winAscent / em) < tolerance &&
                         std::abs(descent - facts.winDescent / em) < tolerance;
        // Ascent and descent must come from the same set; an ascent of one and a descent of
        // another would fail.
        EXPECT_TRUE(typo || hhea || win) << ascent << " " << descent;
        EXPECT_GT(descent, 0) << "below the baseline, as a distance";
        EXPECT_GE(leading, 0);

        float box[4] = {};
        fontRow<FZFontDictGetIdeoEmBBoxProc>("FZFontDictGetIdeoEmBBoxProc")(font, box);
        // Only the extents are checked, since the box's position depends on the font's descent.
        EXPECT_FLOAT_EQ(box[2] - box[0], 1);
        EXPECT_FLOAT_EQ(box[3] - box[1], 1);
        KIVInt32 components = -1;
        fontRow<FZFontDictGetNumATCComponentsProc>("FZFontDictGetNumATCComponentsProc")(font, &components);
        EXPECT_EQ(components, 0);
        // Starts at 99, so the 0 must have been written by the row.
        KIVUInt32 size = 99;
        fontRow<FZFontDictGetATCCFMAProc>("FZFontDictGetATCCFMAProc")(font, nullptr, &size);
        EXPECT_EQ(size, 0u) << "no mapping table but a composite's";
        release(font);
    }
}

TEST_F(FontDict, DocumentNameReplacesThePostScriptName) {
    KIVContainer font = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
    ASSERT_NE(font, nullptr);
    // The setters answer 1 when done and 0 when refused. The two refused calls that follow must
    // leave the name set here in place, as the last check shows.
    EXPECT_EQ(KIVHost_SetFontName(font, "ABCDEF+LiberationSans"), 1);
    EXPECT_EQ(KIVHost_SetFontName(font, nullptr), 0);
    EXPECT_EQ(KIVHost_SetFontName(nullptr, "X"), 0);
    KIVAtom name = nullptr;
    fontRow<FZFontDictGetFontNameProc>("FZFontDictGetFontNameProc")(font, &name);
    EXPECT_EQ(atomText(name), "ABCDEF+LiberationSans");
    release(font);
}

TEST_F(FontDict, WidthsAreTheAdvancesThroughTheInstanceMatrix) {
    const FontFacts facts = fontFacts("LiberationSans-Regular.ttf", "HWil");
    KIVContainer font = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
    ASSERT_NE(font, nullptr);
    const auto newInstance = hostProc<FZFontInstanceNewFontInstanceProcV3>(
        "FZFontInstanceInterface", "FZFontInstanceNewFontInstanceProcV3");
    const auto getWidth =
        hostProc<FZFontInstanceGetWidthProc>("FZFontInstanceInterface", "FZFontInstanceGetWidthProc");
    KIVContainer identity = nullptr, turned = nullptr;
    ASSERT_EQ(taken(newInstance(&identity, font, nullptr)), "");
    // Maps an advance (w, 0) to (0, 12 * w): half an em becomes (0, 6). If the translation took
    // part, it would be (5, 11).
    const KIVMatrix quarterTurn{0, 12, -12, 0, 5, 5};
    ASSERT_EQ(taken(newInstance(&turned, font, &quarterTurn)), "");
    for (const auto& [character, glyph] : facts.glyphs) {
        SCOPED_TRACE(character);
        const double expected = double(glyph.second) / facts.unitsPerEm;
        // ay starts at 1, so the 0 expected for the identity instance must have been written.
        float ax = 0, ay = 1;
        ASSERT_EQ(taken(getWidth(identity, glyph.first, &ax, &ay)), "");
        EXPECT_NEAR(ax, expected, 1e-4);
        EXPECT_EQ(ay, 0);
        ASSERT_EQ(taken(getWidth(turned, glyph.first, &ax, &ay)), "");
        EXPECT_NEAR(ax, 0, 1e-4);
        // The tolerance is ten times wider than for the identity, as the matrix also multiplies
        // the error by 12.
        EXPECT_NEAR(ay, 12 * expected, 1e-3) << "the translation plays no part";
    }
    float ax = 0, ay = 0;
    EXPECT_NE(taken(getWidth(identity, 0xFFFF, &ax, &ay)), "") << "a glyph the font lacks";
    // Starts as a live handle, so the null expected below shows that the refused call cleared it.
    // The identity variable keeps its own copy for the release.
    KIVContainer refused = identity;
    EXPECT_NE(taken(newInstance(&refused, identity, nullptr)), "") << "an instance is no font";
    EXPECT_EQ(refused, nullptr);
    release(turned);
    release(identity);
    // The instance holds its font; the base interface counts like the container's.
    const auto baseAddRef = hostProc<FZBaseAddRefProc>("FZBaseInterface", "FZBaseAddRefProc");
    const auto baseRelease = hostProc<FZBaseReleaseProc>("FZBaseInterface", "FZBaseReleaseProc");
    ASSERT_EQ(taken(newInstance(&identity, font, nullptr)), "");
    // Follows the font's count: baseAddRef adds one to the client's reference, then release and
    // baseRelease take both away, each through its own interface. Only the instance's reference is
    // left, and the width asked below proves that it keeps the font alive. The calls with null
    // must do nothing.
    baseAddRef(font);
    release(font);
    baseRelease(font);
    baseAddRef(nullptr);
    baseRelease(nullptr);
    ASSERT_EQ(taken(getWidth(identity, facts.glyphs.at('H').first, &ax, &ay)), "") << "the font lives on";
    release(identity);
}

TEST_F(FontDict, TranslatorsMapTheUnicodeEncodingThroughTheFontsCmap) {
    const FontFacts facts = fontFacts("LiberationSans-Regular.ttf", "A ~g");
    KIVContainer font = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
    ASSERT_NE(font, nullptr);
    const auto newEncoding = hostProc<FZEncodingNewFromPreDefEncodingProc>(
        "FZEncodingInterface", "FZEncodingNewFromPreDefEncodingProc");
    KIVContainer encoding = nullptr;
    EXPECT_NE(taken(newEncoding(&encoding, 12)), "") << "only Unicode is predefined here";
    EXPECT_EQ(encoding, nullptr);
    ASSERT_EQ(taken(newEncoding(&encoding, kFZEncodingUnicode)), "");
    // The map is borrowed from the encoding, so the test never releases it.
    KIVContainer cmap = nullptr;
    ASSERT_EQ(taken(hostProc<FZEncodingGetCMapProc>("FZEncodingInterface", "FZEncodingGetCMapProc")(encoding,
                                                                                                    &cmap)),
              "");
    KIVAtom name = nullptr;
    ASSERT_EQ(taken(hostProc<FZCMapGetNameProc>("FZCMapInterface", "FZCMapGetNameProc")(cmap, &name)), "");
    EXPECT_EQ(atomText(name), "UniKIV-UTF16-H");

    KIVContainer translator = nullptr;
    ASSERT_EQ(taken(hostProc<FZTranslatorNewTranslatorProc>(
                  "FZTranslatorInterface", "FZTranslatorNewTranslatorProc")(&translator, encoding, font)),
              "");
    release(encoding);  // the translator holds both
    release(font);
    const auto toCode = hostProc<FZTranslatorTranslateGlyphIDProc>("FZTranslatorInterface",
                                                                   "FZTranslatorTranslateGlyphIDProc");
    const auto toGlyph = hostProc<FZTranslatorTranslateEncodingProc>("FZTranslatorInterface",
                                                                     "FZTranslatorTranslateEncodingProc");
    // Each glyph goes to its code and back, so the two directions are checked against each other
    // as well as against the file.
    for (const auto& [character, glyph] : facts.glyphs) {
        SCOPED_TRACE(character);
        KIVUInt8 bytes[4] = {};
        KIVInt32 length = -1;
        ASSERT_EQ(taken(toCode(translator, glyph.first, bytes, 4, &length)), "");
        ASSERT_EQ(length, 2);
        EXPECT_EQ(bytes[0], 0);
        EXPECT_EQ(bytes[1], KIVUInt8(character)) << "big-endian UTF-16";
        KIVUInt32 found = 0;
        KIVInt32 used = 0;
        ASSERT_EQ(taken(toGlyph(translator, bytes, 2, &found, &used)), "");
        EXPECT_EQ(found, glyph.first);
        EXPECT_EQ(used, 2);
    }
    KIVUInt8 bytes[4] = {};
    KIVInt32 length = -1;
    // A glyph without a code is a success with length 0, not an error; length starts at -1 to show
    // that it is written.
    ASSERT_EQ(taken(toCode(translator, 0, bytes, 4, &length)), "");
    EXPECT_EQ(length, 0) << "no code point maps to .notdef";
    const KIVUInt8 pair[4] = {0xD8, 0x3D, 0xDE, 0x00};  // U+1F600, not in the font
    // Starts at 7, so the 0 for a character the font lacks must be written by the row.
    KIVUInt32 found = 7;
    KIVInt32 used = 0;
    ASSERT_EQ(taken(toGlyph(translator, pair, 4, &found, &used)), "");
    EXPECT_EQ(found, 0u);
    EXPECT_EQ(used, 4) << "a surrogate pair is one character";
    // With one byte given, used must fall back from the 4 of the call before to 0.
    ASSERT_EQ(taken(toGlyph(translator, pair, 1, &found, &used)), "");
    EXPECT_EQ(used, 0) << "half a code unit is nothing";
    release(translator);
}

// One glyph made with the identity character matrix and asked at (u, 0, 0, u):
// its outline comes back in font units, the points of the font's own glyph.
TEST_F(FontDict, OutlinesAskedAtTheEmAreTheGlyphsOwnPoints) {
    // Prints the glyph id and the em first, then the points of the H as the file stores them, in
    // whole font units.
    static const char* program = R"(import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
glyf = font['glyf']
name = font.getBestCmap()[ord('H')]
print(font.getGlyphID(name), font['head'].unitsPerEm)
for x, y in glyf[name].getCoordinates(glyf)[0]:
    print(x, y)
)";
    const auto result = testing_support::runPython(
        program,
        {testing_support::shellQuoted(std::string(kLinuxFontFolder) + "LiberationSans-Regular.ttf")});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::istringstream in(result.output);
    unsigned glyph = 0;
    float units = 0;
    in >> glyph >> units;
    // Sets, because the path may start at another corner, run the other way round or repeat its
    // first point at the end; only the corners themselves are compared.
    std::set<std::pair<float, float>> expected;
    for (float x = 0, y = 0; in >> x >> y;) expected.insert({x, y});
    // Keeps the test from passing on an empty or broken read of the file.
    ASSERT_GT(expected.size(), 4u);

    KIVContainer font = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
    ASSERT_NE(font, nullptr);
    KIVContainer shared = nullptr;
    KIVErr error = nullptr;
    KIVContainer text = kivhost_testing::newTestText(font, nullptr, {{glyph, 0, 0}}, &error);
    ASSERT_EQ(taken(error), "");
    hostProc<ROVNewSharedBezierPathProc>("ROVSharedBezierPathInterface",
                                         "ROVNewSharedBezierPathProc")(&shared, 1024);
    // The text is made at one unit per em, so scaling by the em brings its points back to font
    // units: x = 0.5 with an em of 2048 becomes 1024.
    const KIVMatrix request{units, 0, 0, units, 0, 0};
    ASSERT_EQ(taken(hostProc<FZTextGetOutlines>("FZTextInterface", "FZTextGetOutlines")(text, &request,
                                                                                        nullptr, 0, shared)),
              "");
    KIVInt32 count = 0;
    const KIVInt32* ops = nullptr;
    const float* points = nullptr;
    hostProc<ROVSharedBezierPathGetStateProc>(
        "ROVSharedBezierPathInterface", "ROVSharedBezierPathGetStateProc")(shared, &count, &ops, &points);
    std::set<std::pair<float, float>> found;
    // Taking the point at 2 * i for op i holds only while each op carries one point. A curve would
    // carry more and shift the rest, which is why it is ruled out first.
    for (KIVInt32 i = 0; i < count; ++i) {
        EXPECT_NE(ops[i], kROVPathCurve) << "H is straight lines";
        // Rounding takes out the float error so that the sets compare exactly; the check below
        // makes sure that x was close to a whole number before.
        found.insert({std::round(points[2 * i]), std::round(points[2 * i + 1])});
        EXPECT_NEAR(points[2 * i], std::round(points[2 * i]), 0.01);
    }
    EXPECT_EQ(found, expected);
    release(shared);
    release(text);
    release(font);
}

// Makes a composite from two components that differ in every respect the tests ask about: a plain
// one without an encoding, and one that is halved, moved, encoded and centred horizontally. The
// tests can thus tell an answer for index 1 from one for index 0.
struct CompositeFixture : kivhost_testing::KIVFixture {
    void SetUp() override {
        KIVFixture::SetUp();
        sans = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
        serif = loadLiberation("LiberationSerif-Regular.ttf", L"Liberation Serif");
        ASSERT_NE(sans, nullptr);
        ASSERT_NE(serif, nullptr);
        // 13 is the predefined Unicode encoding, the one value this host accepts.
        hostProc<FZEncodingNewFromPreDefEncodingProc>("FZEncodingInterface",
                                                      "FZEncodingNewFromPreDefEncodingProc")(&encoding, 13);
        const KIVHostFontComponent components[2] = {{sans, {1, 0, 0, 1, 0, 0}, nullptr, 0, 0},
                                                    {serif, {0.5f, 0, 0, 0.5f, 0.1f, 0.2f}, encoding, 1, 0}};
        composite = KIVHost_NewCompositeFont("ABCDEF+Composite", components, 2);
        ASSERT_NE(composite, nullptr);
    }
    void TearDown() override {
        // gtest runs TearDown even after a failed ASSERT in SetUp, so some of the four may still
        // be null. They are released before the base fixture is taken down.
        for (KIVContainer object : {composite, encoding, serif, sans})
            if (object) release(object);
        KIVFixture::TearDown();
    }
    KIVContainer sans = nullptr, serif = nullptr, encoding = nullptr, composite = nullptr;
};

using CompositeFont = CompositeFixture;

// A table read as its rows hand it out: its size, then that many bytes.
template <typename Row>
std::vector<KIVUInt8> twoPassTable(Row row, KIVContainer font) {
    KIVUInt32 size = 0;
    EXPECT_EQ(taken(row(font, nullptr, &size)), "");
    // Filled with 0xEE, a value the expected tables do not hold, so a byte that the row left
    // unwritten shows up.
    std::vector<KIVUInt8> table(size, 0xEE);
    EXPECT_EQ(taken(row(font, table.data(), &size)), "");
    // Cut to the size the second pass reports, so a row that copies less than it announced gives a
    // shorter table.
    table.resize(size);
    return table;
}

TEST_F(CompositeFont, AnswersItsComponentsMatricesEncodingsAndMappingTable) {
    KIVInt32 technology = 0, count = 0;
    fontRow<FZFontDictGetFontTechnologyProc>("FZFontDictGetFontTechnologyProc")(composite, &technology);
    fontRow<FZFontDictGetNumATCComponentsProc>("FZFontDictGetNumATCComponentsProc")(composite, &count);
    EXPECT_EQ(technology, kFZTechnologyComposite);
    EXPECT_EQ(count, 2);
    KIVContainer component = nullptr, componentEncoding = nullptr;
    KIVMatrix matrix{};
    const auto nth = fontRow<FZFontDictGetNthATCComponentProc>("FZFontDictGetNthATCComponentProc");
    ASSERT_EQ(taken(nth(composite, 1, &component)), "");
    EXPECT_EQ(component, serif) << "borrowed, the font itself";
    fontRow<FZFontDictGetNthATCEncodingProc>("FZFontDictGetNthATCEncodingProc")(composite, 1,
                                                                                &componentEncoding);
    EXPECT_EQ(componentEncoding, encoding);
    fontRow<FZFontDictGetNthATCMatrixProc>("FZFontDictGetNthATCMatrixProc")(composite, 1, &matrix);
    // Compared exactly, since the matrix is only stored and handed back, never computed with.
    EXPECT_EQ(matrix.a, 0.5f);
    EXPECT_EQ(matrix.ty, 0.2f);
    EXPECT_NE(taken(nth(composite, 2, &component)), "") << "past the components";
    // The variable held the serif font before, so null shows that the refused call cleared it.
    EXPECT_EQ(component, nullptr);
    EXPECT_NE(taken(nth(composite, -1, &component)), "");

    // Two passes: the size, then the data; a short buffer takes what fits.
    const auto cfma = fontRow<FZFontDictGetATCCFMAProc>("FZFontDictGetATCCFMAProc");
    KIVUInt32 size = 0;
    ASSERT_EQ(taken(cfma(composite, nullptr, &size)), "");
    ASSERT_EQ(size, 28u);
    std::vector<KIVUInt8> table(size, 0xEE);
    ASSERT_EQ(taken(cfma(composite, table.data(), &size)), "");
    // The 12-byte head has the count 2 in byte 7. The sans component's 8 bytes are all 0, and the
    // serif's begin at byte 20, so its horizontal centring is the 1 in byte 21. That makes 28
    // bytes.
    const std::vector<KIVUInt8> expected{0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0,
                                         0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(table, expected);
    KIVUInt8 head[5] = {};
    size = 4;
    cfma(composite, head, &size);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(head[4], 0) << "nothing past the size given";

    const auto split =
        fontRow<FZFontDictGetComponentIndexAndGlyphIDProc>("FZFontDictGetComponentIndexAndGlyphIDProc");
    KIVInt32 index = -1;
    KIVUInt32 glyph = 0;
    // 0x1002B is 1 in the high 16 bits and 0x2B in the low ones.
    ASSERT_EQ(taken(split(composite, 0x1002B, &index, &glyph)), "");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(glyph, 0x2Bu);
    EXPECT_NE(taken(split(composite, 0x2002B, &index, &glyph)), "") << "component 2 does not exist";
    // A plain font answers the same row, with index 0 and the glyph unchanged, so a client need
    // not ask first which kind it has.
    ASSERT_EQ(taken(split(sans, 0x2B, &index, &glyph)), "");
    EXPECT_EQ(index, 0);
    EXPECT_EQ(glyph, 0x2Bu);

    KIVAtom name = nullptr;
    fontRow<FZFontDictGetFontNameProc>("FZFontDictGetFontNameProc")(composite, &name);
    EXPECT_EQ(atomText(name), "ABCDEF+Composite");

    // The same record serves two refusals: a composite may not be a component of another, and a
    // count of 0 is refused although the pointer is valid.
    const KIVHostFontComponent nested{composite, {1, 0, 0, 1, 0, 0}, nullptr, 0, 0};
    EXPECT_EQ(KIVHost_NewCompositeFont("Nested", &nested, 1), nullptr) << "components are TrueType fonts";
    EXPECT_EQ(KIVHost_NewCompositeFont("Empty", &nested, 0), nullptr);
}

// The live-text rows: the descriptor (2 unless the document sets one), the
// metrics table marking the scaled component, and each component's baseline
// shift.
TEST_F(CompositeFont, AnswersDescriptorMetricsTableAndBaselineShifts) {
    const auto desc = fontRow<FZFontDictGetFontDescProc>("FZFontDictGetFontDescProc");
    KIVInt32 flags = -1;
    ASSERT_EQ(taken(desc(composite, &flags)), "");
    EXPECT_EQ(flags, 2);
    // The descriptor belongs to a single font: it is set on the sans component and read back from
    // there, after the composite answered its own.
    EXPECT_EQ(KIVHost_SetFontDescriptor(sans, 0x20002), 1);
    ASSERT_EQ(taken(desc(sans, &flags)), "");
    EXPECT_EQ(flags, 0x20002);
    EXPECT_EQ(KIVHost_SetFontDescriptor(encoding, 2), 0) << "not a font";

    const auto rlbl = fontRow<FZFontDictGetATCRLBLProc>("FZFontDictGetATCRLBLProc");
    // The second component is drawn at half size.
    const std::vector<KIVUInt8> expected{0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    // 4 bytes of head and 8 for each component make 20. Only the last byte is 1, as the serif is
    // halved and the sans is not.
    EXPECT_EQ(twoPassTable(rlbl, composite), expected);
    KIVUInt32 size = 99;
    ASSERT_EQ(taken(rlbl(sans, nullptr, &size)), "");
    EXPECT_EQ(size, 0u) << "no metrics table but a composite's";

    const auto shift = fontRow<FZFontDictGetATCBaselineShiftProc>("FZFontDictGetATCBaselineShiftProc");
    // Starts at -1, so the default shift of 0 must come from the row.
    float value = -1;
    ASSERT_EQ(taken(shift(composite, 1, &value)), "");
    EXPECT_EQ(value, 0);
    // 0.25 is exact in binary, so the value can be compared without a tolerance. The refused call
    // for index 2 must not disturb it.
    EXPECT_EQ(KIVHost_SetComponentBaselineShift(composite, 1, 0.25f), 1);
    EXPECT_EQ(KIVHost_SetComponentBaselineShift(composite, 2, 0.25f), 0) << "past the components";
    ASSERT_EQ(taken(shift(composite, 1, &value)), "");
    EXPECT_EQ(value, 0.25f);
    EXPECT_NE(taken(shift(composite, 2, &value)), "");
}

TEST_F(CompositeFont, GlyphsAreTheComponentsThroughTheirMatrices) {
    const kivhost_testing::FontToolsGlyph h = kivhost_testing::fontToolsGlyph('H');
    ASSERT_TRUE(h.read) << h.failure;
    // The sans glyph of H as component 0, unscaled, at size 100.
    const KIVMatrix size{100, 0, 0, 100, 0, 0};
    // Arbitrary values, not used for drawing here: the test only checks that the text hands them
    // back.
    const float design[2] = {400, 100};
    kivhost_testing::TestTextOptions options;
    options.encoding = encoding;
    options.vertical = 1;
    options.designVector = design;
    options.designVectorCount = 2;
    options.writingDirection = 3;
    KIVErr error = nullptr;
    // The glyph id has nothing in its high 16 bits, so it names component 0, the sans font, whose
    // matrix is the identity. The expected box is therefore the glyph's own, scaled to 100 and
    // moved to (10, 20).
    KIVContainer text =
        kivhost_testing::newTestText(composite, &size, {{h.glyphId, 10, 20}}, &error, options);
    ASSERT_EQ(taken(error), "");
    KIVInt32 box[4] = {};
    ASSERT_EQ(
        taken(hostProc<FZTextGetBoundingBox>("FZTextInterface", "FZTextGetBoundingBox")(text, nullptr, box)),
        "");
    // The box is in whole numbers rounded outwards, so that it still covers the glyph: a left edge
    // of 18.2 becomes 18 and a top of 88.7 becomes 89.
    EXPECT_EQ(box[0], std::floor(10 + h.bounds[0] * 100 / h.unitsPerEm));
    EXPECT_EQ(box[3], std::ceil(20 + h.bounds[3] * 100 / h.unitsPerEm));
    const float* vector = nullptr;
    KIVInt32 count = 0, direction = 0;
    hostProc<FZTextGetDesignVector>("FZTextInterface", "FZTextGetDesignVector")(text, &vector, &count);
    hostProc<FZTextGetWritingDirection>("FZTextInterface", "FZTextGetWritingDirection")(text, &direction);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(vector[0], 400);
    EXPECT_EQ(direction, 3);

    // Each call of GetOutlines is counted, so a client's glyph cache shows.
    KIVContainer shared = nullptr;
    hostProc<ROVNewSharedBezierPathProc>("ROVSharedBezierPathInterface",
                                         "ROVNewSharedBezierPathProc")(&shared, 16);
    // The counter may already hold earlier calls, so the test compares the growth and not the
    // total.
    const KIVInt32 before = KIVHost_Test_RowCalls("FZTextGetOutlines");
    for (int i = 0; i < 2; ++i)
        hostProc<FZTextGetOutlines>("FZTextInterface", "FZTextGetOutlines")(text, nullptr, nullptr, 0,
                                                                            shared);
    EXPECT_EQ(KIVHost_Test_RowCalls("FZTextGetOutlines"), before + 2);
    release(shared);
    release(text);

    // The serif component at half size, moved by (0.1, 0.2) em, and its advance halved.
    const auto newInstance = hostProc<FZFontInstanceNewFontInstanceProcV3>(
        "FZFontInstanceInterface", "FZFontInstanceNewFontInstanceProcV3");
    const auto getWidth =
        hostProc<FZFontInstanceGetWidthProc>("FZFontInstanceInterface", "FZFontInstanceGetWidthProc");
    // Two instances without a matrix of their own, so the difference between the widths comes only
    // from the component's matrix.
    KIVContainer whole = nullptr, part = nullptr;
    newInstance(&whole, composite, nullptr);
    newInstance(&part, serif, nullptr);
    float compositeWidth = 0, serifWidth = 0, ay = 0;
    ASSERT_EQ(taken(getWidth(whole, 0x1002B, &compositeWidth, &ay)), "");
    ASSERT_EQ(taken(getWidth(part, 0x2B, &serifWidth, &ay)), "");
    // The component's translation does not enter the advance: a serif width of 0.7 gives 0.35, not
    // 0.45.
    EXPECT_FLOAT_EQ(compositeWidth, serifWidth / 2);
    EXPECT_NE(taken(getWidth(whole, 0x5002B, &compositeWidth, &ay)), "") << "no component 5";
    release(whole);
    release(part);
}

}  // namespace

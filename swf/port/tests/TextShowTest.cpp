// Text through the port over a real TrueType file: native texts, their fonts
// and glyphs read back by the SWF checker and compared with what fontTools
// reads from the same file; outlines, clips and composite fonts.
#include "FontOutlines.h"
#include "PortTesting.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_fz.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vantry_testing;
using kivhost_testing::fontToolsGlyph;
using kivhost_testing::FontToolsGlyph;
using vantry::SWFGraphicsPort;

// Arrays of this struct are copied byte for byte into a host buffer by text(), so the order and
// types of the fields are part of what the host reads; an added field would shift every later
// glyph.
struct Glyph {
    // For a composite font the high 16 bits pick the component and the low 16 the glyph in it: (1
    // << 16) | 5 is glyph 5 of component 1.
    KIVUInt32 id;
    float x, y;
};

// What the checker says of the movie's fonts and texts.
struct TextMovie {
    struct Font {
        int id = 0, version = 0;
        unsigned flags = 0;
        std::string name;
        int glyphCount = 0;
        // Runs parallel to outlineBounds: the code at index i belongs to the outline at index i.
        std::vector<unsigned> codes;
        std::vector<std::array<long, 4>> outlineBounds;  // on-curve points, twips-free units: x0 y0 x1 y1
    };
    struct Run {
        // Both stay 0 when the checker prints "-" for them.
        int font = 0, height = 0;
        // Red, green, blue and alpha joined by single blanks, such as "255 0 0 255"; empty when
        // the run names no colour.
        std::string colour;
        std::vector<std::pair<int, int>> glyphs;  // index, advance
    };
    std::vector<Font> fonts;
    std::vector<std::vector<Run>> texts;
    std::vector<std::string> fontNames;
};

// Reads the checker's output line by line, the first word of a line choosing what it means. Lines
// that give details, such as "edge" or "codes", belong to the font and glyph opened last, and are
// passed over when none is open. Lines with other first words are ignored.
TextMovie readTextMovie(const std::string& output) {
    TextMovie movie;
    std::istringstream lines(output);
    std::string line;
    // Both pointers aim into vectors that grow. That holds because each is set anew whenever its
    // vector gets an element, and the glyph pointer is dropped when a new font begins.
    TextMovie::Font* font = nullptr;
    std::array<long, 4>* glyph = nullptr;
    // The pen, in absolute units. Edges and curves give only differences, so it has to be carried
    // from line to line.
    long x = 0, y = 0;
    auto include = [&](long px, long py) {
        if (!glyph) return;
        (*glyph)[0] = std::min((*glyph)[0], px);
        (*glyph)[1] = std::min((*glyph)[1], py);
        (*glyph)[2] = std::max((*glyph)[2], px);
        (*glyph)[3] = std::max((*glyph)[3], py);
    };
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first, word;
        words >> first;
        if (first == "font") {
            font = &movie.fonts.emplace_back();
            glyph = nullptr;
            // Labels and values alternate, and the labels are read into a word nobody uses. The
            // flags are hexadecimal; without the switch back to decimal the glyph count would be
            // read as hexadecimal too.
            words >> font->id >> word >> font->version >> word >> std::hex >> font->flags >> std::dec >> word >>
                font->name >> word >> font->glyphCount;
        } else if (first == "glyph" && font) {
            // The box starts inside out, so the first point sets all four sides. A glyph without
            // points keeps these limits, which is how a test can tell that nothing was drawn.
            glyph = &font->outlineBounds.emplace_back(std::array<long, 4>{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN});
            x = y = 0;
        } else if (first == "change" && glyph) {
            std::string mx, my;
            words >> mx >> my;
            // A change of style without a move prints "-" and leaves the pen where it is. Unlike
            // the edges, a move is absolute.
            if (mx != "-") {
                x = std::stol(mx);
                y = std::stol(my);
                include(x, y);
            }
        } else if (first == "edge" && glyph) {
            long dx = 0, dy = 0;
            words >> dx >> dy;
            include(x += dx, y += dy);
        } else if (first == "curve" && glyph) {
            long cx = 0, cy = 0, ax = 0, ay = 0;
            words >> cx >> cy >> ax >> ay;
            // The anchor is relative to the control point, not to the pen: from (100, 0), a
            // control of (50, 0) and an anchor of (0, 50) end at (150, 50). The control point
            // itself is not added to the box.
            x += cx + ax;
            y += cy + ay;
            include(x, y);
        } else if (first == "codes" && font) {
            // The codes end the font's outlines. Closing the glyph keeps later edges, such as
            // those of a shape, from widening its box.
            glyph = nullptr;
            for (unsigned code; words >> code;) font->codes.push_back(code);
        } else if (first == "fontname") {
            std::string id, name;
            words >> id;
            std::getline(words, name);
            // The rest of the line still starts with the blank after the id, which is cut here so
            // that names may hold blanks themselves. The empty case is kept apart because
            // substr(1) of an empty string throws.
            movie.fontNames.push_back(name.empty() ? "" : name.substr(1));
        } else if (first == "text") {
            glyph = nullptr;
            movie.texts.emplace_back();
        } else if (first == "run" && !movie.texts.empty()) {
            TextMovie::Run& run = movie.texts.back().emplace_back();
            std::string font, height;
            // Read as words, not numbers, since either may be "-", which would put the stream in a
            // failed state and lose the rest of the line.
            words >> word >> font >> word >> height >> word;
            run.font = font == "-" ? 0 : std::stoi(font);
            run.height = height == "-" ? 0 : std::stoi(height);
            std::string r, g, b, a;
            words >> r;
            // A missing colour is one word and a present one is four. The other three are read
            // only when they exist, so that the fixed number of words skipped below ends at the
            // glyphs either way.
            if (r != "-") {
                words >> g >> b >> a;
                run.colour = r + " " + g + " " + b + " " + a;
            }
            words >> word >> word >> word >> word >> word;  // x <x> y <y> glyphs
            for (std::string entry; words >> entry;) {
                // An entry is index:advance, so "0:288" is the font's first glyph followed by a
                // step of 288 twips.
                const size_t colon = entry.find(':');
                run.glyphs.emplace_back(std::stoi(entry.substr(0, colon)), std::stoi(entry.substr(colon + 1)));
            }
        }
    }
    return movie;
}

// The caller names the procedure type, since it can't be deduced from the arguments. The cast
// checks nothing: the type has to be the one belonging to the name asked for.
template <typename Procedure>
Procedure hostProc(const char* interfaceName, const char* fullName) {
    return reinterpret_cast<Procedure>(KIVHost_GetAcquireProc()(interfaceName, "", fullName));
}

// A host shared buffer holding the bytes.
KIVSharedBuff bufferOf(const void* bytes, size_t size) {
    const auto newBuffer =
        hostProc<KIVSharedBuffNewBufferV2Proc>("KIVSharedBuffInterface", "KIVSharedBuffNewBufferV2Proc");
    const auto data = hostProc<KIVSharedBuffGetBufferProc>("KIVSharedBuffInterface", "KIVSharedBuffGetBufferProc");
    KIVSharedBuff buffer = newBuffer(KIVUInt32(size), nullptr, nullptr, 0);
    // An empty vector may give a null pointer, which memcpy must not get even for no bytes.
    if (size) std::memcpy(data(buffer), bytes, size);
    return buffer;
}

// Takes null, so text() can pass the buffers it never made.
void dropBuffer(KIVSharedBuff buffer) {
    if (buffer) hostProc<KIVSharedBuffReleaseProc>("KIVSharedBuffInterface", "KIVSharedBuffReleaseProc")(buffer);
}

// One glyph a character of the text, at the advances given.
std::vector<std::int32_t> oneEach(size_t glyphs) {
    // Each glyph gets a list of one entry, the byte offset of its UTF-16 unit: three glyphs give 1
    // 0, 1 2, 1 4. This fits only text without surrogate pairs, where every character is two
    // bytes.
    std::vector<std::int32_t> words;
    for (size_t i = 0; i < glyphs; ++i) words.insert(words.end(), {1, std::int32_t(2 * i)});
    return words;
}

// Each test makes host texts with text(), draws them with show(), and reads the finished movie
// back through checkedText(). The containers made on the way go to keep().
class TextShow : public PortTest {
protected:
    // The base comes first because loading and keeping the font rely on the fixture it prepares.
    // Tests that loop over cases call this again by hand, which gives them a newly loaded font
    // each time.
    void SetUp() override {
        PortTest::SetUp();
        font = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
        ASSERT_NE(font, nullptr);
        keep(font);
    }

    // A text [new, kept] of the glyphs at size s with the character matrix
    // flipped as the host's page draws it (y down), its UTF-16 in host order.
    KIVContainer text(KIVContainer of, float s, const std::vector<Glyph>& glyphs, const std::u16string& utf16 = {},
                      const std::vector<std::int32_t>& bounds = {}, bool mayBeRefused = false,
                      bool vertical = false) {
        // The glyph buffer is made even for no glyphs, while absent text or boundaries are passed
        // as null. Tests use both forms: most leave the text out altogether.
        KIVSharedBuff glyphBuffer = bufferOf(glyphs.data(), glyphs.size() * sizeof(Glyph));
        KIVSharedBuff utf16Buffer = utf16.empty() ? nullptr : bufferOf(utf16.data(), utf16.size() * 2);
        KIVSharedBuff boundsBuffer = bounds.empty() ? nullptr : bufferOf(bounds.data(), bounds.size() * 4);
        const KIVMatrix charMatrix{s, 0, 0, -s, 0, 0};
        KIVContainer made = nullptr;
        // The 2 ahead of the UTF-16 buffer declares host byte order, which is how the char16_t
        // units were copied into it.
        KIVErr error = hostProc<FZNewTextProcV3>("FZNewTextInterface", "FZNewTextProcV3")(
            of, &charMatrix, glyphBuffer, nullptr, vertical, nullptr, 0, 0, 0, 0, 2, utf16Buffer, boundsBuffer, 0,
            &made);
        // These references are given up whether the call succeeded or not; returning early on an
        // error would leave the host's counts unbalanced.
        for (KIVSharedBuff buffer : {glyphBuffer, utf16Buffer, boundsBuffer}) dropBuffer(buffer);
        if (!mayBeRefused) {
            EXPECT_EQ(error, nullptr);
        }
        // The error belongs to the caller and is released even where it was expected, for the same
        // balance of references.
        if (error) KIVHost_ErrorRelease(error);
        return made ? keep(made) : nullptr;
    }

    // Draws the text with flags 1 for fill, 2 for stroke and 3 for both. A null paint leaves the
    // port's current colour in place.
    void show(KIVContainer shown, KIVInt32 flags, KIVContainer paint, const KIVMatrix* matrix = nullptr) {
        call([&](SWFGraphicsPort& q) {
            if (paint) q.SetColorServer(paint, nullptr, 0);
            q.ShowNoList(KIV_T_MT::CFZText(shown), flags, matrix);
        });
    }

    // Glyphs of the characters, laid out at the advances of size s.
    std::vector<Glyph> glyphsOf(const std::string& characters, float s, float x = 20, float y = 50) {
        std::vector<Glyph> glyphs;
        for (char c : characters) {
            const FontToolsGlyph read = fontToolsGlyph(c);
            // An ASSERT would not compile here, since it returns without a value. A glyph that
            // could not be read is reported and the text is still built.
            EXPECT_TRUE(read.read) << read.failure;
            glyphs.push_back({read.glyphId, x, y});
            // A fixed step of 0.6 em, not the font's own width. Tests count on it: at size 24 it
            // is 14.4 units, or 288 twips.
            x += s * 0.6f;
        }
        return glyphs;
    }

    // The movie is handed back through the argument so that the test can print the checker's
    // output with its own failures.
    TextMovie checkedText(CheckedMovie& movie) {
        movie = checked();
        EXPECT_TRUE(movie.passed) << movie.output;
        return readTextMovie(movie.output);
    }

    KIVContainer font = nullptr;
};

TEST_F(TextShow, FilledTextInAConstantColourBecomesANativeTextOfAnEmbeddedFont) {
    open(200, 100);
    const std::vector<Glyph> glyphs = glyphsOf("Hig", 24);
    show(text(font, 24, glyphs, u"Hig", oneEach(3)), 1, rgb(1, 0, 0));
    EXPECT_EQ(heldError(), "");
    CheckedMovie movie;
    const TextMovie read = checkedText(movie);
    ASSERT_EQ(read.fonts.size(), 1u) << movie.output;
    const TextMovie::Font& embedded = read.fonts[0];
    EXPECT_EQ(embedded.version, 3);
    EXPECT_EQ(embedded.glyphCount, 3);
    EXPECT_EQ(embedded.name, "LiberationSans");
    // Sorted because the order of glyphs within the font is not what is tested here.
    std::vector<unsigned> codes = embedded.codes;
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<unsigned>{'H', 'g', 'i'})) << movie.output;
    ASSERT_EQ(read.texts.size(), 1u) << movie.output;
    ASSERT_EQ(read.texts[0].size(), 1u);
    const TextMovie::Run& run = read.texts[0][0];
    EXPECT_EQ(run.colour, "255 0 0 255");
    // Sizes are written in twips, 20 to a unit: 24 becomes 480.
    EXPECT_EQ(run.height, 24 * 20);
    ASSERT_EQ(run.glyphs.size(), 3u);
    EXPECT_EQ(run.glyphs[0].second, int(std::lround(24 * 0.6 * 20)));
    EXPECT_EQ(run.glyphs[2].second, 0) << "the last glyph of a run advances nothing";
}

// The outside check: every glyph's outline spans what fontTools says the
// font's glyph spans, at the em of DefineFont3, and its code maps to it.
TEST_F(TextShow, EmbeddedGlyphsMatchTheFontFileAsFontToolsReadsIt) {
    open(200, 100);
    const std::string characters = "Hg";
    show(text(font, 24, glyphsOf(characters, 24), u"Hg", oneEach(2)), 1, rgb(0, 0, 0));
    CheckedMovie movie;
    const TextMovie read = checkedText(movie);
    ASSERT_EQ(read.fonts.size(), 1u) << movie.output;
    const TextMovie::Font& embedded = read.fonts[0];
    ASSERT_EQ(embedded.outlineBounds.size(), 2u) << movie.output;
    // Codes and outlines are matched by index, so this also shows that each code stands beside its
    // own glyph and not merely somewhere in the font.
    for (size_t i = 0; i < embedded.codes.size(); ++i) {
        const FontToolsGlyph expected = fontToolsGlyph(char(embedded.codes[i]));
        ASSERT_TRUE(expected.read) << expected.failure;
        // Font units are brought to the em of 20480: a font of 2048 units to the em is scaled by
        // 10. The tolerance is 2 percent of the em, 409.6 units.
        const double scale = 20480.0 / expected.unitsPerEm;
        const double tolerance = 0.02 * 20480;  // the curves' own extrema lie between their end points
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(double(embedded.outlineBounds[i][k]), expected.bounds[k] * scale, tolerance)
                << char(embedded.codes[i]) << " bound " << k << "\n"
                << movie.output;
    }
}

// 300 glyphs make 127 + 127 + 46, so three texts at three depths, all drawing on one font with a
// single glyph in it.
TEST_F(TextShow, LongTextsSplitIntoTextsOfAtMost127GlyphsAtTheirOwnDepths) {
    SWFGraphicsPort& p = open(4000, 100);
    const FontToolsGlyph h = fontToolsGlyph('H');
    std::vector<Glyph> glyphs;
    for (int i = 0; i < 300; ++i) glyphs.push_back({h.glyphId, 10.0f + 10 * i, 50});
    const uint16_t before = p.GetCurrentDepth();
    show(text(font, 12, glyphs), 1, rgb(0, 0, 1));
    EXPECT_EQ(p.GetCurrentDepth() - before, 3);
    CheckedMovie movie;
    const TextMovie read = checkedText(movie);
    ASSERT_EQ(read.texts.size(), 3u) << movie.output;
    const size_t sizes[] = {127, 127, 46};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(read.texts[i].size(), 1u);
        EXPECT_EQ(read.texts[i][0].glyphs.size(), sizes[i]);
    }
    // The last glyph of a text that is continued keeps its real advance, 10 units being 200 twips.
    // Only the last glyph of the whole run has 0.
    EXPECT_EQ(read.texts[0][0].glyphs.back().second, 200) << "10 units on to the next text's first glyph";
    EXPECT_EQ(read.texts[2][0].glyphs.back().second, 0);
    ASSERT_EQ(read.fonts.size(), 1u);
    EXPECT_EQ(read.fonts[0].glyphCount, 1) << "one glyph made once";
}

TEST_F(TextShow, GlyphCodesComeFromTheTextOnlyWhenOneCharacterBelowTheSupplementaryPlanesMadeThem) {
    open(200, 100);
    const FontToolsGlyph h = fontToolsGlyph('H'), i = fontToolsGlyph('i');
    // H stands for an emoji (a surrogate pair), i for itself.
    const std::vector<Glyph> glyphs{{h.glyphId, 10, 50}, {i.glyphId, 30, 50}};
    // Both glyphs have one offset each, 0 and 4, since the emoji takes two units of two bytes. It
    // has no single 16-bit code, so H is given '?' and i keeps its own.
    show(text(font, 12, glyphs, u"\U0001F600i", {1, 0, 1, 4}), 1, rgb(0, 0, 0));
    CheckedMovie movie;
    const TextMovie read = checkedText(movie);
    ASSERT_EQ(read.fonts.size(), 1u) << movie.output;
    std::vector<unsigned> codes = read.fonts[0].codes;
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<unsigned>{'?', 'i'})) << movie.output;
}

TEST_F(TextShow, Version100MakesGlyphsWithoutOutlines) {
    // The fourth argument is the version the test is about; the glyph and its code are still
    // expected in the font, only without points.
    open(200, 100, false, 100);
    show(text(font, 12, glyphsOf("H", 12)), 1, rgb(0, 0, 0));
    CheckedMovie movie;
    const TextMovie read = checkedText(movie);
    ASSERT_EQ(read.fonts.size(), 1u) << movie.output;
    ASSERT_EQ(read.fonts[0].outlineBounds.size(), 1u);
    // The untouched starting value of the box means that the glyph's entry held no move, edge or
    // curve.
    EXPECT_EQ(read.fonts[0].outlineBounds[0][0], LONG_MAX) << "no point drawn\n" << movie.output;
}

// The stroke of a text both filled and stroked is drawn as well: the mend.
TEST_F(TextShow, FillAndStrokeGiveTheNativeTextAndTheStrokeOverIt) {
    open(200, 100);
    show(text(font, 24, glyphsOf("H", 24)), 3, rgb(0, 1, 0));
    CheckedMovie movie;
    const TextMovie read = checkedText(movie);
    EXPECT_EQ(read.texts.size(), 1u) << movie.output;
    // The fill is in the native text and only the stroke is a shape; a second shape would mean the
    // fill had been drawn twice.
    EXPECT_EQ(movie.shapes.size(), 1u) << "the stroke\n" << movie.output;
}

TEST_F(TextShow, TextInAGradientGoesThroughItsOutlinesToTheRasterFallback) {
    open(200, 100);
    const float geometry[6] = {0, 0, 200, 0, 0, 0};
    const float ends[8] = {1, 0, 0, 1, 0, 0, 1, 1};
    show(text(font, 40, glyphsOf("H", 40)), 1, keep(KIVHost_NewShadingPaint(4, geometry, ends)));
    // Going by way of the outlines is an ordinary path and must leave no error behind.
    EXPECT_EQ(heldError(), "");
    CheckedMovie movie;
    const TextMovie read = checkedText(movie);
    EXPECT_TRUE(read.texts.empty()) << movie.output;
    ASSERT_EQ(movie.shapes.size(), 1u) << movie.output;
    EXPECT_NE(movie.output.find("fill bitmap"), std::string::npos) << "the rendered bitmap\n" << movie.output;
}

TEST_F(TextShow, TextClipNeverSavesTheStateAndTakesItsMatrixBackByTheInverse) {
    SWFGraphicsPort& p = open(200, 100);
    // Doubles the scale and moves by (10, 5), so a matrix that was not taken back would be far
    // outside the tolerances below.
    const KIVMatrix moved{2, 0, 0, 2, 10, 5};
    const KIVInt32 level = p.CurrentGStateLevel();
    const KIVMatrix before = p.gstates().GetMatrix();
    const KIVContainer shown = text(font, 24, glyphsOf("H", 24));
    call([&](SWFGraphicsPort& q) {
        KIV_T_MT::CFZText held(shown);
        q.TextClipNoList(&held, 1, &moved);
    });
    EXPECT_EQ(heldError(), "");
    // An unchanged level together with a clip that is now set shows that the clip went into the
    // current state. Had the state been saved and restored around it, the clip would have been
    // lost with it.
    EXPECT_EQ(p.CurrentGStateLevel(), level);
    EXPECT_TRUE(static_cast<bool>(p.gstates().current().clip)) << "the glyphs became the clip";
    const KIVMatrix after = p.gstates().GetMatrix();
    // Multiplying by a matrix and then by its inverse leaves rounding behind, so the values are
    // compared with a tolerance, a wider one for the translation.
    EXPECT_NEAR(after.a, before.a, 1e-5);
    EXPECT_NEAR(after.d, before.d, 1e-5);
    EXPECT_NEAR(after.tx, before.tx, 1e-4);
    EXPECT_NEAR(after.ty, before.ty, 1e-4);
}

TEST_F(TextShow, OneFontPerDictionaryAndDirectionAcrossPagesWithItsGlyphsMadeOnce) {
    // Only the difference is compared, so calls counted before this test do not matter.
    const KIVInt32 outlinesBefore = KIVHost_Test_RowCalls("FZTextGetOutlines");
    open(200, 100);
    show(text(font, 12, glyphsOf("Hi", 12)), 1, rgb(0, 0, 0));
    closePort();
    // The third argument goes on with the movie of the port just closed, so that both pages end up
    // in the one movie checked below.
    open(200, 100, true);
    // The same two letters in another order and size: neither may cause a new font or another
    // request for outlines.
    show(text(font, 30, glyphsOf("iH", 30)), 1, rgb(0, 0, 0));
    EXPECT_EQ(KIVHost_Test_RowCalls("FZTextGetOutlines") - outlinesBefore, 2) << "H and i, once each";
    CheckedMovie movie;
    const TextMovie read = checkedText(movie);
    EXPECT_EQ(read.fonts.size(), 1u) << movie.output;
    EXPECT_EQ(read.texts.size(), 2u) << movie.output;
}

TEST_F(TextShow, VerticalTextKeepsAFontOfItsOwn) {
    open(200, 100);
    const std::vector<Glyph> glyphs = glyphsOf("H", 12);
    show(text(font, 12, glyphs), 1, rgb(0, 0, 0));
    // Only the last argument, the vertical direction, differs from the text before; the same glyph
    // of the same font therefore appears in two embedded fonts.
    show(text(font, 12, glyphs, {}, {}, false, true), 1, rgb(0, 0, 0));
    EXPECT_EQ(heldError(), "");
    CheckedMovie movie;
    const TextMovie read = checkedText(movie);
    EXPECT_EQ(read.fonts.size(), 2u) << movie.output;
    EXPECT_EQ(read.texts.size(), 2u) << movie.output;
}

// A clip the text's box crosses gets a clipping layer over the text's depth;
// one the box lies outside of draws nothing.
TEST_F(TextShow, TextHonoursTheClipItsBoxMeets) {
    // The two letters start at x 20 and 34.4, so a clip ending at 30 cuts through the first, the
    // whole page holds them both, and one starting at 150 misses them.
    struct Case {
        const char* name;
        float clip[4];
        size_t texts;
        int layers;
    } cases[] = {
        {"crossing", {0, 0, 30, 100}, 1, 1},
        {"around it", {0, 0, 200, 100}, 1, 0},
        {"beside it", {150, 0, 200, 100}, 0, 0},
    };
    // Each case's movie is written first; one run of the checker reads them all.
    std::vector<testing_support::SwfCheckedMovie> movies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh fixture by hand, as the framework sets up only once per test. The
        // list of kept containers is emptied between, so the next case starts with none from the
        // last.
        TearDown();
        kept.clear();
        SetUp();
        open(200, 100);
        call([&](SWFGraphicsPort& q) {
            q.NewPath();
            q.Rect(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
            q.Clip();
            // Empties the path, so that the rectangle serves as the clip only and is not still the
            // current path when the text is drawn.
            q.NewPath();
        });
        show(text(font, 24, glyphsOf("HH", 24)), 1, rgb(0, 0, 0));
        EXPECT_EQ(heldError(), "");
        movies.push_back(written());
    }
    const std::vector<CheckedMovie> judged = checkedAll(movies);
    for (size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.name);
        const CheckedMovie& movie = judged[n];
        EXPECT_TRUE(movie.passed) << movie.output;
        const TextMovie read = readTextMovie(movie.output);
        EXPECT_EQ(read.texts.size(), c.texts) << movie.output;
        int layers = 0;
        for (const CheckedPlacement& placement : movie.placements) {
            // A clip depth of 0 marks an ordinary placement, such as the text itself.
            if (!placement.clipDepth) continue;
            ++layers;
            // The layer reaches exactly one depth up: placed at depth 1 it clips up to depth 2,
            // where the text lies, and nothing drawn above it.
            EXPECT_EQ(placement.clipDepth, placement.depth + 1);
        }
        EXPECT_EQ(layers, c.layers) << movie.output;
    }
}

TEST_F(TextShow, SubsetTagsAreLeftOutOfTheEmbeddedName) {
    struct Case {
        const char* hostName;
        const char* embedded;
    } cases[] = {{"ABCDEF+Tahoma", "Tahoma"}, {"ABCDE+Tahoma", "ABCDE+Tahoma"}, {"ABCDEFG", "ABCDEFG"}};
    std::vector<testing_support::SwfCheckedMovie> movies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostName);
        TearDown();
        kept.clear();
        SetUp();
        // The name has to be changed after SetUp, which loads the font, and before the text is
        // shown, when the embedded font takes its name.
        ASSERT_EQ(KIVHost_SetFontName(font, c.hostName), 1);
        open(200, 100);
        show(text(font, 12, glyphsOf("H", 12)), 1, rgb(0, 0, 0));
        movies.push_back(written());
    }
    const std::vector<CheckedMovie> judged = checkedAll(movies);
    for (size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.hostName);
        const CheckedMovie& movie = judged[n];
        EXPECT_TRUE(movie.passed) << movie.output;
        const TextMovie read = readTextMovie(movie.output);
        ASSERT_EQ(read.fonts.size(), 1u) << movie.output;
        EXPECT_EQ(read.fonts[0].name, c.embedded) << movie.output;
    }
}

TEST_F(TextShow, ACompositeFontShowsItsGlyphsThroughItsComponentsCentredWhereItsTableSays) {
    // Both components are the same font under the same matrix. They differ in one field, 0 and 1,
    // which asks for the second one's glyphs to be centred.
    const KIVHostFontComponent components[] = {
        {font, {1, 0, 0, 1, 0, 0}, nullptr, 0, 0},
        {font, {1, 0, 0, 1, 0, 0}, nullptr, 1, 0},
    };
    KIVContainer composite = keep(KIVHost_NewCompositeFont("Ruled", components, 2));
    ASSERT_NE(composite, nullptr);
    const FontToolsGlyph i = fontToolsGlyph('i');
    // The same glyph from each component, at the same place.
    const std::vector<Glyph> glyphs{{i.glyphId, 20, 50}, {(1u << 16) | i.glyphId, 60, 50}};
    open(200, 100);
    show(text(composite, 40, glyphs), 1, rgb(0, 0, 0));
    EXPECT_EQ(heldError(), "");
    // The display list is asked for as well, since the placements read further down come from its
    // "depth" lines.
    CheckedMovie movie = checked("--summary --display-list");
    ASSERT_TRUE(movie.passed) << movie.output;
    const TextMovie read = readTextMovie(movie.output);
    ASSERT_EQ(read.texts.size(), 2u) << "one text a glyph\n" << movie.output;
    EXPECT_EQ(read.fonts.size(), 1u) << "both components are the same font dictionary\n" << movie.output;
    // Where each text is placed: the centred copy stands right of where it
    // was put, by half of what the em box leaves beside the glyph.
    std::vector<long> xs;
    std::istringstream lines(movie.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first, word;
        words >> first;
        if (first == "frame" && !xs.empty()) break;  // the first frame's display list only
        if (first != "depth") continue;
        double scale[4];
        long tx = 0;
        // Four words lie between "depth" and the matrix; after its four scale and skew numbers
        // comes the horizontal move in twips.
        words >> word >> word >> word >> word >> scale[0] >> scale[1] >> scale[2] >> scale[3] >> tx;
        xs.push_back(tx);
    }
    ASSERT_EQ(xs.size(), 2u) << movie.output;
    // The first glyph stays where it was put, 20 units or 400 twips, give or take rounding.
    EXPECT_NEAR(xs[0], 20 * 20, 2);
    // At size 40 the em box is 40 units wide, so half of what is left beside the glyph is less
    // than 20. The copy put at 60 must therefore lie between 1240 twips, a clear shift of 2 units,
    // and 1600.
    EXPECT_GT(xs[1], 60 * 20 + 40) << movie.output;
    EXPECT_LT(xs[1], (60 + 20) * 20) << movie.output;
}

// Damaged glyph, UTF-16 and boundary buffers draw or fail cleanly and leave
// the host's references balanced (the fixture checks them at the end).
TEST_F(TextShow, DamagedBuffersDrawOrFailWithoutReadingPastThem) {
    // A fixed seed gives the same rounds on every run, so a round that fails can be repeated by
    // its number.
    std::mt19937 random(4812);
    const FontToolsGlyph h = fontToolsGlyph('H');
    const int kRounds = testing_support::testDepth(12, 600);
    std::vector<testing_support::SwfCheckedMovie> movies;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        TearDown();
        kept.clear();
        SetUp();
        open(200, 100);
        std::vector<Glyph> glyphs(random() % 6);
        // Two glyphs in three are a real H; the others take ids up to 69999, which passes both the
        // font's own glyphs and 16 bits.
        for (Glyph& glyph : glyphs)
            glyph = {random() % 3 ? h.glyphId : KIVUInt32(random() % 70000), float(random() % 200), 50};
        std::u16string utf16(random() % 6, u'a');
        // One unit in four is a surrogate of either half, mostly without its partner.
        for (char16_t& unit : utf16) unit = random() % 4 ? char16_t(u'a' + random() % 26) : char16_t(0xD800 + random() % 0x800);
        std::vector<std::int32_t> bounds(random() % 10);
        // Two words in three are small, so that some pass for counts and offsets, odd ones among
        // them; the rest are any 32-bit value, negative ones included.
        for (std::int32_t& word : bounds) word = random() % 3 ? std::int32_t(random() % 12) : std::int32_t(random());
        const KIVContainer damaged = text(font, 12, glyphs, utf16, bounds, true);
        // A refused text is null and is not drawn, but the round's movie is still written and must
        // pass the checker.
        if (damaged) show(damaged, KIVInt32(1 + random() % 3), rgb(0, 0, 0));
        movies.push_back(written());
    }
    // Every round's movie is read back in one run of the checker.
    const std::vector<CheckedMovie> read = checkedAll(movies);
    for (size_t round = 0; round < read.size(); ++round) {
        EXPECT_TRUE(read[round].passed) << "round " << round << "\n" << read[round].output;
        (void)readTextMovie(read[round].output);
    }
}

}  // namespace

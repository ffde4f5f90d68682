/*
 * Builds whole movies with fonts and texts, passes them to the media checker and compares the
 * lines and shapes it decoded with what was put in. The tests follow a glyph from its em
 * coordinates through the font to the text that uses it, either as a text tag or as an outlined
 * shape. The order of calls matters throughout: fonts must be ended before the movie is written,
 * and runs are added while their text is open. Some cases break these rules and expect the write
 * or the checker to refuse.
 */
#include "MediaCheck.h"
#include "SwfTesting.h"
#include "support/ThrownCode.h"
#include "swf/DefineTextTag.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfException.h"
#include "swf/SwfFont.h"
#include "swf/SwfShape.h"
#include "swf/SwfText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace swf {
namespace {

using testing::checkMediaMovies;
using testing::DecodedMedia;
using testing::PathPiece;
using testing_support::thrownCode;

constexpr int kDefineText = 11, kDefineText2 = 33, kDefineShape3 = 32, kPlaceObject2 = 26;

// A glyph of a triangle (a move and two lines, closed) and a curve, in em units.
void drawGlyph(SwfFont& font, int32_t key, uint16_t code, float scale) {
    SwfGlyph& glyph = *font.NewGlyph(key);
    glyph.code = code;
    // The advance is a fraction of the em and so is not multiplied by scale, unlike the bounds and
    // points.
    glyph.advance = 0.6f;
    glyph.bounds = {0, -700 * scale, 600 * scale, 0};
    glyph.MoveTo(0, 0);
    glyph.LineTo(600 * scale, 0);
    glyph.CurveTo(600 * scale, -350 * scale, 300 * scale, -700 * scale, 0, -700 * scale);
    glyph.ClosePath();
    glyph.EndDefinition();
}

SwfFont& fontWithGlyphs(SwfAnimation& movie, const char* name, float scale) {
    SwfFont& font = *movie.NewFont();
    font.BeginDefinition();
    font.SetName(name);
    // 'B' goes in before 'A', so the expected results show that glyphs are ordered by key: 'A' has
    // index 0 and 'B' index 1. The font is returned open for the caller to set flags and end it.
    drawGlyph(font, 'B', 'B', scale);
    drawGlyph(font, 'A', 'A', scale);
    return font;
}

int count(const std::vector<int>& codes, int code) {
    return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

TEST(TextMovie, FontsOfEachVersionAsTheCheckerReadsThem) {
    struct Case {
        int32_t swfVersion;
        float em;
        std::string fontLine;  // after the id
    };
    const Case cases[] = {
        {7, 1024, "version 2 flags 8f name Sans glyphs 2"},
        {8, 20480, "version 3 flags 8f name Sans glyphs 2"},
    };
    // The movies are held by pointer so that the addresses kept in written and fonts stay valid as
    // the vector grows.
    std::vector<std::unique_ptr<SwfAnimation>> movies;
    std::vector<SwfAnimation*> written;
    std::vector<SwfFont*> fonts;
    for (const auto& c : cases) {
        movies.push_back(std::make_unique<SwfAnimation>());
        movies.back()->swfVersion = c.swfVersion;
        // Turns the 1000-unit drawing into the version's em: 1.024 for 1024 units and 20.48 for
        // 20480.
        SwfFont& font = fontWithGlyphs(*movies.back(), "Sans", c.em / 1000);
        font.fontFlags = SwfFont::kBold | SwfFont::kItalic | SwfFont::kWideCodes | SwfFont::kLayout;
        // 0.875 is exact in binary, so the ascent is 896 or 17920 with no rounding to allow for.
        font.ascent = 0.875f * c.em;
        font.EndDefinition();
        fonts.push_back(&font);
        written.push_back(movies.back().get());
    }
    // Both movies go through a single check, and its results are read back by the same index.
    const auto check = checkMediaMovies(written);
    ASSERT_EQ(check.exitCode, 0) << check.output;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const DecodedMedia& decoded = check.movies.at(i);
        const std::string id = std::to_string(fonts[i]->characterId);
        EXPECT_EQ(decoded.linesStarting("font"), std::vector<std::string>{"font " + id + " " + c.fontLine});
        EXPECT_EQ(decoded.linesStarting("codes"), std::vector<std::string>{"codes 65 66"});
        // Rounds to the nearest unit: 0.6 x 1024 = 614.4 gives 614, and 0.6 x 20480 gives 12288.
        const int advance = static_cast<int>(0.6f * c.em + 0.5f);
        EXPECT_EQ(
            decoded.linesStarting("advances"),
            std::vector<std::string>{"advances " + std::to_string(advance) + " " + std::to_string(advance)});
        // Descent was not set, so it is expected as 0.
        EXPECT_EQ(
            decoded.linesStarting("layout"),
            std::vector<std::string>{"layout " + std::to_string(static_cast<int>(0.875f * c.em)) + " 0 0"});
        EXPECT_EQ(decoded.linesStarting("fontname"), std::vector<std::string>{"fontname " + id + " Sans"});
        // Each glyph: a move to the origin marked as the glyph's fill, a line, curves, a line back.
        const auto glyphs = decoded.glyphsOf(fonts[i]->characterId);
        ASSERT_EQ(glyphs.size(), 2u);
        for (const auto* glyph : glyphs) {
            const auto path = testing::rebuildPath(glyph->shape);
            // A move, a line, at least one curve piece and the closing line make four.
            ASSERT_GE(path.size(), 4u);
            EXPECT_EQ(path.front().kind, PathPiece::Kind::Move);
            EXPECT_EQ(path.front().to, (testing::Point{0, 0}));
            EXPECT_EQ(path.front().fill1, 1);
            // 600 em units become 614 at version 7 and 12288 at version 8.
            EXPECT_EQ(path[1].to, (testing::Point{std::lround(600 * (c.em / 1000)), 0}));
            EXPECT_EQ(path.back().to, (testing::Point{0, 0}));
            // The piece before the closing line ends where the curve did: -700 em units give -717
            // (from -716.8) or -14336.
            EXPECT_EQ(path[path.size() - 2].to, (testing::Point{0, std::lround(-700 * (c.em / 1000))}));
        }
    }
}

TEST(TextMovie, AFirstVersionFontCarriesItsInfo) {
    SwfAnimation movie;
    movie.swfVersion = 2;
    SwfFont& font = fontWithGlyphs(movie, "Old", 1.024f);
    font.fontFlags = SwfFont::kBold;
    font.EndDefinition();
    SwfAnimation emptyMovie;
    emptyMovie.swfVersion = 2;
    // A second movie holds a font with a name but no glyphs.
    SwfFont& empty = *emptyMovie.NewFont();
    empty.BeginDefinition();
    empty.SetName("Gone");
    empty.EndDefinition();

    const auto check = checkMediaMovies({&movie, &emptyMovie});
    ASSERT_EQ(check.exitCode, 0) << check.output;
    const DecodedMedia& decoded = check.movies.at(0);
    const std::string id = std::to_string(font.characterId);
    // DefineFont has no fields for flags or a name, so the checker shows 0 and a dash although
    // both were set. The name is found in the info tag below.
    EXPECT_EQ(decoded.linesStarting("font"),
              std::vector<std::string>{"font " + id + " version 1 flags 0 name - glyphs 2"});
    EXPECT_EQ(decoded.linesStarting("fontinfo"),
              std::vector<std::string>{"fontinfo " + id + " name Old codes 65 66"});
    EXPECT_EQ(decoded.glyphsOf(font.characterId).size(), 2u);
    EXPECT_EQ(count(decoded.tagCodes, 13), 1);
    EXPECT_EQ(count(decoded.tagCodes, 10), 1);
    // Without glyphs only the name remains.
    EXPECT_EQ(count(check.movies.at(1).tagCodes, 10), 0);
    EXPECT_EQ(check.movies.at(1).linesStarting("fontname"),
              std::vector<std::string>{"fontname " + std::to_string(empty.characterId) + " Gone"});
}

// A text of two runs in two fonts; 'Z' is in neither font and is dropped.
SwfText& twoRunText(SwfAnimation& movie, SwfFont& first, SwfFont& second) {
    // The fonts have to hold their glyphs by now, because AddGlyph drops a code it cannot find at
    // that moment.
    SwfText& text = *movie.NewText();
    text.BeginDefinition();
    // In twips the bounds are 0, -240, 2000 and 40; 100.01 x 20 = 2000.2 loses its fraction.
    text.SetBounds(0, -12, 100.01, 2);
    SwfTextRun& red = *text.NewRun(&first, 12);
    // The half alpha survives only in DefineText2, as 128; DefineText gives 255.
    red.SetColor(1, 0, 0, 0.5f);
    red.AddGlyph('A', 6.5f);
    red.AddGlyph('Z', 9);
    red.AddGlyph('B', 10);
    // No colour is set, so this run's record has none.
    SwfTextRun& plain = *text.NewRun(&second, 24);
    // A negative advance has to come through with its sign: -3 units are -60 twips.
    plain.AddGlyph('B', -3);
    text.EndDefinition();
    return text;
}

TEST(TextMovie, TextsReferToTheirFontsGlyphsAndAdvances) {
    struct Case {
        int32_t exportFlags;
        int code;
        std::string color;
    };
    const Case cases[] = {{0, kDefineText, "255 0 0 255"},
                          {SwfAnimation::kExportText2, kDefineText2, "255 0 0 128"}};
    std::vector<std::unique_ptr<SwfAnimation>> movies;
    std::vector<SwfAnimation*> written;
    std::vector<std::array<int, 3>> ids;
    for (const auto& c : cases) {
        movies.push_back(std::make_unique<SwfAnimation>());
        SwfAnimation& movie = *movies.back();
        movie.exportFlags = c.exportFlags;
        // 20.48 fits the 20480-unit em of DefineFont3, which NewFont picks at the default version.
        SwfFont& first = fontWithGlyphs(movie, "One", 20.48f);
        SwfFont& second = fontWithGlyphs(movie, "Two", 20.48f);
        first.EndDefinition();
        second.EndDefinition();
        SwfText& text = twoRunText(movie, first, second);
        EXPECT_EQ(text.textTag()->code, c.code);
        SwfObject& object = *text.NewObject();
        object.SetDepth(1);
        // The object is placed in a frame so that the movie shows the text as well as defining it.
        movie.NewFrame(true)->ShowObject(object, 0, false);
        ids.push_back({text.characterId, first.characterId, second.characterId});
        written.push_back(&movie);
    }
    const auto check = checkMediaMovies(written);
    ASSERT_EQ(check.exitCode, 0) << check.output;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const DecodedMedia& decoded = check.movies.at(i);
        EXPECT_EQ(count(decoded.tagCodes, cases[i].code), 1);
        // The checker lists both x bounds before the y bounds. The scale 65536 is 1.0 in 16.16
        // fixed point, so the matrix is the identity.
        EXPECT_EQ(decoded.linesStarting("text"),
                  std::vector<std::string>{"text " + std::to_string(ids[i][0]) +
                                           " bounds 0 2000 -240 40 matrix 65536 65536 0 0 0 0"});
        // Each glyph is shown as index:advance. In the first run 'A' is 0:130 and 'B' is 1:200,
        // with nothing left of 'Z'; the height of 12 reads 240.
        EXPECT_EQ(decoded.linesStarting("run"),
                  (std::vector<std::string>{"run font " + std::to_string(ids[i][1]) + " height 240 color " +
                                                cases[i].color + " x 0 y 0 glyphs 0:130 1:200",
                                            "run font " + std::to_string(ids[i][2]) +
                                                " height 480 color - x 0 y 0 glyphs 1:-60"}))
            << cases[i].code;
    }
}

TEST(TextMovie, TextsAsOutlinesPlaceAShapeOfScaledGlyphs) {
    SwfAnimation movie;
    // Must be set before NewText, because a text takes its outline shape when it is constructed.
    movie.exportFlags = SwfAnimation::kExportTextAsOutlines;
    SwfFont& font = *movie.NewFont();
    font.BeginDefinition();
    for (uint16_t code : {'l', 'm'}) {
        // The key equals the code because drawOutlines looks glyphs up by the run's code. No
        // bounds are set and the glyphs are left for the font to end.
        SwfGlyph& glyph = *font.NewGlyph(code);
        glyph.code = code;
        glyph.advance = 0.5f;
        glyph.MoveTo(0, 0);
        glyph.LineTo(1000, 0);
        glyph.LineTo(1000, -1000);
        glyph.ClosePath();
    }
    font.EndDefinition();
    SwfText& text = *movie.NewText();
    ASSERT_NE(text.outlineShape(), nullptr);
    text.BeginDefinition();
    SwfTextRun& run = *text.NewRun(&font, 12);  // 240 twips
    run.SetColor(0, 0, 1, 1);
    // The run's advance of 6 is 120 twips, the same as the glyph's 0.5 em at this height;
    // drawOutlines uses the glyph's.
    run.AddGlyph('l', 6);
    run.AddGlyph('m', 6);
    text.EndDefinition();
    // An outlined text makes no text tag, and its objects show the shape instead.
    EXPECT_EQ(text.textTag(), nullptr);
    SwfObject& object = *text.NewObject();
    EXPECT_EQ(object.character, text.outlineShape());
    object.SetDepth(1);
    movie.NewFrame(true)->ShowObject(object, 0, false);

    const auto check = checkMediaMovies({&movie});
    ASSERT_EQ(check.exitCode, 0) << check.output;
    const auto& codes = check.movies.at(0).tagCodes;
    // The text must reach the file only as a shape, with one tag defining it and one placing it.
    EXPECT_EQ(count(codes, kDefineText) + count(codes, kDefineText2), 0);
    EXPECT_EQ(count(codes, kDefineShape3), 1);
    EXPECT_EQ(count(codes, kPlaceObject2), 1);
    const auto shapes = testing::decodedMovies(check.output).at(0).shapes;
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].id, text.outlineShape()->characterId);
    EXPECT_EQ(shapes[0].fills, std::vector<std::string>{"solid 0 0 255 255"});
    // 1000 em units at 240 x 0.975 / 1000 = 0.234 make 234 twips; the second glyph starts at
    // 0.5 x 240 = 120 twips.
    const auto path = testing::rebuildPath(shapes[0]);
    std::vector<testing::Point> moves, ends;
    // Splits the path into starting points and the ends of drawn pieces, so each glyph's contour
    // can be compared apart from its pen position.
    for (const auto& piece : path) (piece.kind == PathPiece::Kind::Move ? moves : ends).push_back(piece.to);
    EXPECT_EQ(moves, (std::vector<testing::Point>{{0, 0}, {120, 0}}));
    // Each glyph has three ends, the last being the closing line back to its start. The second
    // glyph's are the first's moved right by 120.
    EXPECT_EQ(ends,
              (std::vector<testing::Point>{{234, 0}, {234, -234}, {0, 0}, {354, 0}, {354, -234}, {120, 0}}));
    // The fill is on side 0, as drawOutlines asks, whereas a font's glyphs carry theirs on side 1.
    EXPECT_EQ(path.front().fill0, 1);
}

TEST(TextMovie, ARunWhoseFontIsNotWrittenFailsTheWrite) {
    // Two ways for a font to be missing from the file: at version 8 it has a glyph but is never
    // ended, and at version 2 it is ended without glyphs, so its font tag is gone.
    for (bool firstVersionEmpty : {false, true}) {
        SwfAnimation movie;
        movie.swfVersion = firstVersionEmpty ? 2 : 8;
        SwfFont& font = *movie.NewFont();
        font.BeginDefinition();
        if (!firstVersionEmpty) drawGlyph(font, 'A', 'A', 1);
        SwfText& text = *movie.NewText();
        text.BeginDefinition();
        // In the empty font 'A' is not found and is dropped, but the run still refers to the font,
        // which is enough to fail.
        text.NewRun(&font, 10)->AddGlyph('A', 5);
        text.EndDefinition();
        if (firstVersionEmpty) font.EndDefinition();  // leaves only DefineFontName
        try {
            testing::writtenMovie(movie);
            ADD_FAILURE() << "written";
        } catch (const SwfException& error) {
            EXPECT_EQ(error.code(), SwfErrorCode::DefinitionStillOpen);
            // The error names the font and not the text that uses it.
            EXPECT_EQ(error.source(), &font);
        }
    }
}

TEST(TextMovie, TextsMadeByFramesBelongToThem) {
    SwfAnimation movie;
    SwfFrame& frame = *movie.NewFrame(true);
    SwfFont& font = *frame.NewFont();
    font.BeginDefinition();
    drawGlyph(font, 'A', 'A', 1.024f);
    SwfText& text = *frame.NewText();
    text.BeginDefinition();
    // A run needs a font, so null gives no run and adds nothing to the text.
    EXPECT_EQ(text.NewRun(nullptr, 10), nullptr);
    text.NewRun(&font, 10)->AddGlyph('A', 5);
    text.EndDefinition();
    // The text has ended but its font has not, so the write is refused. Ending the font is then
    // enough for the same movie to be written.
    EXPECT_EQ(thrownCode<SwfException>([&] { testing::writtenMovie(movie); }),
              SwfErrorCode::DefinitionStillOpen);
    font.EndDefinition();
    // The text is closed by now, so even a valid font gives no run.
    EXPECT_EQ(text.NewRun(&font, 10), nullptr);
    EXPECT_EQ(movie.NewFrame(false)->NewText(), nullptr);
    const auto check = checkMediaMovies({&movie});
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

}  // namespace
}  // namespace swf

namespace swf {
namespace {

TEST(TextMovie, TheCheckerRefusesAGlyphOutsideItsFont) {
    SwfAnimation movie;
    // The font has two glyphs, so its indices are 0 and 1.
    SwfFont& font = fontWithGlyphs(movie, "Two", 1.024f);
    font.EndDefinition();
    SwfText& text = *movie.NewText();
    text.BeginDefinition();
    text.NewRun(&font, 10)->AddGlyph('A', 5);
    text.EndDefinition();
    // A glyph record without a font keeps the index it was given.
    auto& glyphs = dynamic_cast<TagTextGlyphRecord&>(*text.textTag()->records.back());
    // Taking the font away keeps ResolveGlyphIndices from replacing the index with the right one
    // for 'A'.
    glyphs.SetFont(nullptr);
    glyphs.entries.clear();
    // Index 2 is one past the last glyph. AddGlyph raises the record's largest index to 2 as well,
    // so it is the checker that has to notice.
    glyphs.AddGlyph(100, 2, 'A');
    const auto check = checkMediaMovies({&movie});
    EXPECT_NE(check.exitCode, 0);
    EXPECT_NE(check.output.find("glyph 2 is not in font " + std::to_string(font.characterId)),
              std::string::npos)
        << check.output;
}

}  // namespace
}  // namespace swf

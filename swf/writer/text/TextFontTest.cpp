/*
 * Checks how a font and its glyphs fill their tags, reading the tag objects or their written bytes
 * directly. The cases vary the movie's SWF version, since it decides which font tag is used and
 * how names, flags and advances are stored. Most of them open a font, add glyphs and then end it,
 * because the code table and shapes are looked at once the font has ended.
 */
#include "SwfTesting.h"
#include "swf/DefineFontInfoTag.h"
#include "swf/DefineFontNameTag.h"
#include "swf/DefineFontTag.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfFont.h"
#include "swf/TagWriting.h"

#include <gtest/gtest.h>

#include <string>

namespace swf {
namespace {

using testing::Bytes;

// Holds only what the tag's own Write emits, so for a font tag the name length sits at index 4,
// after the id, flags and language.
Bytes body(SwfTag& tag) {
    return testing::writtenBits([&](SwfBitWriter& writer) { tag.Write(writer); });
}

SwfFont& openFont(SwfAnimation& movie) {
    SwfFont& font = *movie.NewFont();
    font.BeginDefinition();
    return font;
}

// The glyph is left open on purpose: ending the font has to end it too. Its advance is half an em
// and its bounds are in glyph units.
SwfGlyph& squareGlyph(SwfFont& font, int32_t key, uint16_t code) {
    SwfGlyph& glyph = *font.NewGlyph(key);
    glyph.code = code;
    glyph.advance = 0.5f;
    glyph.bounds = {0, -700, 500, 0};
    glyph.MoveTo(0, 0);
    glyph.LineTo(500, 0);
    glyph.LineTo(500, -700);
    glyph.ClosePath();
    return glyph;
}

TEST(TextFonts, TheSwfVersionChoosesTheFontTags) {
    struct Case {
        int32_t swfVersion;
        uint16_t fontCode;
    };
    // Version 2 gives DefineFont (10), versions 3 and 7 give DefineFont2 (48), and 8 and 10 give
    // DefineFont3 (75).
    for (const auto& c : {Case{2, 10}, Case{3, 48}, Case{7, 48}, Case{8, 75}, Case{10, 75}}) {
        SwfAnimation movie;
        movie.swfVersion = c.swfVersion;
        SwfFont& font = *movie.NewFont();
        ASSERT_NE(font.fontTag(), nullptr);
        EXPECT_EQ(font.fontTag()->code, c.fontCode) << c.swfVersion;
        EXPECT_EQ(font.fontTag()->characterId, font.characterId);
        EXPECT_EQ(font.fontNameTag()->fontId, font.characterId);
        // DefineFont needs a separate info tag beside the font and name tags, hence three instead
        // of two.
        EXPECT_EQ(font.definitionTags.size(), c.fontCode == 10 ? 3u : 2u);
        EXPECT_EQ(font.fontInfoTag() != nullptr, c.fontCode == 10);
    }
    for (const auto& c : {Case{5, 13}, Case{6, 62}}) {
        SwfAnimation movie;
        movie.swfVersion = c.swfVersion;
        // Built directly with 1 because NewFont makes no info tag at versions 3 and 7. The info
        // tag is then DefineFontInfo (13) at version 5 and DefineFontInfo2 (62) at version 6.
        SwfFont font(&movie, 1);
        EXPECT_EQ(font.fontInfoTag()->code, c.fontCode) << c.swfVersion;
    }
    SwfAnimation movie;
    movie.cubicTolerance = 0.25;
    EXPECT_EQ(movie.NewFont()->curveTolerance, 0.25);
    // A frame made with false gives no font; one made with true gives a DefineFont3 at the default
    // version.
    EXPECT_EQ(movie.NewFrame(false)->NewFont(), nullptr);
    EXPECT_EQ(movie.NewFrame(true)->NewFont()->fontTag()->code, 75);
}

TEST(TextFonts, NamesKeep31BytesAndTheTagsCountTheirNul) {
    const std::string forty(40, 'n');
    struct Case {
        std::string name;
        size_t kept;
    };
    for (const auto& c : {Case{forty, 31}, Case{"Sans5", 5}, Case{"", 0}}) {
        SwfAnimation movie;
        movie.swfVersion = 2;
        SwfFont& first = openFont(movie);
        first.SetName(c.name);
        squareGlyph(first, 'a', 'a');
        first.EndDefinition();
        EXPECT_EQ(first.name().size(), c.kept);
        // The info tag counts the NUL only if there is a name: 40 letters give 32, five give 6,
        // none gives 0.
        EXPECT_EQ(first.fontInfoTag()->nameLength, c.kept == 0 ? 0 : c.kept + 1) << c.name;
        EXPECT_EQ(first.fontNameTag()->fontName.view(), c.name.substr(0, c.kept));

        // The version is read when a font is made, so the same movie can now produce a
        // DefineFont3.
        movie.swfVersion = 8;
        SwfFont& third = openFont(movie);
        third.SetName(c.name);
        third.EndDefinition();
        const Bytes bytes = body(*third.fontTag());
        // Here an empty name still counts its zero byte, so the length is 1 and not 0.
        EXPECT_EQ(bytes[4], c.kept + 1) << c.name;
        // For "Sans5" this is 5 + 6 + 2 = 13 bytes.
        EXPECT_EQ(bytes.size(), 5 + c.kept + 1 + 2) << c.name;  // the name, or one zero byte, and the count
    }
}

TEST(TextFonts, EndingWithoutGlyphsKeepsWhatEachVersionNeeds) {
    SwfAnimation movie;
    movie.swfVersion = 2;
    SwfFont& first = openFont(movie);
    first.fontFlags = SwfFont::kBold;
    first.EndDefinition();
    // Without glyphs the font and info tags are dropped, and the font no longer points at a font
    // tag.
    ASSERT_EQ(first.definitionTags.size(), 1u);
    EXPECT_EQ(first.definitionTags[0]->code, ToCode(SwfTagCode::DefineFontName));
    EXPECT_EQ(first.fontTag(), nullptr);
    EXPECT_EQ(first.state, SwfDefinition::Closed);

    movie.swfVersion = 7;
    SwfFont& second = openFont(movie);
    second.SetName("S");
    second.fontFlags = SwfFont::kBold | SwfFont::kItalic | SwfFont::kLayout;
    second.EndDefinition();
    // The layout flag was asked for but is left out, as there are no glyphs to lay out.
    EXPECT_EQ(second.fontTag()->flags,
              DefineFontTag::kWideOffsets | DefineFontTag::kBold | DefineFontTag::kItalic);
    EXPECT_EQ(second.fontTag()->codeTable, nullptr);
    // id, flags, language, name length, the name and its NUL, and no glyphs: nothing more
    const Bytes bytes = body(*second.fontTag());
    // The first two bytes, the id, are skipped. 0B is wide offsets 08, italic 02 and bold 01.
    EXPECT_EQ(Bytes(bytes.begin() + 2, bytes.end()), testing::hexBytes("0B 00 02 53 00 00 00"));
}

TEST(TextFonts, StyleFlagsAndAdvancesFollowTheVersion) {
    struct Case {
        int32_t swfVersion;
        uint16_t advance;
    };
    // The advance of 0.5 em is scaled to the tag's units: 0.5 x 1024 = 512 for DefineFont2 and 0.5
    // x 20480 = 10240 for DefineFont3.
    for (const auto& c : {Case{7, 512}, Case{8, 10240}}) {
        SwfAnimation movie;
        movie.swfVersion = c.swfVersion;
        SwfFont& font = openFont(movie);
        font.fontFlags = SwfFont::kBold | SwfFont::kItalic | SwfFont::kWideCodes | SwfFont::kLayout;
        font.ascent = 905.7f;
        font.descent = 212.2f;
        squareGlyph(font, 0x20AC, 0x20AC);
        font.EndDefinition();
        DefineFontTag& tag = *font.fontTag();
        // 8F is layout 80, wide offsets 08, wide codes 04, italic 02 and bold 01.
        EXPECT_EQ(tag.flags, 0x8F) << c.swfVersion;
        // Ascent and descent are cut to whole units, not rounded: 905.7 gives 905. Unlike the
        // advance, they are not scaled.
        EXPECT_EQ(tag.ascent, 905);
        EXPECT_EQ(tag.descent, 212);
        ASSERT_EQ(tag.advances.size(), 1u);
        EXPECT_EQ(tag.advances[0], c.advance);
        EXPECT_EQ(tag.bounds[0], (DefineFontTag::Box{0, -700, 500, 0}));
        EXPECT_EQ(tag.codeTable->codes, std::vector<uint16_t>{0x20AC});
    }
}

TEST(TextFonts, GlyphsAreWrittenInKeyOrderAndFoundByKey) {
    SwfAnimation movie;
    SwfFont& font = *movie.NewFont();
    EXPECT_EQ(font.NewGlyph(1), nullptr);  // not open yet
    font.BeginDefinition();
    // The keys are added out of order so that insertion order and key order differ.
    for (int32_t key : {7, 3, 5}) squareGlyph(font, key, static_cast<uint16_t>('a' + key));
    SwfGlyph* five = font.FindGlyph(5);
    ASSERT_NE(five, nullptr);
    // Asking for a key that exists returns its glyph instead of adding a second one.
    EXPECT_EQ(font.NewGlyph(5), five);
    EXPECT_EQ(font.GlyphCount(), 3u);
    EXPECT_EQ(font.fontTag()->glyphCount, 3u);
    // An index is the glyph's place among the sorted keys 3, 5, 7, and -1 marks a key that is not
    // there.
    EXPECT_EQ(font.GlyphIndex(3), 0);
    EXPECT_EQ(font.GlyphIndex(5), 1);
    EXPECT_EQ(font.GlyphIndex(7), 2);
    EXPECT_EQ(font.GlyphIndex(4), -1);
    EXPECT_EQ(font.FindGlyph(4), nullptr);
    font.EndDefinition();
    EXPECT_EQ(font.NewGlyph(9), nullptr);
    EXPECT_EQ(font.fontTag()->codeTable->codes, (std::vector<uint16_t>{'a' + 3, 'a' + 5, 'a' + 7}));
    ASSERT_EQ(font.fontTag()->glyphShapes.size(), 3u);
    // Key 5 was added last but has index 1, so its shape must stand second.
    EXPECT_EQ(font.fontTag()->glyphShapes[1], five->GetShape());
}

TEST(TextFonts, GlyphsRecordRoundedStepsAndDrawThemWhenTheyClose) {
    SwfAnimation movie;
    SwfFont& font = openFont(movie);
    SwfGlyph& glyph = *font.NewGlyph('x');
    glyph.MoveTo(2.5f, -2.5f);
    glyph.LineTo(1e20f, 0);  // beyond what an outline holds: dropped
    glyph.LineTo(10.4f, -2.5f);
    glyph.CurveTo(12, 0, 14, 4, 10, 10);
    glyph.ClosePath();
    // Five calls leave four commands, since the line that was out of range is missing.
    ASSERT_EQ(glyph.commands().size(), 4u);
    const auto* move = dynamic_cast<const SwfMoveTo*>(glyph.commands()[0].get());
    ASSERT_NE(move, nullptr);
    // Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    EXPECT_EQ(move->x, 3);
    EXPECT_EQ(move->y, -3);
    const auto* line = dynamic_cast<const SwfLineTo*>(glyph.commands()[1].get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x, 10);
    // Nothing reaches the shape while the glyph is open.
    EXPECT_TRUE(glyph.GetShape()->records.empty());

    // The font ends the glyph that is still open, so its shape is complete.
    font.EndDefinition();
    EXPECT_EQ(glyph.state, SwfDefinition::Closed);
    const auto& records = glyph.GetShape()->records;
    // Only a minimum is checked, because the number of pieces a curve makes depends on the
    // tolerance.
    ASSERT_GE(records.size(), 3u);
    const auto* first = dynamic_cast<const TagChangeRecord*>(records.front().get());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->glyphMarker);
    EXPECT_EQ(first->moveX, 3);
    EXPECT_EQ(first->moveY, -3);
    EXPECT_EQ(records.back()->Kind(), TagShapeRecord::RecordKind::End);
    glyph.LineTo(0, 0);
    // A closed glyph ignores further steps.
    EXPECT_EQ(glyph.commands().size(), 4u);
}

TEST(TextFonts, ClosingTheFontCachesEndsTheirFontsAndEmptiesThem) {
    SwfAnimation movie;
    SwfFont& horizontal = openFont(movie);
    SwfFont& vertical = openFont(movie);
    SwfFont& uncached = openFont(movie);
    // Only the addresses matter here: they serve as distinct cache keys.
    int keys[2];
    movie.fontCaches[0][&keys[0]] = &horizontal;
    movie.fontCaches[1][&keys[1]] = &vertical;
    squareGlyph(horizontal, 'a', 'a');
    movie.CloseFontCaches();
    EXPECT_EQ(horizontal.state, SwfDefinition::Closed);
    EXPECT_EQ(vertical.state, SwfDefinition::Closed);
    // Fonts outside both caches are not touched.
    EXPECT_EQ(uncached.state, SwfDefinition::Open);
    EXPECT_TRUE(movie.fontCaches[0].empty());
    EXPECT_TRUE(movie.fontCaches[1].empty());
    // A second call finds the caches empty and must do nothing.
    movie.CloseFontCaches();
}

}  // namespace
}  // namespace swf

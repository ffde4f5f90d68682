// Fonts, glyphs and texts with the n-th allocation failing, for every n until they run through
// (this program's allocation functions are replaced, see FailingAllocation.h).
#include "FailingAllocation.h"
#include "SwfTesting.h"
#include "swf/DefineFontTag.h"
#include "swf/DefineTextTag.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfFont.h"
#include "swf/SwfShape.h"
#include "swf/SwfText.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

using testing::failEachAllocation;
using testing::failEachWrite;

// Fills in the fields and a closed outline of one line and one curve, whose box is the bounds
// given: x from 0 to 500, y from -700 to 0. The glyph's definition is left open.
void drawGlyph(SwfGlyph& glyph, uint16_t code) {
    glyph.code = code;
    glyph.advance = 0.5f;
    glyph.bounds = {0, -700, 500, 0};
    glyph.MoveTo(0, 0);
    glyph.LineTo(500, 0);
    glyph.CurveTo(500, -300, 300, -700, 0, -700);
    glyph.ClosePath();
}

// A movie of a font of three glyphs and a text of two runs in it, as far as `stage` goes.
void buildMovie(SwfAnimation& movie, bool endFont) {
    SwfFont& font = *movie.NewFont();
    font.BeginDefinition();
    font.SetName("Sans");
    font.fontFlags = SwfFont::kLayout | SwfFont::kWideCodes;
    for (uint16_t code : {'c', 'a', 'b'}) drawGlyph(*font.NewGlyph(code), code);
    // With `endFont` false the font and its three glyphs stay open, so the caller can end them
    // itself while allocations fail.
    if (endFont) font.EndDefinition();
}

TEST(TextOutOfMemory, GlyphsFontsAndTextsEndWholeOrStayOpen) {
    SwfAnimation reference;
    buildMovie(reference, true);
    const testing::Bytes expected = testing::writtenMovie(reference);

    // Each attempt calls NewFont on this one movie again, so it may gather fonts of broken
    // attempts. That is why its bytes are not compared and `fresh` is built for the steps below.
    SwfAnimation movie;
    EXPECT_GT(failEachAllocation([&] { buildMovie(movie, false); }, [] { return true; }), 5);
    // Only the last, complete attempt is kept: the movie's last font.
    SwfAnimation fresh;
    buildMovie(fresh, false);
    auto& font = static_cast<SwfFont&>(*fresh.characters().back());
    SwfGlyph& glyph = *font.FindGlyph('a');
    // After a failure the glyph must be open with an empty shape; records left behind would be
    // followed by a second outline on the next attempt.
    EXPECT_GT(failEachAllocation(
                  [&] { glyph.EndDefinition(); },
                  [&] { return glyph.state == SwfDefinition::Open && glyph.GetShape()->records.empty(); }),
              1);
    EXPECT_GT(
        failEachAllocation([&] { font.EndDefinition(); }, [&] { return font.state == SwfDefinition::Open; }),
        1);
    // Equal bytes show that the failed attempts at ending the glyph and the font left no trace in
    // the output.
    EXPECT_EQ(testing::writtenMovie(fresh), expected);

    SwfText& text = *fresh.NewText();
    text.BeginDefinition();
    EXPECT_GT(failEachAllocation(
                  [&] {
                      SwfTextRun* run = text.NewRun(&font, 12);
                      for (uint16_t code : {'a', 'b', 'c', 'a'}) run->AddGlyph(code, 6);
                  },
                  [] { return true; }),
              1);
    EXPECT_GT(
        failEachAllocation([&] { text.EndDefinition(); },
                           [&] { return text.state == SwfDefinition::Open && text.definitionTags.empty(); }),
        3);
    ASSERT_NE(text.textTag(), nullptr);
    // Each attempt above asked for a run of its own, so the number of runs depends on how many
    // failed. The check therefore counts two records per run instead of a fixed number.
    EXPECT_EQ(text.textTag()->records.size(), 2 * text.runs().size());
    EXPECT_GT(failEachWrite(fresh), 5);
    EXPECT_GT(testing::writtenMovie(fresh).size(), expected.size());
}

// A text as outlines of a font of three glyphs, ended unless `end` is false.
SwfText& outlineText(SwfAnimation& movie, bool end) {
    movie.exportFlags = SwfAnimation::kExportTextAsOutlines;
    buildMovie(movie, true);
    auto& font = static_cast<SwfFont&>(*movie.characters().back());
    SwfText& text = *movie.NewText();
    text.BeginDefinition();
    SwfTextRun& run = *text.NewRun(&font, 12);
    run.SetColor(1, 0, 0, 1);
    for (uint16_t code : {'a', 'b', 'c', 'a'}) run.AddGlyph(code, 6);
    if (end) text.EndDefinition();
    return text;
}

TEST(TextOutOfMemory, TextsAsOutlinesDrawTheirShapeOnceWhateverFailedBefore) {
    SwfAnimation reference;
    outlineText(reference, true);
    SwfAnimation movie;
    SwfText& text = outlineText(movie, false);
    // The shape that takes the outlines must also be open and without paths after a failure, or
    // the next attempt would draw the glyphs twice and the bytes below would differ from the
    // reference.
    EXPECT_GT(failEachAllocation([&] { text.EndDefinition(); },
                                 [&] {
                                     return text.state == SwfDefinition::Open &&
                                            text.outlineShape()->state == SwfDefinition::Open &&
                                            text.outlineShape()->outline().subPaths().empty();
                                 }),
              5);
    EXPECT_EQ(testing::writtenMovie(movie), testing::writtenMovie(reference));
}

}  // namespace
}  // namespace swf

// Texts of the font engine over a real TrueType file: their bounds, outlines
// and text paths land where fontTools puts the same glyphs, and bad fonts,
// glyph buffers and outs are refused without leaving anything behind.
#include "FontOutlines.h"
#include "KIVFixture.h"
#include "TestTexts.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_fz.h"
#include "kiv/kiv_rov.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Texts = kivhost_testing::KIVFixture;
using kivhost_testing::fontToolsGlyph;
using kivhost_testing::FontToolsGlyph;

// Builds one-glyph texts from a real font file and compares what the host answers with numbers
// worked out from fontTools' reading of the same glyph. Every host row is looked up by name
// through hostProc, so the tests go the way a client goes. In the matching test one text feeds
// three measurements: its integer box, its outlines in a shared path, and the bounds of a text
// path made from it. The other test hands in unusable fonts, glyph counts and outs. Containers are
// given back through release, errors through KIVHost_ErrorRelease.
template <typename Procedure>
Procedure hostProc(const char* interfaceName, const char* fullName) {
    // The cast is unchecked: Procedure has to be the real signature of the row named by fullName,
    // or the call passes its arguments wrongly.
    return reinterpret_cast<Procedure>(KIVHost_GetAcquireProc()(interfaceName, "", fullName));
}

void release(KIVContainer container) {
    hostProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc")(container);
}

using Glyph = kivhost_testing::TestGlyph;

// A text [new] of the glyphs at size s (y up), or null with the error released.
KIVContainer newText(KIVContainer font, float s, const Glyph* glyphs, KIVUInt32 count,
                     KIVErr* error = nullptr) {
    // A plain scale with no translation, so a glyph lands exactly where its record puts it and
    // expectedBounds can add x and y without a matrix offset.
    const KIVMatrix charMatrix{s, 0, 0, s, 0, 0};
    return kivhost_testing::newTestText(font, &charMatrix, std::vector<Glyph>(glyphs, glyphs + count), error);
}

// fontTools' bounds of the glyph drawn at size s from (x, y).
void expectedBounds(const FontToolsGlyph& glyph, float s, float x, float y, double out[4]) {
    // Bounds run left, bottom, right, top, so even indices take x and odd ones y. In a font of
    // 2048 units per em, a left edge of 1024 at size 40 and x 12.5 becomes 1024 * 40 / 2048 + 12.5
    // = 32.5.
    for (int i = 0; i < 4; ++i) out[i] = glyph.bounds[i] * s / glyph.unitsPerEm + (i % 2 ? y : x);
}

TEST_F(Texts, BoundsOutlinesAndTextPathsMatchFontToolsOnARealFont) {
    KIVContainer font = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
    ASSERT_NE(font, nullptr);
    KIVInt32 units = 0;
    EXPECT_EQ(hostProc<FZFontDictGetUnitsPerEmProc>("FZFontDictInterface",
                                                    "FZFontDictGetUnitsPerEmProc")(font, &units),
              nullptr);
    // The two letters cover different outlines: H is made of straight lines alone, g brings
    // curves.
    for (char character : {'H', 'g'}) {
        const FontToolsGlyph glyph = fontToolsGlyph(character);
        ASSERT_TRUE(glyph.read) << glyph.failure;
        EXPECT_EQ(units, glyph.unitsPerEm);
        // A fractional x and a negative y make a dropped offset or a flipped sign show up in the
        // bounds. Both values are exact in a float.
        const float s = 40, x = 12.5f, y = -3;
        const Glyph record{glyph.glyphId, x, y};
        KIVContainer text = newText(font, s, &record, 1);
        ASSERT_NE(text, nullptr) << character;
        double expected[4];
        expectedBounds(glyph, s, x, y, expected);

        KIVInt32 box[4] = {};
        ASSERT_EQ(
            hostProc<FZTextGetBoundingBox>("FZTextInterface", "FZTextGetBoundingBox")(text, nullptr, box),
            nullptr);
        // The box is in whole units and must enclose the glyph, so its low edges round down and
        // its high edges round up: -3.4 gives -4 as a low edge, 32.1 gives 33 as a high one.
        EXPECT_EQ(box[0], std::floor(expected[0])) << character;
        EXPECT_EQ(box[1], std::floor(expected[1])) << character;
        EXPECT_EQ(box[2], std::ceil(expected[2])) << character;
        EXPECT_EQ(box[3], std::ceil(expected[3])) << character;

        // Outlines asked at 2048 units per point, as the export plug-in asks them.
        KIVContainer shared = nullptr;
        ASSERT_EQ(hostProc<ROVNewSharedBezierPathProc>("ROVSharedBezierPathInterface",
                                                       "ROVNewSharedBezierPathProc")(&shared, 16),
                  nullptr);
        const KIVMatrix request{2048, 0, 0, 2048, 0, 0};
        // Wide enough to leave the glyph whole even when measured in the scaled units, where x =
        // 12.5 is 12.5 * 2048 = 25600.
        const KIVInt32 clip[4] = {-100000, -100000, 100000, 100000};
        ASSERT_EQ(hostProc<FZTextGetOutlines>("FZTextInterface", "FZTextGetOutlines")(text, &request, clip, 4,
                                                                                      shared),
                  nullptr);
        KIVInt32 count = 0;
        const KIVInt32* ops = nullptr;
        const float* points = nullptr;
        ASSERT_EQ(hostProc<ROVSharedBezierPathGetStateProc>("ROVSharedBezierPathInterface",
                                                            "ROVSharedBezierPathGetStateProc")(shared, &count,
                                                                                               &ops, &points),
                  nullptr);
        // Asserted, not just expected: the checks below read ops[0] and ops[count - 1], which need
        // a filled array.
        ASSERT_GT(count, 4);
        EXPECT_EQ(ops[0], kROVPathMove);
        EXPECT_EQ(ops[count - 1], kROVPathClose);
        EXPECT_EQ(character == 'g', std::find(ops, ops + count, KIVInt32(kROVPathCurve)) != ops + count)
            << "H is straight lines, g has curves";

        // The text path holds the same outlines in user space, with exact bounds.
        KIVContainer path = nullptr;
        ASSERT_EQ(hostProc<ROVNewPathNewTextPathV4>("ROVNewPathInterface", "ROVNewPathNewTextPathV4")(
                      &path, text, 0, 0, nullptr, 4, 0, nullptr),
                  nullptr);
        // Starts as an inverted rectangle, so a call that succeeds without writing its bounds
        // cannot pass the comparison below.
        float bounds[4] = {1, 1, 0, 0};
        ASSERT_EQ(hostProc<ROVPathGetBoundingBoxProc>("ROVPathInterface",
                                                      "ROVPathGetBoundingBoxProc")(path, nullptr, bounds),
                  nullptr);
        // The host answers floats while the reference is in doubles, hence a tolerance. Unlike the
        // box above, these bounds are not rounded to whole units.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(bounds[i], expected[i], 0.01) << character << " " << i;
        KIVInt32 type = -1;
        hostProc<ROVPathGetPathTypeProc>("ROVPathInterface", "ROVPathGetPathTypeProc")(path, &type);
        EXPECT_EQ(type, kROVPathComputed);
        for (KIVContainer object : {path, shared, text}) release(object);
    }
    // Released after the loop because both letters' texts are made from this one font.
    release(font);
}

TEST_F(Texts, BadFontsGlyphBuffersAndOutsAreRefused) {
    EXPECT_EQ(KIVHost_LoadFont(kivhost_testing::kTestFontPath, L"No Such Face"), nullptr)
        << "GDI answers another face for a name the file does not hold";
    EXPECT_EQ(KIVHost_LoadFont(L"Z:\\no\\such\\font.ttf", kivhost_testing::kTestFontFace), nullptr);

    KIVContainer font = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
    ASSERT_NE(font, nullptr);
    const Glyph glyph{43, 0, 0};
    KIVErr error = nullptr;
    // A refused text comes back as null together with an error the caller owns, so both are
    // checked and the error is given back.
    EXPECT_EQ(newText(nullptr, 10, &glyph, 1, &error), nullptr);
    EXPECT_NE(error, nullptr) << "no font";
    KIVHost_ErrorRelease(error);
    EXPECT_EQ(newText(font, 10, &glyph, 0, &error), nullptr);
    EXPECT_NE(error, nullptr) << "no glyphs";
    KIVHost_ErrorRelease(error);

    KIVContainer text = newText(font, 10, &glyph, 1);
    ASSERT_NE(text, nullptr);
    release(font);  // the text holds its font
    KIVInt32 box[4] = {};
    // Asked after the test's own reference to the font is gone: the bounds still need the font's
    // outlines, so success shows that the text keeps it alive.
    EXPECT_EQ(hostProc<FZTextGetBoundingBox>("FZTextInterface", "FZTextGetBoundingBox")(text, nullptr, box),
              nullptr);
    KIVErr refused = hostProc<ROVNewPathNewTextPathV4>("ROVNewPathInterface", "ROVNewPathNewTextPathV4")(
        nullptr, text, 0, 0, nullptr, 0, 0, nullptr);
    EXPECT_NE(refused, nullptr) << "no out";
    KIVHost_ErrorRelease(refused);
    const KIVMatrix request{1, 0, 0, 1, 0, 0};
    // The text itself is passed where the shared path belongs. It is a live container of another
    // kind, so a check for null alone would let it through.
    refused =
        hostProc<FZTextGetOutlines>("FZTextInterface", "FZTextGetOutlines")(text, &request, nullptr, 0, text);
    EXPECT_NE(refused, nullptr) << "a text is no shared path";
    KIVHost_ErrorRelease(refused);
    release(text);
}

}  // namespace

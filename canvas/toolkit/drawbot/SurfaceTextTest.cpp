/*
 * Draws text on real GDI+ surfaces and judges it by the ink it leaves. The fixture holds a
 * supplier, a font and a brush; textScene hands a new 200 by 100 surface to a drawing callback and
 * returns the bounds of the ink, which alignment tests compare with figures worked out from the
 * font's measurements. Other tests read the pixels themselves, to compare whole pictures or to
 * count marks. Text that cannot show, because it is empty or flattened, must leave no ink and
 * raise no report. Random texts may fail, but only with known codes and with the state stack
 * whole.
 */
#include "OSSurfaceInterface.h"
#include "TextRendering.h"
#include "canvas_drawbot/Handles.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "testing/DrawbotTesting.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace zelui::drawbot;
using zelcore::geom::Matrix3x3;

constexpr ColorRGBA kBlack{0, 0, 0, 1};

class SurfaceText : public testing::Test {
protected:
    // The state stack must be balanced before the picture is judged. The verdict's box holds the
    // left, top, right and bottom of the ink, and four zeros when there is none.
    drawbot_testing::PngVerdict textScene(const std::function<void(SurfaceInterface&)>& draw) {
        zelui::utility::SharedPImpl<SurfaceInterface> surface(supplier->MakeBitmapSurface(200, 100));
        draw(*surface);
        EXPECT_EQ(dynamic_cast<OSSurfaceInterface&>(*surface).savedStateCount(), 0u);
        auto verdict = drawbot_testing::judgeSurface(*surface, dir / L"text.png");
        EXPECT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
        return verdict;
    }

    // Comes first so that it is destroyed last, after the brush, font and supplier have let go of
    // their GDI+ objects. The font and brush follow the supplier because their initialisers use
    // it.
    drawbot_testing::GdiPlusSession gdiplus;
    core_testing::ScopedRecordingErrorManager errors;
    zelui::utility::SharedPImpl<SupplierInterface> supplier = drawbot_testing::makeSupplier();
    testing_support::TempDir dir{L"text"};
    FontP font{*supplier, L"Tahoma", nullptr, 20};
    BrushP black{*supplier, kBlack};
};

// useClearType gets the transform, policy and smoothing settings as arguments, so the decision is
// checked without a surface and whatever the machine's own settings are.
TEST(ClearTypeDecision, OnlyUnscaledAntiAliasedTextWithClearTypeSmoothing) {
    Matrix3x3 identity, moved, scaled, nearly;
    moved.Translate(30, -7);
    scaled.ScaleAbout(2, 2, 0, 0);
    // Close enough to 1 to count as unscaled, so the comparison of the scale needs a tolerance of
    // at least 0.0005.
    nearly.m[0] = 1.0005f;
    struct Case {
        // A reference, so the matrices above have to outlive the table.
        const Matrix3x3& transform;
        AntiAliasPolicy policy;
        bool smoothing;
        UINT type;
        bool clearType;
    };
    // The first three rows say yes. Each of the other four changes one condition of the first row:
    // the scale, the policy, the smoothing switch or the smoothing type.
    const Case cases[] = {
        {identity, AntiAliasPolicy::AntiAlias, true, FE_FONTSMOOTHINGCLEARTYPE, true},
        {moved, AntiAliasPolicy::HighQuality, true, FE_FONTSMOOTHINGCLEARTYPE, true},
        {nearly, AntiAliasPolicy::AntiAlias, true, FE_FONTSMOOTHINGCLEARTYPE, true},
        {scaled, AntiAliasPolicy::AntiAlias, true, FE_FONTSMOOTHINGCLEARTYPE, false},
        {identity, AntiAliasPolicy::None, true, FE_FONTSMOOTHINGCLEARTYPE, false},
        {identity, AntiAliasPolicy::AntiAlias, false, FE_FONTSMOOTHINGCLEARTYPE, false},
        {identity, AntiAliasPolicy::AntiAlias, true, FE_FONTSMOOTHINGSTANDARD, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(useClearType(c.transform, c.policy, c.smoothing, c.type), c.clearType) << i;
    }
}

TEST_F(SurfaceText, MeasuringOnTheSurfaceMatchesTheFont) {
    zelui::utility::SharedPImpl<SurfaceInterface> surface(supplier->MakeBitmapSurface(10, 10));
    // Empty and null text both measure 0 and raise no report. The length -1 stands for the whole
    // text up to its zero.
    EXPECT_EQ(surface->MeasureTextWidth(*font, L"", -1), 0);
    EXPECT_EQ(surface->MeasureTextWidth(*font, nullptr, -1), 0);
    EXPECT_NEAR(surface->MeasureTextWidth(*font, L"Hello", -1), font->MeasureWidth(L"Hello", -1), 0.5f);
    EXPECT_FALSE(dynamic_cast<OSSurfaceInterface&>(*surface).isDirty()) << "measuring draws nothing";
    EXPECT_TRUE(errors->reports.empty());
}

// The ink of a text as wide as `width` measures lies about the origin as aligned.
TEST_F(SurfaceText, AlignmentIsTakenAboutTheOriginAndTheBaselineIsItsY) {
    const wchar_t* text = L"HHHH";
    const float width = font->MeasureWidth(text, -1);
    struct Case {
        TextAlignment alignment;
        float left;  // where the measured extent starts
    };
    // The origin lies in the middle of the 200 wide surface, so the text has 100 units to either
    // side. A width of 50 would start at 100, 75 and 50.
    const Case cases[] = {{TextAlignment::Left, 100},
                          {TextAlignment::Center, 100 - width / 2},
                          {TextAlignment::Right, 100 - width}};
    for (const auto& c : cases) {
        const auto verdict = textScene([&](SurfaceInterface& s) {
            s.DrawText(*black, *font, text, {100, 60}, c.alignment);
        });
        const int a = static_cast<int>(c.alignment);
        // The ink may stray two pixels past the measured extent on either side, but no more.
        EXPECT_GE(verdict.box[0], c.left - 2) << a;
        EXPECT_LE(verdict.box[2], c.left + width + 2) << a;
        // A few stray pixels would satisfy the two limits above, so the ink must also fill most of
        // the width. It stays narrower than the measure because each H has blank space at its
        // sides.
        EXPECT_GT(verdict.box[2] - verdict.box[0], width * 0.7f) << a;
        EXPECT_NEAR(verdict.box[3], 60, 1.5) << a << ": H stands on the baseline";
        // Capitals are taken as 0.72 of the size: 0.72 * 20 is 14.4, which puts the top near 45.6.
        EXPECT_NEAR(verdict.box[1], 60 - 0.72f * 20, 3) << a << ": and is as tall as its cap height";
    }
    EXPECT_TRUE(errors->reports.empty());
}

// One Latin character takes the glyph path (under this Wine only one character
// passes the Latin check): the origin moves by its measured extent for centre and
// right alignment, and its y stays the baseline.
TEST_F(SurfaceText, ASingleLatinCharacterIsAlignedByMovingItsOrigin) {
    const float width = font->MeasureWidth(L"H", -1);
    // The expected middles lie half a width apart. Over 8 that is more than 4, beyond the
    // tolerance of 2.5, so a glyph placed by the wrong alignment fails; with a narrow glyph it
    // could pass.
    ASSERT_GT(width, 8);
    struct Case {
        TextAlignment alignment;
        float inkMiddle;
    };
    const Case cases[] = {{TextAlignment::Left, 100 + width / 2},
                          {TextAlignment::Center, 100},
                          {TextAlignment::Right, 100 - width / 2}};
    for (const auto& c : cases) {
        const auto verdict = textScene([&](SurfaceInterface& s) {
            s.DrawText(*black, *font, L"H", {100, 60}, c.alignment);
        });
        const int a = static_cast<int>(c.alignment);
        // The middle of the ink is compared because the blank space on both sides of an H cancels
        // out there.
        EXPECT_NEAR((verdict.box[0] + verdict.box[2]) / 2.0f, c.inkMiddle, 2.5f) << a;
        EXPECT_NEAR(verdict.box[3], 60, 1.5) << a;
        EXPECT_NEAR(verdict.box[1], 60 - 0.72f * 20, 3) << a;
    }
    EXPECT_TRUE(errors->reports.empty());
}

// Box text begins at the box's top and keeps the alignment within the box; the
// default string format pads each line a little at both ends.
TEST_F(SurfaceText, BoxTextStartsAtTheBoxTopAndAlignsInTheBox) {
    // Spans x 20 to 180 and y 40 to 90, so centred text has its middle at 100.
    const RectT<float> box{20, 40, 160, 50};
    for (const auto alignment : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
        const auto verdict = textScene(
            [&](SurfaceInterface& s) { s.DrawTextInBoxImpl(*black, *font, L"HH HH", box, alignment); });
        const int a = static_cast<int>(alignment);
        EXPECT_GE(verdict.box[1], 40) << a;
        // Ink starts a little below the box's top, as a line has space above its capitals; 8 is
        // the most allowed.
        EXPECT_LE(verdict.box[1], 40 + 8) << a;
        EXPECT_GE(verdict.box[0], 20) << a;
        EXPECT_LE(verdict.box[2], 180) << a;
        const float middle = (verdict.box[0] + verdict.box[2]) / 2.0f;
        // The text is much narrower than the box's 160, so left text begins near 20 and right text
        // ends near 180. Each of the three checks would fail for the other two alignments.
        if (alignment == TextAlignment::Left) {
            EXPECT_LT(verdict.box[0], 30) << a;
        }
        if (alignment == TextAlignment::Center) {
            EXPECT_NEAR(middle, 100, 3) << a;
        }
        if (alignment == TextAlignment::Right) {
            EXPECT_GT(verdict.box[2], 170) << a;
        }
    }
    const auto wrapped = textScene([&](SurfaceInterface& s) {
        s.DrawTextInBoxImpl(*black, *font, L"HH HH HH HH HH HH", {20, 10, 60, 80}, TextAlignment::Left);
    });
    EXPECT_GT(wrapped.box[3] - wrapped.box[1], 40) << "wrapped at the box's width";
    EXPECT_LE(wrapped.box[2], 80);
    EXPECT_TRUE(errors->reports.empty());
}

// A line far longer than the surface is drawn only as far as it can show, and
// what shows is what the part that shows draws alone: its first characters,
// or aligned right its last ones, unscaled and stretched.
TEST_F(SurfaceText, ALineFarLongerThanTheSurfaceShowsWhatItsShowingPartShowsAlone) {
    // The part must be wider than the surface. Both texts then fill the same visible strip, and
    // the two pictures can be equal pixel by pixel.
    const std::wstring line(2000, L'W'), part(15, L'W');
    const FontP small(*supplier, L"Tahoma", nullptr, 8);
    // Returns the finished picture row by row, drawn on a new surface each time so that two calls
    // share nothing but the font and brush.
    const auto pixels = [&](const std::wstring& text, const Matrix3x3& transform, TextAlignment alignment,
                            PointT<float> at) {
        zelui::utility::SharedPImpl<SurfaceInterface> surface(supplier->MakeBitmapSurface(60, 40));
        // An opaque white ground, so a pixel touched by text differs from 0xFFFFFFFF.
        surface->FillRect({1, 1, 1, 1}, {0, 0, 60, 40});
        {
            SurfaceStateGuard guard(*surface);
            surface->ConcatTransform(transform);
            surface->DrawText(*black, *small, text.c_str(), at, alignment);
        }
        surface->Flush();
        std::vector<std::uint32_t> all;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                all.push_back(drawbot_testing::pixelAt(drawbot_testing::bitmapOf(*surface), x, y));
        return all;
    };
    Matrix3x3 unscaled, stretched;
    stretched.ScaleAbout(1.5f, 3, 0, 0);
    struct Case {
        const Matrix3x3& transform;
        TextAlignment alignment;
        PointT<float> at;
    };
    // The stretched points are in units before the transform: {3, 12} lands on 4.5, 36 and {37,
    // 12} on 55.5, 36, close to the 5 and 55 of the unscaled rows.
    for (const Case& c :
         {Case{unscaled, TextAlignment::Left, {5, 30}}, Case{unscaled, TextAlignment::Right, {55, 30}},
          Case{stretched, TextAlignment::Left, {3, 12}}, Case{stretched, TextAlignment::Right, {37, 12}}}) {
        const auto shown = pixels(part, c.transform, c.alignment, c.at);
        // Two blank pictures would be equal too, so the short text must first have changed at
        // least one pixel.
        EXPECT_NE(std::count(shown.begin(), shown.end(), 0xFFFFFFFFu), std::ptrdiff_t(shown.size()));
        EXPECT_EQ(pixels(line, c.transform, c.alignment, c.at), shown) << int(c.alignment);
    }
}

// Text whose em the transform flattens below half a device pixel leaves no mark,
// in a box or at a point: it draws nothing, neither a line of the font's default
// height nor (stretched by the transform's width over its height) glyphs far past
// the rasteriser's range. A translation far larger than the scale blurs that
// height for GDI+ ("blurred"), so the scale is taken as GDI+ can find it.
TEST_F(SurfaceText, TextFlattenedBelowHalfAPixelDrawsNothing) {
    const std::wstring arabic = L"\x0645\x0631\x062D\x0628\x0627", latin = L"Hello world";
    // The last three numbers carry the move: a point px, py goes to px * x + moveX, py * y +
    // moveY.
    const auto scaled = [](float x, float y, float moveX, float moveY) {
        return Matrix3x3{{x, 0, 0, 0, y, 0, moveX, moveY, 1}};
    };
    struct Case {
        const char* name;
        float size;
        Matrix3x3 transform;
        const std::wstring& text;
        bool inBox;
        // Rows that draw at a point give only x and y, and the width and height stay 0.
        RectT<float> at;  // the box, or the point at its corner
        TextAlignment alignment;
        bool marks = false;
    };
    const auto left = TextAlignment::Left, centre = TextAlignment::Center;
    // What counts is the em times the vertical scale: 14 * 0.03 is 0.42 and draws nothing, 14 *
    // 0.04 is 0.56 and leaves ink. The "blurred" row has 14 * 0.2 = 2.8 and its box top lands at
    // about 10, on the surface, so it is the move of 8e6 alone that keeps it blank.
    const Case cases[] = {
        {"flattened", 14, scaled(2.5f, 1e-9f, 15, 105), arabic, true, {13, 91, 21, 1e9f}, centre},
        {"flattened Latin", 14, scaled(1, 1e-7f, 0, 10), latin, true, {5, 5, 50, 50}, left},
        {"blurred", 14, scaled(1, 0.2f, 0, 8e6f), latin, true, {5, -39999950.0f, 50, 50}, left},
        {"just under half a pixel", 14, scaled(1, 0.03f, 0, 10), latin, true, {5, 5, 50, 50}, left},
        {"flattened at a point", 14, scaled(1, 1e-9f, 5, 20), arabic, false, {0, 0}, left},
        {"a billionth of a pixel", 1e-9f, {}, latin, false, {5, 20}, left},
        {"ordinary", 14, {}, latin, true, {5, 5, 50, 50}, left, true},
        {"just over half a pixel", 14, scaled(1, 0.04f, 0, 10), latin, false, {5, 10}, left, true},
    };
    for (const auto& c : cases) {
        // The family asked for here must still give a font with glyphs, since the last two rows
        // expect ink from it.
        const FontP caseFont(*supplier, L"Missing", L"Bold Italic", c.size);
        zelui::utility::SharedPImpl<SurfaceInterface> surface(supplier->MakeBitmapSurface(60, 40));
        surface->ConcatTransform(c.transform);
        surface->SetAntiAliasPolicy(AntiAliasPolicy::HighQuality);
        if (c.inBox)
            surface->DrawTextInBoxImpl(*black, *caseFont, c.text.c_str(), c.at, c.alignment);
        else
            surface->DrawText(*black, *caseFont, c.text.c_str(), {c.at.x, c.at.y}, c.alignment);
        surface->Flush();
        // The surface is not filled beforehand, so untouched pixels are 0 and any other value
        // counts as ink.
        int inked = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                inked += drawbot_testing::pixelAt(drawbot_testing::bitmapOf(*surface), x, y) != 0;
        EXPECT_EQ(inked > 0, c.marks) << c.name << ": " << inked << " pixels inked";
    }
    // Text too small to show is not an error: the calls return normally and report nothing.
    EXPECT_TRUE(errors->reports.empty());
}

TEST_F(SurfaceText, EmptyTextDrawsNothing) {
    // Null is passed as well as the empty string, and neither may leave ink or an open state.
    const auto verdict = textScene([&](SurfaceInterface& s) {
        s.DrawText(*black, *font, L"", {10, 10}, TextAlignment::Left);
        s.DrawText(*black, *font, nullptr, {10, 10}, TextAlignment::Center);
        s.DrawTextInBoxImpl(*black, *font, L"", {0, 0, 50, 50}, TextAlignment::Left);
    });
    EXPECT_EQ(std::vector<int>(verdict.box, verdict.box + 4), (std::vector<int>{0, 0, 0, 0}));
}

// Empty, long, lone surrogates, zeros inside and right-to-left scripts, at random
// sizes, styles, transforms and alignments: no crash, every report is one of the
// drawing layer's, and the state stack comes back whole. A suite of its own, as the
// longest case, so it runs beside the others.
class RandomSurfaceText : public SurfaceText {};

TEST_F(RandomSurfaceText, RandomTextsDrawAndMeasure) {
    // The literal with \xD800 is split because the b after it would be read as one more hex digit.
    // The text with a zero inside is built with its length of 5, as it would otherwise end after
    // ab.
    const std::wstring texts[] = {L"",
                                  std::wstring(3000, L'W'),
                                  L"a\xD800" L"b",
                                  L"\xDC00",
                                  std::wstring(L"ab\0cd", 5),
                                  L"\x05E9\x05DC\x05D5\x05DD",
                                  L"\x0645\x0631\x062D\x0628\x0627",
                                  L"x",
                                  L"\x00E9",
                                  L"W"};
    const float hostile[] = {
        0, -1, 1e9f, 1e-9f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    std::mt19937 random(39);
    // Two times in three a whole number from -10 to 109, otherwise a hostile value. The cast to
    // int keeps the subtraction from wrapping in unsigned arithmetic.
    const auto value = [&] { return random() % 3 ? float(int(random() % 120) - 10) : hostile[random() % 6]; };
    // One surface serves all the rounds, so a transform or state left over from one would carry
    // into the next.
    zelui::utility::SharedPImpl<SurfaceInterface> surface(supplier->MakeBitmapSurface(60, 40));
    int reports = 0;
    const int kRounds = testing_support::testDepth(120, 1200);
    for (int round = 0; round < kRounds; ++round) {
        errors->reports.clear();
        try {
            // Made inside the try because one size in four comes from value() and may be 0,
            // negative or not a number; a refused font then counts like any other failure.
            FontP randomFont(*supplier, random() % 2 ? L"Tahoma" : L"Missing",
                             random() % 2 ? L"Bold Italic" : L"",
                             random() % 4 ? float(1 + random() % 40) : value());
            // Follows the font, so a font that throws leaves no state to undo. The transform and
            // policy set below go when it does.
            SurfaceStateGuard guard(*surface);
            Matrix3x3 m;
            if (random() % 2)
                m.ScaleAbout(random() % 3 ? 0.5f + float(random() % 3) : value(), value(), value(), value());
            surface->ConcatTransform(m);
            surface->SetAntiAliasPolicy(static_cast<AntiAliasPolicy>(random() % 3));
            const auto& text = texts[random() % std::size(texts)];
            // Drawn from 0 to 3, one value more than the three alignments the tests above name.
            const auto alignment = static_cast<TextAlignment>(random() % 4);
            (void)surface->MeasureTextWidth(*randomFont, text.c_str(),
                                            static_cast<std::int32_t>(text.size()));
            // Measuring above was given the full length, but drawing gets only a pointer and so
            // ends at the first zero: the text with the zero inside is measured as five characters
            // and drawn as two.
            surface->DrawText(*black, *randomFont, text.c_str(), {value(), value()}, alignment);
            surface->DrawTextInBoxImpl(*black, *randomFont, text.c_str(),
                                       {value(), value(), value(), value()}, alignment);
        } catch (int) {
            ++reports;
            // 30 is the drawing layer's unspecified error and 34 a font that could not be made.
            for (const auto& report : errors->reports)
                EXPECT_TRUE(report.code == 30 || report.code == 34)
                    << report.code << " " << report.messageKey;
        }
        // The guard is gone by now whether the round finished or threw, so a state still open was
        // left by the surface's own text code. The ASSERT stops at the first such round, before
        // later ones build on it.
        ASSERT_EQ(dynamic_cast<OSSurfaceInterface&>(*surface).savedStateCount(), 0u);
    }
    std::cout << reports << " of 120 refused\n";
}

}  // namespace

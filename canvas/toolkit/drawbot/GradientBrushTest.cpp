/*
 * Paints linear and radial gradients through the supplier and judges the pixels of the saved PNG.
 * The tests make a shader, pass it to fillScene, which fills a bitmap surface with it and returns
 * the verdict, and then compare single pixels with colours worked out from the geometry. Refused
 * arguments show up as a thrown int together with a report in the shared recorder. Samples lie
 * slightly inside the ends of a gradient, so they are compared with a tolerance.
 */
#include "canvas_drawbot/Handles.h"
#include "support/TempDir.h"
#include "testing/DrawbotTesting.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <limits>
#include <vector>

namespace {

using namespace zelui::drawbot;

constexpr ColorRGBA kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

// PIL's RGBA within a tolerance per channel: gradients are interpolated.
::testing::AssertionResult closeTo(std::uint32_t pixel, std::uint32_t expected, int tolerance = 40) {
    // Each byte is compared by itself, as a signed int so that the difference may be negative.
    // With a tolerance of 40, an expected 128 accepts 88 to 168.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = (pixel >> shift) & 0xFF, b = (expected >> shift) & 0xFF;
        if (std::abs(a - b) > tolerance)
            return ::testing::AssertionFailure() << std::hex << pixel << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
}

// Members are destroyed in reverse order, so the supplier is released while the recorder and the
// GDI+ session still exist. Keep the session first.
class GradientBrush : public testing::Test {
protected:
    // Fills the whole surface with the shader, saves it as PNG and lets pngcheck and PIL judge it.
    drawbot_testing::PngVerdict fillScene(long width, long height, ShaderInterface& shader) {
        zelui::utility::SharedPImpl<SurfaceInterface> surface(supplier->MakeBitmapSurface(width, height));
        PathP path(*supplier);
        // The path covers the whole surface, so a pixel that stays empty was left out by the
        // shader and not by the path.
        path->AddRect(RectT<long>{0, 0, width, height});
        surface->FillPathWithShader(shader, *path, FillType::Alternate);
        // The file name is the same for each call, so a test that fills several scenes overwrites
        // the earlier picture.
        auto verdict = drawbot_testing::judgeSurface(*surface, dir / L"gradient.png");
        // An ASSERT macro would not compile here, because it returns without a value and this
        // method returns a verdict.
        EXPECT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
        return verdict;
    }

    drawbot_testing::GdiPlusSession gdiplus;
    core_testing::ScopedRecordingErrorManager errors;
    zelui::utility::SharedPImpl<SupplierInterface> supplier = drawbot_testing::makeSupplier();
    testing_support::TempDir dir{L"gradient"};
};

TEST_F(GradientBrush, LinearStopsBlendAndTileBeyondTheEnd) {
    const ColorRGBA colors[] = {kRed, kGreen, kBlue};
    const float positions[] = {0, 0.5f, 1};
    // The gradient line is 50 pixels long on a surface 100 wide, so the right half shows what
    // happens past the end point. Green at 0.5 falls on x = 25 and again on x = 75.
    zelui::utility::SharedPImpl<LinearShaderInterface> shader(
        supplier->MakeLinearShader({0, 0}, {50, 0}, colors, positions, 3));
    const auto verdict = fillScene(100, 6, *shader);
    using drawbot_testing::rgba;
    // One pixel along a 50-pixel line is 0.02, or 4% of the way from red to green, which moves a
    // channel by about 10 and stays within the tolerance.
    EXPECT_TRUE(closeTo(verdict.at(1, 3), rgba(255, 0, 0, 255)));
    EXPECT_TRUE(closeTo(verdict.at(25, 3), rgba(0, 255, 0, 255)));
    EXPECT_TRUE(closeTo(verdict.at(48, 3), rgba(0, 0, 255, 255)));
    EXPECT_TRUE(closeTo(verdict.at(51, 3), rgba(255, 0, 0, 255))) << "the gradient starts again";
    EXPECT_TRUE(closeTo(verdict.at(75, 3), rgba(0, 255, 0, 255)));
    EXPECT_TRUE(errors->reports.empty());
}

TEST_F(GradientBrush, TwoStopHandleRunsFromStartColourToEndColour) {
    LinearShaderP shader(*supplier, {0, 0}, {0, 40}, kWhite, kBlue);
    const auto verdict = fillScene(4, 40, *shader);
    using drawbot_testing::rgba;
    EXPECT_TRUE(closeTo(verdict.at(2, 1), rgba(255, 255, 255, 255)));
    // Halfway from white to blue, red and green have dropped to about 128 while blue stays at 255.
    EXPECT_TRUE(closeTo(verdict.at(2, 20), rgba(128, 128, 255, 255)));
    EXPECT_TRUE(closeTo(verdict.at(2, 38), rgba(0, 0, 255, 255)));
}

TEST_F(GradientBrush, LinearStopsOutsideZeroToOneAreRefused) {
    const ColorRGBA colors[] = {kRed, kGreen, kBlue};
    struct Case {
        const char* name;
        std::vector<float> positions;
        std::int32_t count;
        bool withColors;
    };
    // Each row breaks one condition. The count is passed on as written and need not match the
    // number of positions, as the row with -2 shows.
    const Case cases[] = {
        {"one stop", {0}, 1, true},
        {"no stops", {}, 0, true},
        {"negative count", {0, 1}, -2, true},
        {"first stop after 0", {0.1f, 0.5f, 1}, 3, true},
        {"last stop before 1", {0, 0.5f, 0.9f}, 3, true},
        {"no colours", {0, 1}, 2, false},
    };
    for (const auto& c : cases) {
        // Clearing here makes the count of one report below hold for this case alone.
        errors->reports.clear();
        EXPECT_THROW(supplier->MakeLinearShader({0, 0}, {10, 0}, c.withColors ? colors : nullptr,
                                                c.positions.empty() ? nullptr : c.positions.data(), c.count),
                     int)
            << c.name;
        // This has to be an ASSERT, since the next line reads the first report.
        ASSERT_EQ(errors->reports.size(), 1u) << c.name;
        EXPECT_EQ(errors->reports[0].code, 30) << c.name;
    }
}

// The radius is the distance to the rim point; outside the circle nothing is painted.
TEST_F(GradientBrush, RadialRunsFromCentreColourToRimColourWithinTheCircle) {
    // The rim point lies 18 across and 24 down from the centre, and the root of 324 + 576 is 30.
    zelui::utility::SharedPImpl<RadialShaderInterface> shader(
        supplier->MakeRadialShader({50, 50}, {68, 74}, kWhite, kBlue));  // radius 30
    const auto verdict = fillScene(100, 100, *shader);
    using drawbot_testing::rgba;
    EXPECT_TRUE(closeTo(verdict.at(50, 50), rgba(255, 255, 255, 255)));
    // This pixel is 28 of 30 from the centre, so nearly blue; the next is 15 of 30, so halfway.
    // The pixel at (25, 25) is about 35 away and thus beyond the rim.
    EXPECT_TRUE(closeTo(verdict.at(50, 78), rgba(0, 0, 255, 255), 60));
    EXPECT_TRUE(closeTo(verdict.at(35, 50), rgba(128, 128, 255, 255), 60));
    EXPECT_EQ(verdict.at(25, 25), 0u) << "outside the circle";
    // The circle reaches from 50 - 30 to 50 + 30 on both axes, so the first two sides of the box
    // are near 20 and the last two near 80.
    for (int side = 0; side < 4; ++side) EXPECT_NEAR(verdict.box[side], side < 2 ? 20 : 80, 2) << side;
}

// Degenerate and hostile geometry is made or refused and filled or refused, never
// crashes, and every report is an unspecified drawing error.
TEST_F(GradientBrush, HostileGeometry) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The pairs are coincident points, a NaN, an infinity, a huge length, a very wide span and a
    // nearly vanishing one.
    const PointT<float> points[][2] = {{{5, 5}, {5, 5}},     {{nan, 0}, {10, 0}},     {{0, 0}, {inf, 0}},
                                       {{0, 0}, {1e30f, 0}}, {{-1e9f, 0}, {1e9f, 1}}, {{0, 0}, {1e-9f, 0}}};
    // Counts refused combinations, not single reports. The number is printed without being
    // checked, because either outcome is accepted for a given pair.
    int reports = 0;
    for (const auto& [a, b] : points) {
        for (const bool radial : {false, true}) {
            errors->reports.clear();
            try {
                zelui::utility::SharedPImpl<ShaderInterface> shader;
                // The std::array temporaries live until the end of the full expression, so their
                // pointers are valid during the call but not after it.
                if (radial)
                    shader.Reset(supplier->MakeRadialShader(a, b, kWhite, kBlue));
                else
                    shader.Reset(supplier->MakeLinearShader(a, b, std::array{kRed, kBlue}.data(),
                                                            std::array{0.0f, 1.0f}.data(), 2));
                (void)fillScene(8, 8, *shader);
            } catch (int) {
                // The int may come from making the shader or from filling with it. An exception of
                // another type is not caught here and fails the test.
                ++reports;
                for (const auto& report : errors->reports) EXPECT_EQ(report.code, 30) << report.messageKey;
            }
        }
    }
    std::cout << reports << " of " << 2 * std::size(points) << " refused\n";
}

}  // namespace

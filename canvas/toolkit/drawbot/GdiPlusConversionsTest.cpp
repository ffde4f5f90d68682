/*
 * Checks how drawbot's colours and enumeration values turn into their GDI+ counterparts and back.
 * Colours are compared as packed numbers, and the tables are walked in both directions. GDI+ modes
 * that no listed policy produces are then checked one way. The last test switches the error
 * manager from throwing to returning, so that one call shows both the fallback value and the
 * recorded report.
 */
#include "GdiPlusConversions.h"

#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

namespace {

using namespace zelui::drawbot;

TEST(GdiPlusConversions, ColorsRoundHalvesUpAndKeepTheLowEightBits) {
    // The packed value reads 0xAARRGGBB although ColorRGBA lists red first, so {0, 0.5, 0, 1}
    // becomes alpha FF, red 00, green 80, blue 00.
    const std::pair<ColorRGBA, Gdiplus::ARGB> cases[] = {
        {{1, 0, 0, 1}, 0xFFFF0000},           {{0, 0.5f, 0, 1}, 0xFF008000},  // 127.5 rounds up
        {{0, 0, 0.498f, 0.002f}, 0x0100007F},  // 126.99 and 0.51 round to 127 and 1
        {{1.2f, 0, 0, 1}, 0xFF320000},         // 306 keeps 0x32: no clamping
        {{-0.1f, 0, 0, 1}, 0xFFE70000},        // -25.5 rounds up to -25, 0xE7
    };
    for (const auto& [color, argb] : cases) EXPECT_EQ(toARGB(color), argb) << std::hex << argb;
}

TEST(GdiPlusConversions, PolicyTablesBothWays) {
    const std::pair<AntiAliasPolicy, Gdiplus::SmoothingMode> smoothing[] = {
        {AntiAliasPolicy::None, Gdiplus::SmoothingModeNone},
        {AntiAliasPolicy::AntiAlias, Gdiplus::SmoothingModeAntiAlias},
        {AntiAliasPolicy::HighQuality, Gdiplus::SmoothingModeHighQuality},
    };
    for (const auto& [policy, mode] : smoothing) {
        EXPECT_EQ(toSmoothingMode(policy), mode);
        EXPECT_EQ(fromSmoothingMode(mode), policy);
    }
    // These two modes are not the result of any listed policy, so they cannot take part in the
    // round trip above.
    EXPECT_EQ(fromSmoothingMode(Gdiplus::SmoothingModeDefault), AntiAliasPolicy::None);
    EXPECT_EQ(fromSmoothingMode(Gdiplus::SmoothingModeHighSpeed), AntiAliasPolicy::AntiAlias);

    const std::pair<InterpolationPolicy, Gdiplus::InterpolationMode> interpolation[] = {
        {InterpolationPolicy::NearestNeighbor, Gdiplus::InterpolationModeNearestNeighbor},
        {InterpolationPolicy::LowQuality, Gdiplus::InterpolationModeLowQuality},
        {InterpolationPolicy::HighQuality, Gdiplus::InterpolationModeHighQuality},
    };
    for (const auto& [policy, mode] : interpolation) {
        EXPECT_EQ(toInterpolationMode(policy), mode);
        EXPECT_EQ(fromInterpolationMode(mode), policy);
    }
    // Several GDI+ modes fold into one policy here, so converting a mode to a policy and back may
    // answer a different mode.
    EXPECT_EQ(fromInterpolationMode(Gdiplus::InterpolationModeDefault), InterpolationPolicy::NearestNeighbor);
    EXPECT_EQ(fromInterpolationMode(Gdiplus::InterpolationModeBilinear), InterpolationPolicy::LowQuality);
    EXPECT_EQ(fromInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic),
              InterpolationPolicy::HighQuality);

    EXPECT_EQ(toFillMode(FillType::Alternate), Gdiplus::FillModeAlternate);
    EXPECT_EQ(toFillMode(FillType::Winding), Gdiplus::FillModeWinding);
    EXPECT_EQ(toPixelFormat(PixelFormat::RGB24), PixelFormat24bppRGB);
    EXPECT_EQ(toPixelFormat(PixelFormat::RGB32), PixelFormat32bppRGB);
    EXPECT_EQ(toPixelFormat(PixelFormat::ARGB32), PixelFormat32bppARGB);
    EXPECT_EQ(toPixelFormat(PixelFormat::PremultipliedARGB32), PixelFormat32bppPARGB);
}

// Where a report returns, an unknown value converts to the table's zero.
TEST(GdiPlusConversions, UnknownValuesAreReportedByKind) {
    core_testing::ScopedRecordingErrorManager errors;
    // If reports threw, the first unknown value would end the test before its fallback could be
    // compared.
    errors->throwOnReport = false;
    EXPECT_EQ(toSmoothingMode(static_cast<AntiAliasPolicy>(3)), Gdiplus::SmoothingModeDefault);
    EXPECT_EQ(fromSmoothingMode(static_cast<Gdiplus::SmoothingMode>(6)), AntiAliasPolicy::None);
    EXPECT_EQ(toInterpolationMode(static_cast<InterpolationPolicy>(9)), Gdiplus::InterpolationModeDefault);
    // Bicubic is a genuine GDI+ mode, yet it is reported like the made-up numbers because the
    // table has no policy for it.
    EXPECT_EQ(fromInterpolationMode(Gdiplus::InterpolationModeBicubic), InterpolationPolicy::NearestNeighbor);
    EXPECT_EQ(toFillMode(static_cast<FillType>(2)), Gdiplus::FillModeAlternate);
    EXPECT_EQ(toPixelFormat(static_cast<PixelFormat>(0)), PixelFormat24bppRGB);
    std::vector<int> codes;
    for (const auto& report : errors->reports) {
        codes.push_back(report.code);
        EXPECT_EQ(report.category, 101);
        EXPECT_TRUE(report.flag);
    }
    // The codes follow the order of the calls above: two for smoothing, two for interpolation,
    // then fill mode and pixel format. A call added there needs its code at the same place here.
    EXPECT_EQ(codes, (std::vector<int>{23, 23, 24, 24, 25, 22}));
}

}  // namespace

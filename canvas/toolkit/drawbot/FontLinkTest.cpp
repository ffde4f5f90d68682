#include "FontLink.h"

#include "OSFontInterface.h"
#include "OSSurfaceInterface.h"
#include "canvas_drawbot/Handles.h"
#include "testing/DrawbotTesting.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>
#include <mlang.h>

#include <string>

namespace {

using namespace zelui::drawbot;

// The check runs on a bitmap surface's graphics, as surfaces run it when they
// draw; the service is up once any font has measured.
class FontLink : public testing::Test {
protected:
    void SetUp() override { (void)tahoma->MeasureWidth(L"x", -1); }

    bool latin(FontP& font, const std::wstring& text, Gdiplus::GpStringFormat* format, INT& options) {
        return latinCheck(graphics(), dynamic_cast<OSFontInterface&>(*font).font(), text.c_str(),
                          static_cast<std::int32_t>(text.size()), format, options);
    }
    Gdiplus::GpGraphics* graphics() { return dynamic_cast<OSSurfaceInterface&>(*surface).graphics(); }

    drawbot_testing::GdiPlusSession gdiplus;
    core_testing::ScopedRecordingErrorManager errors;
    zelui::utility::SharedPImpl<SupplierInterface> supplier = drawbot_testing::makeSupplier();
    zelui::utility::SharedPImpl<SurfaceInterface> surface{supplier->MakeBitmapSurface(8, 8)};
    FontP tahoma{*supplier, L"Tahoma", nullptr, 16};
};

TEST_F(FontLink, TheServiceComesUpWithTheFirstFontMeasurement) { EXPECT_TRUE(fontLinkAvailable()); }

// This Wine's MLang answers a run of one character for any longer Latin text, so
// only single characters take the glyph path here; longer texts are asked of MLang
// itself below, so the check is held to what the service answers.
TEST_F(FontLink, OnlyLatinTextInALatinFontPasses) {
    struct Case {
        const wchar_t* text;
        bool latin;
    };
    const Case cases[] = {
        {L"H", true},       {L"\x00E9", true},  // é lies in the Latin code page
        {L"\x0416", false},                     // Cyrillic
        {L"\x05D0", false},                     // Hebrew
        {L"\x4E2D", false},                     // Han
        {L"", false},
    };
    for (const auto& c : cases) {
        INT options = -1;
        EXPECT_EQ(latin(tahoma, c.text, nullptr, options), c.latin) << std::hex << int(c.text[0]);
        if (c.latin) {
            EXPECT_EQ(options,
                      Gdiplus::DriverStringOptionsCmapLookup | Gdiplus::DriverStringOptionsRealizedAdvance);
        }
    }
    INT unused = 0;
    EXPECT_FALSE(latinCheck(graphics(), nullptr, L"H", 1, nullptr, unused));
    EXPECT_FALSE(
        latinCheck(graphics(), dynamic_cast<OSFontInterface&>(*tahoma).font(), nullptr, 1, nullptr, unused));
    EXPECT_TRUE(errors->reports.empty());
}

TEST_F(FontLink, LongerTextsPassExactlyWhenMLangCoversThemInOneRun) {
    IMLangFontLink2* link = nullptr;
    const CLSID multiLanguage = {
        0x275C23E2, 0x3747, 0x11D0, {0x9F, 0xEA, 0x00, 0xAA, 0x00, 0x3F, 0x86, 0x46}};
    const IID fontLink2 = {0xDCCFC162, 0x2B38, 0x11D2, {0xB7, 0xEC, 0x00, 0xC0, 0x4F, 0x8F, 0x5D, 0x9A}};
    ASSERT_TRUE(SUCCEEDED(
        CoCreateInstance(multiLanguage, nullptr, CLSCTX_ALL, fontLink2, reinterpret_cast<void**>(&link))));
    const HDC screen = GetDC(nullptr);
    LOGFONTW logFont{};
    gdip::GdipGetLogFontW(dynamic_cast<OSFontInterface&>(*tahoma).font(), graphics(), &logFont);
    const HFONT gdiFont = CreateFontIndirectW(&logFont);
    DWORD fontCodePages = 0;
    ASSERT_TRUE(SUCCEEDED(link->GetFontCodePages(screen, gdiFont, &fontCodePages)));
    DeleteObject(gdiFont);
    ReleaseDC(nullptr, screen);
    for (const std::wstring text : {L"Hello", L"Ab", L"caf\x00E9 au lait"}) {
        DWORD codePages = 0;
        LONG covered = 0;
        ASSERT_TRUE(SUCCEEDED(
            link->GetStrCodePages(text.c_str(), LONG(text.size()), fontCodePages, &codePages, &covered)));
        INT options = 0;
        EXPECT_EQ(latin(tahoma, text, nullptr, options), covered == LONG(text.size()))
            << "MLang covered " << covered << " of " << text.size();
    }
    link->Release();
}

TEST_F(FontLink, AVerticalFormatAddsTheVerticalOption) {
    Gdiplus::GpStringFormat* format = nullptr;
    ASSERT_EQ(
        gdip::GdipCreateStringFormat(Gdiplus::StringFormatFlagsDirectionVertical, LANG_NEUTRAL, &format),
        Gdiplus::Ok);
    INT options = 0;
    EXPECT_TRUE(latin(tahoma, L"H", format, options));
    EXPECT_EQ(options, Gdiplus::DriverStringOptionsCmapLookup | Gdiplus::DriverStringOptionsRealizedAdvance |
                           Gdiplus::DriverStringOptionsVertical);
    gdip::GdipDeleteStringFormat(format);
}

// The one-entry cache holds the last face: switching faces and back asks again
// and answers the same.
TEST_F(FontLink, SwitchingFacesGivesEachFaceItsOwnAnswer) {
    FontP sans(*supplier, L"Liberation Sans", L"Bold", 12);
    for (int round = 0; round < 3; ++round) {
        INT options = 0;
        EXPECT_TRUE(latin(tahoma, L"a", nullptr, options)) << round;
        EXPECT_TRUE(latin(sans, L"a", nullptr, options)) << round;
        EXPECT_FALSE(latin(sans, L"\x0416", nullptr, options)) << round;
    }
}

// Single Latin characters are measured from the font's glyphs, longer texts (under
// this Wine) by GDI+'s typographic layout. Wine's driver-string measuring looks the
// characters up in the cmap and then measures the glyph indices as if they were
// characters, so its widths differ from the layout's here ("W" measures as ":").
TEST_F(FontLink, EachTextIsMeasuredOnTheBranchTheCheckChooses) {
    auto* font = dynamic_cast<OSFontInterface&>(*tahoma).font();
    Gdiplus::GpStringFormat* typographic = nullptr;
    gdip::GdipStringFormatGetGenericTypographic(&typographic);
    Gdiplus::GpMatrix* identity = nullptr;
    gdip::GdipCreateMatrix(&identity);
    for (const std::wstring text : {L"W", L"i", L"\x00E9", L"Hello", L"Wi", L"\x0416"}) {
        INT options = 0;
        const auto length = static_cast<INT>(text.size());
        Gdiplus::RectF expected{};
        if (latin(tahoma, text, typographic, options)) {
            const Gdiplus::PointF origin{0, 0};
            ASSERT_EQ(gdip::GdipMeasureDriverString(
                          graphics(), reinterpret_cast<const UINT16*>(text.c_str()), length, font, &origin,
                          options | Gdiplus::DriverStringOptionsLimitSubpixel, identity, &expected),
                      Gdiplus::Ok);
        } else {
            const Gdiplus::RectF layout{0, 0, 0, 0};
            ASSERT_EQ(gdip::GdipMeasureString(graphics(), text.c_str(), length, font, &layout, typographic,
                                              &expected, nullptr, nullptr),
                      Gdiplus::Ok);
        }
        EXPECT_EQ(surface->MeasureTextWidth(*tahoma, text.c_str(), -1), expected.Width) << int(text[0]);
        EXPECT_NEAR(tahoma->MeasureWidth(text.c_str(), -1), expected.Width, 0.01f) << int(text[0]);
    }
    gdip::GdipDeleteMatrix(identity);
    EXPECT_TRUE(errors->reports.empty());
}

}  // namespace

#include "OSFontInterface.h"
#include "canvas_drawbot/Handles.h"
#include "testing/DrawbotTesting.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using namespace zelui::drawbot;

class OSFont : public testing::Test {
protected:
    std::wstring familyName(FontP& font) {
        Gdiplus::GpFontFamily* family = nullptr;
        gdip::GdipGetFamily(dynamic_cast<OSFontInterface&>(*font).font(), &family);
        WCHAR name[LF_FACESIZE] = {};
        gdip::GdipGetFamilyName(family, name, 0x0409);
        gdip::GdipDeleteFontFamily(family);
        return name;
    }
    INT styleOf(FontP& font) {
        INT style = -1;
        gdip::GdipGetFontStyle(dynamic_cast<OSFontInterface&>(*font).font(), &style);
        return style;
    }

    drawbot_testing::GdiPlusSession gdiplus;
    core_testing::ScopedRecordingErrorManager errors;
    zelui::utility::SharedPImpl<SupplierInterface> supplier = drawbot_testing::makeSupplier();
};

TEST_F(OSFont, StyleNamesAreComparedExactly) {
    const std::pair<const wchar_t*, INT> cases[] = {
        {L"Bold", Gdiplus::FontStyleBold},
        {L"Italic", Gdiplus::FontStyleItalic},
        {L"Bold Italic", Gdiplus::FontStyleBoldItalic},
        {L"bold italic", Gdiplus::FontStyleRegular},
        {L"Bold  Italic", Gdiplus::FontStyleRegular},
        {L"Regular", Gdiplus::FontStyleRegular},
        {L"", Gdiplus::FontStyleRegular},
        {nullptr, Gdiplus::FontStyleRegular},
    };
    for (const auto& [name, style] : cases) {
        EXPECT_EQ(OSFontInterface::styleFromName(name), style) << (name ? name : L"(null)");
        FontP font(*supplier, L"Tahoma", name, 11);
        EXPECT_EQ(styleOf(font), style) << (name ? name : L"(null)");
    }
    EXPECT_TRUE(errors->reports.empty());
}

TEST_F(OSFont, FamiliesNotInstalledFallBackToTheGenericSansSerif) {
    Gdiplus::GpFontFamily* generic = nullptr;
    gdip::GdipGetGenericFontFamilySansSerif(&generic);
    WCHAR genericName[LF_FACESIZE] = {};
    gdip::GdipGetFamilyName(generic, genericName, 0x0409);
    gdip::GdipDeleteFontFamily(generic);

    FontP tahoma(*supplier, L"Tahoma", L"Bold", 11);
    EXPECT_EQ(familyName(tahoma), L"Tahoma");
    for (const wchar_t* missing : {L"No Such Family 39", L"", static_cast<const wchar_t*>(nullptr)}) {
        FontP font(*supplier, missing, L"Italic", 13);
        EXPECT_EQ(familyName(font), std::wstring(genericName));
        EXPECT_EQ(styleOf(font), Gdiplus::FontStyleItalic);
    }
    EXPECT_TRUE(errors->reports.empty());
}

// The cell metrics scale with the pixel size and together span at least the em.
TEST_F(OSFont, AscentAndDescentScaleWithThePixelSize) {
    FontP small(*supplier, L"Tahoma", nullptr, 11);
    FontP large(*supplier, L"Tahoma", nullptr, 22);
    EXPECT_GT(small->GetAscent(), small->GetDescent());
    EXPECT_GT(small->GetDescent(), 0);
    EXPECT_GE(small->GetAscent() + small->GetDescent(), 11.0f);
    EXPECT_LT(small->GetAscent() + small->GetDescent(), 22.0f);
    EXPECT_FLOAT_EQ(large->GetAscent(), 2 * small->GetAscent());
    EXPECT_FLOAT_EQ(large->GetDescent(), 2 * small->GetDescent());
    EXPECT_TRUE(errors->reports.empty());
}

// Where GDI+ refuses a size from the named family and from the generic one alike,
// the font is refused as one that cannot be made (Wine's GDI+ makes some of these).
TEST_F(OSFont, UnusableSizesAreRefusedAsFontsThatCannotBeMade) {
    const float sizes[] = {0, -5, std::numeric_limits<float>::quiet_NaN(),
                           -std::numeric_limits<float>::infinity()};
    for (const float size : sizes) {
        errors->reports.clear();
        try {
            FontP font(*supplier, L"Tahoma", L"Bold", size);
            EXPECT_TRUE(errors->reports.empty()) << size;
        } catch (int) {
            ASSERT_EQ(errors->reports.size(), 1u) << size;
            EXPECT_EQ(errors->reports[0].code, 34) << size;
            EXPECT_EQ(errors->reports[0].messageKey,
                      "$$$/zel/drawbot/Error/OSSupplier/UnableToCreateFont=Unable to create font.");
        }
    }
}

}  // namespace

/*
 * Tests the GDI+ font through the supplier: style names, fallback families, metrics, refused sizes
 * and text measuring. A recording error manager collects what the font code reports, so most tests
 * end by checking that nothing was recorded. Where a font is refused, the failure arrives as a
 * thrown int together with a recorded report. Expected metrics come from the font file itself,
 * read by a Python script, while text widths are checked by comparison and by bounds, since exact
 * values depend on the rasteriser.
 */
#include "OSFontInterface.h"
#include "canvas_drawbot/Handles.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "testing/DrawbotTesting.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

namespace {

using namespace zelui::drawbot;

class OSFont : public testing::Test {
protected:
    // Reads the family back from the GDI+ font, which shows what was really made and not what was
    // asked for. The family handed out by GdipGetFamily belongs to the caller and is deleted here.
    // The zeroed buffer gives an empty name if reading fails.
    std::wstring familyName(FontP& font) {
        Gdiplus::GpFontFamily* family = nullptr;
        gdip::GdipGetFamily(dynamic_cast<OSFontInterface&>(*font).font(), &family);
        WCHAR name[LF_FACESIZE] = {};
        gdip::GdipGetFamilyName(family, name, 0x0409);
        gdip::GdipDeleteFontFamily(family);
        return name;
    }
    INT styleOf(FontP& font) {
        // Starts at -1, which is no font style. Regular is 0, so a failed read cannot pass for a
        // regular font.
        INT style = -1;
        gdip::GdipGetFontStyle(dynamic_cast<OSFontInterface&>(*font).font(), &style);
        return style;
    }

    drawbot_testing::GdiPlusSession gdiplus;
    core_testing::ScopedRecordingErrorManager errors;
    zelui::utility::SharedPImpl<SupplierInterface> supplier = drawbot_testing::makeSupplier();
};

TEST_F(OSFont, StyleNamesAreComparedExactly) {
    // Lower case and a doubled space are enough to miss a match and give a regular font. Null is
    // allowed too and means regular.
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
        // A null name is replaced in the message, because a null pointer may not be streamed as
        // text.
        EXPECT_EQ(OSFontInterface::styleFromName(name), style) << (name ? name : L"(null)");
        FontP font(*supplier, L"Tahoma", name, 11);
        // Checks the font as well as the parser: the style must survive the trip through the
        // supplier and GDI+.
        EXPECT_EQ(styleOf(font), style) << (name ? name : L"(null)");
    }
    EXPECT_TRUE(errors->reports.empty());
}

TEST_F(OSFont, FamiliesNotInstalledFallBackToTheGenericSansSerif) {
    // The generic family's name is asked from GDI+ and not written down, as it depends on the
    // fonts installed.
    Gdiplus::GpFontFamily* generic = nullptr;
    gdip::GdipGetGenericFontFamilySansSerif(&generic);
    WCHAR genericName[LF_FACESIZE] = {};
    gdip::GdipGetFamilyName(generic, genericName, 0x0409);
    gdip::GdipDeleteFontFamily(generic);

    FontP tahoma(*supplier, L"Tahoma", L"Bold", 11);
    EXPECT_EQ(familyName(tahoma), L"Tahoma");
    // The cast gives all three elements one type; a bare nullptr would keep the list's element
    // type from being deduced.
    for (const wchar_t* missing : {L"No Such Family 39", L"", static_cast<const wchar_t*>(nullptr)}) {
        FontP font(*supplier, missing, L"Italic", 13);
        EXPECT_EQ(familyName(font), std::wstring(genericName));
        // The fallback replaces only the family; the requested style is kept.
        EXPECT_EQ(styleOf(font), Gdiplus::FontStyleItalic);
    }
    // Falling back is a normal outcome and must leave no error report.
    EXPECT_TRUE(errors->reports.empty());
}

// The cell metrics scale with the pixel size and together span at least the em.
TEST_F(OSFont, AscentAndDescentScaleWithThePixelSize) {
    FontP small(*supplier, L"Tahoma", nullptr, 11);
    FontP large(*supplier, L"Tahoma", nullptr, 22);
    EXPECT_GT(small->GetAscent(), small->GetDescent());
    EXPECT_GT(small->GetDescent(), 0);
    // At 11 pixels the em is 11 high, so the sum must lie between one em and two.
    EXPECT_GE(small->GetAscent() + small->GetDescent(), 11.0f);
    EXPECT_LT(small->GetAscent() + small->GetDescent(), 22.0f);
    // Twice the size must give exactly twice the metric, which would fail if the metrics were
    // rounded to whole pixels.
    EXPECT_FLOAT_EQ(large->GetAscent(), 2 * small->GetAscent());
    EXPECT_FLOAT_EQ(large->GetDescent(), 2 * small->GetDescent());
    EXPECT_TRUE(errors->reports.empty());
}

// The prefix's font file read by fontTools: Wine's GDI+ reports the OS/2 table's
// usWinAscent and usWinDescent (Tahoma's hhea ascent and descent hold the same
// numbers) over head's unitsPerEm, not the typographic ascender of OS/2.
TEST_F(OSFont, AscentAndDescentAtElevenPixelsMatchTheFontFile) {
    wchar_t windows[MAX_PATH] = {};
    ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
    struct Case {
        const wchar_t* file;
        const wchar_t* style;
    };
    // Regular and bold are separate files, so each style is compared with the file that holds its
    // own metrics.
    for (const Case& c : {Case{L"tahoma.ttf", nullptr}, Case{L"tahomabd.ttf", L"Bold"}}) {
        const auto file = std::filesystem::path(windows) / L"Fonts" / c.file;
        // The script prints five numbers on one line, and the stream below reads them in the same
        // order; a change to one side needs the same change to the other.
        const auto result = testing_support::runPython(R"(import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
os2 = font["OS/2"]
print(font["head"].unitsPerEm, os2.usWinAscent, os2.usWinDescent, os2.sTypoAscender, font["hhea"].ascent)
)",
                                                       {testing_support::hostPath(file)});
        ASSERT_EQ(result.exitCode, 0) << result.output;
        std::istringstream numbers(result.output);
        float unitsPerEm = 0, winAscent = 0, winDescent = 0, typoAscender = 0, hheaAscent = 0;
        numbers >> unitsPerEm >> winAscent >> winDescent >> typoAscender >> hheaAscent;
        // All five values start at zero, so output that cannot be parsed stops here, before the
        // divisions by unitsPerEm.
        ASSERT_GT(unitsPerEm, 0) << result.output;
        FontP font(*supplier, L"Tahoma", c.style, 11);
        // The file's units become pixels as 11 * ascent / unitsPerEm: an ascent equal to the em
        // would give 11.
        EXPECT_FLOAT_EQ(font->GetAscent(), 11 * winAscent / unitsPerEm) << result.output;
        EXPECT_FLOAT_EQ(font->GetDescent(), 11 * winDescent / unitsPerEm) << result.output;
        EXPECT_EQ(winAscent, hheaAscent);
        // Shows that the typographic ascender would miss by more than a pixel, so the comparison
        // above really tells the two apart.
        EXPECT_GT(std::fabs(font->GetAscent() - 11 * typoAscender / unitsPerEm), 1.0f);
    }
    EXPECT_TRUE(errors->reports.empty());
}

// Where GDI+ refuses a size from the named family and from the generic one alike,
// the font is refused as one that cannot be made (Wine's GDI+ makes some of these).
TEST_F(OSFont, UnusableSizesAreRefusedAsFontsThatCannotBeMade) {
    const float sizes[] = {0, -5, std::numeric_limits<float>::quiet_NaN(),
                           -std::numeric_limits<float>::infinity()};
    for (const float size : sizes) {
        // Reports of the previous size must go first, or the counts below would include them.
        errors->reports.clear();
        try {
            FontP font(*supplier, L"Tahoma", L"Bold", size);
            // Reached only when the font was made; success must then leave no report.
            EXPECT_TRUE(errors->reports.empty()) << size;
        } catch (int) {
            // Both families are tried, yet a refusal is reported once, not once per attempt.
            ASSERT_EQ(errors->reports.size(), 1u) << size;
            EXPECT_EQ(errors->reports[0].code, 34) << size;
            EXPECT_EQ(errors->reports[0].messageKey,
                      "$$$/zel/drawbot/Error/OSSupplier/UnableToCreateFont=Unable to create font.");
        }
    }
}

TEST_F(OSFont, MeasuringCountsToTheZeroAndGivesNothingForNoText) {
    FontP font(*supplier, L"Tahoma", nullptr, 11);
    struct Case {
        const wchar_t* text;
        std::int32_t length;
        bool empty;
    };
    // A length of -1 counts to the terminating zero. Zero and other negative lengths such as -7
    // mean no text, and so does a null pointer.
    const Case cases[] = {{L"", -1, true},      {nullptr, -1, true},   {L"Hello", 0, true},
                          {L"Hello", -7, true}, {L"Hello", -1, false}, {L"Hello", 5, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(font->MeasureWidth(c.text, c.length) == 0, c.empty) << c.length;
        EXPECT_EQ(font->MeasureHeight(c.text, 100, c.length) == 0, c.empty) << c.length;
    }
    EXPECT_FLOAT_EQ(font->MeasureWidth(L"Hello", -1), font->MeasureWidth(L"Hello", 5));
    // An explicit length stops the measuring early: five characters of the longer text are just
    // its first word.
    EXPECT_FLOAT_EQ(font->MeasureWidth(L"Hello world", 5), font->MeasureWidth(L"Hello", 5));
    EXPECT_TRUE(errors->reports.empty());
}

TEST_F(OSFont, WidthGrowsWithTheTextAndHeightWithTheWrapping) {
    FontP font(*supplier, L"Tahoma", nullptr, 11);
    FontP large(*supplier, L"Tahoma", nullptr, 22);
    const float hello = font->MeasureWidth(L"Hello", -1);
    // Loose bounds for five letters at 11 pixels: wider than one em, narrower than five.
    EXPECT_GT(hello, 11.0f);
    EXPECT_LT(hello, 55.0f);
    EXPECT_GT(font->MeasureWidth(L"WWWW", -1), font->MeasureWidth(L"iiii", -1));
    // Two words and a space should come to a little over twice the width; 1.8 leaves some slack.
    EXPECT_GT(font->MeasureWidth(L"Hello Hello", -1), hello * 1.8f);
    // Unlike the cell metrics, a text width need not double exactly with the size, so a few pixels
    // of difference are allowed.
    EXPECT_NEAR(large->MeasureWidth(L"Hello", -1), 2 * hello, 3);
    const wchar_t* words = L"one two three four five six seven";
    const float oneLine = font->MeasureHeight(words, 1000, -1);
    EXPECT_GT(oneLine, 0);
    // At a width of 1000 the seven words fit on one line, while at 40 they must break into
    // several, giving more than twice the height.
    EXPECT_GT(font->MeasureHeight(words, 40, -1), 2 * oneLine);
    EXPECT_TRUE(errors->reports.empty());
}

// Empty, long, lone surrogates, zeros inside, right-to-left scripts, at hostile
// sizes and wraps: no crash, and every report is one of the drawing layer's.
TEST_F(OSFont, RandomTextsMeasure) {
    // The literal after \xD800 is split because the b would otherwise be read as another hex
    // digit. The text with a zero inside is built with an explicit count, as the constructor
    // without one would stop at the zero.
    const std::wstring texts[] = {L"",
                                  std::wstring(5000, L'x'),
                                  L"a\xD800" L"b",
                                  L"\xDC00",
                                  std::wstring(L"ab\0cd", 5),
                                  L"\x05E9\x05DC\x05D5\x05DD",
                                  L"\x0645\x0631\x062D\x0628\x0627",
                                  L"mixed \x05E9\x05DC abc \xFFFF"};
    const float sizes[] = {1, 11, 300, 0.01f, std::numeric_limits<float>::quiet_NaN()};
    const float wraps[] = {0, -10, 5, 1e9f, std::numeric_limits<float>::quiet_NaN()};
    int reports = 0;
    for (const float size : sizes) {
        // The empty string stands for a null style, so every size is tried as regular and as bold
        // italic.
        for (const char* style : {"", "Bold Italic"}) {
            errors->reports.clear();
            try {
                FontP font(*supplier, L"Tahoma", style[0] ? L"Bold Italic" : nullptr, size);
                for (const auto& text : texts) {
                    for (const float wrap : wraps) {
                        // The length is passed explicitly so that characters behind an inner zero
                        // are measured too. For the empty text it is 0, which returns at once.
                        const auto length = static_cast<std::int32_t>(text.size());
                        (void)font->MeasureWidth(text.c_str(), length);
                        (void)font->MeasureHeight(text.c_str(), wrap, length);
                    }
                }
            } catch (int) {
                // The try block surrounds the whole font run, so the first refusal skips the
                // remaining texts and wraps of that font. Five sizes in two styles make ten runs,
                // so the count cannot pass ten.
                ++reports;
                for (const auto& report : errors->reports)
                    EXPECT_TRUE(report.code == 30 || report.code == 34) << report.code;
            }
        }
    }
    // Printed for information only; the number of refusals may differ between GDI+ implementations
    // and is not checked.
    std::cout << reports << " font runs refused\n";
}

}  // namespace

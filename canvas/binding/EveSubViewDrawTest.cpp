#include "canvas_binding/eve/EveDialog.h"
#include "canvas_theme/Theme.h"
#include "support/TempDir.h"
#include "testing/WindowTesting.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <vector>

using namespace windows_testing;
using zeladameve::UI_EveSubView;

namespace {

constexpr COLORREF kSentinel = RGB(255, 0, 255);
constexpr std::uint32_t kSentinelRgb = 0xFF00FF;
const ColorRGBA kSubViewFill{1, 1, 0, 1};
const ColorRGBA kChildFill{0, 0, 1, 1};
// The frame's grey, 0.2 of full on every channel.
constexpr std::uint32_t kFrameRgb = 0x333333;
constexpr zelui::ui::ColorID kSubViewColor = 233;

// A subview layout's container inside a toolkit window, with one filled child; the
// theme's subview colour is one no other part of the picture uses.
class EveSubViewDrawing : public ToolkitTest {
protected:
    EveSubViewDrawing() : savedColor(ThemeGetColor(kSubViewColor)) {
        ThemeSetColor(kSubViewFill, kSubViewColor, *GetTheme());
        window = CountedRef<TestWindow>(new TestWindow({100, 100, 120, 80}, supplier.Get()));
        subview = CountedRef<UI_EveSubView>(new UI_EveSubView(supplier.Get()));
        window->AddChild(subview.get());
        subview->SetBounds({10, 10, 60, 40});
        subview->SetVisible(true);
        addView(subview.get(), {20, 10, 10, 10}, kChildFill);
        pumpMessages();
    }
    ~EveSubViewDrawing() override { ThemeSetColor(savedColor, kSubViewColor, *GetTheme()); }

    ColorRGBA savedColor;
    CountedRef<TestWindow> window;
    CountedRef<UI_EveSubView> subview;
    testing_support::TempDir temp{L"eve-subview-draw"};
};

TEST_F(EveSubViewDrawing, FillsWithTheThemeColourInsideAOnePixelGreyFrameUnderItsChildren) {
    HWND own = subview->GetWindowHandle();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(GetAncestor(own, GA_PARENT), window->GetWindowHandle());
    DibCanvas canvas(60, 40, kSentinel);
    canvas.Print(own);
    const auto verdict = canvas.SaveAndJudge(temp.path() / L"subview.png");
    ASSERT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
    ASSERT_EQ(verdict.width, 60);
    ASSERT_EQ(verdict.height, 40);
    // The frame lies on the outermost pixels, crisp: the stroke is inset by half a pixel.
    EXPECT_EQ(boxOfColor(verdict, kFrameRgb), (std::vector<int>{0, 0, 60, 40}));
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{0, 20}, {59, 20}, {30, 0}, {30, 39}, {0, 0}, {59, 39}})
        EXPECT_EQ(verdict.at(x, y) >> 8, kFrameRgb) << x << "," << y;
    EXPECT_EQ(boxOfColor(verdict, rgbOf(kSubViewFill)), (std::vector<int>{1, 1, 59, 39}));
    EXPECT_EQ(boxOfColor(verdict, rgbOf(kChildFill)), (std::vector<int>{20, 10, 30, 20}));
    // Every pixel is drawn: none keeps the bitmap's own colour.
    EXPECT_EQ(boxOfColor(verdict, kSentinelRgb), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(EveSubViewDrawing, FollowsAThemeColourChangeAtTheNextDraw) {
    ThemeSetColor(ColorRGBA{0, 1, 1, 1}, kSubViewColor, *GetTheme());
    DibCanvas canvas(60, 40, kSentinel);
    canvas.Print(subview->GetWindowHandle());
    const auto verdict = canvas.SaveAndJudge(temp.path() / L"recoloured.png");
    ASSERT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
    EXPECT_EQ(boxOfColor(verdict, 0x00FFFF), (std::vector<int>{1, 1, 59, 39}));
    EXPECT_EQ(boxOfColor(verdict, rgbOf(kSubViewFill)), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace

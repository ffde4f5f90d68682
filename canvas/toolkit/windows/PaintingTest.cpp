#include "canvas_theme/Theme.h"
#include "canvas_windows/OS_DialogViewContainer.h"
#include "canvas_windows/UI_OSSubViewAdapter.h"
#include "support/TempDir.h"
#include "testing/WindowTesting.h"

namespace {

using namespace windows_testing;

constexpr COLORREF kSentinel = RGB(255, 0, 255);
constexpr std::uint32_t kSentinelRgb = 0xFF00FF;
const ColorRGBA kRed{1, 0, 0, 1};
const ColorRGBA kBlue{0, 0, 1, 1};
const ColorRGBA kGreen{0, 1, 0, 1};
const ColorRGBA kYellow{1, 1, 0, 1};

// A dialog content window over a top-level window: a filled view, a view with a
// text, a scroll view whose native edit control lies half outside it, and a child
// container drawn through an off-screen layer.
class PaintedScene : public ToolkitTest {
protected:
    PaintedScene() {
        window = CountedRef<TestWindow>(new TestWindow({100, 100, 320, 200}, supplier.Get()));
        content = CountedRef<OS_DialogViewContainer>(new OS_DialogViewContainer);
        window->AddChild(content.get());
        content->SetBounds({0, 0, 320, 200});
        content->SetVisible(true);
        filled = addView(content.get(), {10, 10, 60, 40}, kRed);
        text = addView(content.get(), {80, 10, 120, 40}, ColorRGBA{1, 1, 1, 1}, u"Hello toolkit");
        scroller = addView(content.get(), {10, 100, 200, 60}, kBlue);
        adapter = addView<UI_OSSubViewAdapter>(scroller.get(), {120, 20, 160, 24});
        edit = CreateWindowExW(0, L"EDIT", L"native", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                               adapter->GetViewContainer()->GetWindowHandle(), nullptr, nullptr, nullptr);
        editNode = CountedRef<OS_Window>(new TestWindow({0, 0, 1, 1}, nullptr, WS_POPUP));
        DestroyWindow(editNode->DetachHWND());
        editNode->SubclassHWND(edit);
        adapter->GetViewContainer()->AddChild(editNode.get());
        adapter->UpdateLayout();
        layered = CountedRef<OS_ViewContainer>(new OS_ViewContainer(true));
        content->AddChild(layered.get());
        layered->SetBounds({230, 10, 60, 60});
        layered->SetVisible(true);
        addView(layered.get(), {0, 0, 60, 60}, kGreen);
        addView(layered.get(), {20, 20, 20, 20}, kYellow);
        pumpMessages();
    }

    CountedRef<TestWindow> window;
    CountedRef<OS_DialogViewContainer> content;
    CountedRef<FillView> filled, text, scroller;
    CountedRef<UI_OSSubViewAdapter> adapter;
    HWND edit = nullptr;
    CountedRef<OS_Window> editNode;
    CountedRef<OS_ViewContainer> layered;
    testing_support::TempDir temp{L"windows-paint"};
};

TEST_F(PaintedScene, TheNativeControlShowsOnlyItsVisibleHalfAtItsOwnPlace) {
    HWND container = adapter->GetViewContainer()->GetWindowHandle();
    EXPECT_EQ(GetAncestor(container, GA_PARENT), content->GetWindowHandle());
    EXPECT_TRUE(IsWindowVisible(container));
    RECT clip{}, native{}, host{};
    GetWindowRect(container, &clip);
    GetWindowRect(edit, &native);
    GetWindowRect(content->GetWindowHandle(), &host);
    // The scroll view ends at x 210 of the content; the edit control starts at 130.
    EXPECT_EQ(clip.left - host.left, 130);
    EXPECT_EQ(clip.right - host.left, 210);
    EXPECT_EQ(clip.top - host.top, 120);
    EXPECT_EQ(clip.bottom - host.top, 144);
    EXPECT_EQ(native.left - host.left, 130);
    EXPECT_EQ(native.right - native.left, 160);

    // Scrolled further, the control moves with the view and is cut anew.
    scroller->SetBounds({-40, 100, 200, 60});
    adapter->UpdateLayout();
    GetWindowRect(container, &clip);
    GetWindowRect(edit, &native);
    EXPECT_EQ(clip.left - host.left, 80);
    EXPECT_EQ(clip.right - host.left, 160);
    EXPECT_EQ(native.left - host.left, 80);
}

TEST_F(PaintedScene, HidingAnAncestorHidesTheNativeControl) {
    HWND container = adapter->GetViewContainer()->GetWindowHandle();
    ASSERT_TRUE(IsWindowVisible(container));
    scroller->SetVisible(false);
    adapter->UpdateLayout();
    EXPECT_FALSE(IsWindowVisible(container));
    scroller->SetVisible(true);
    adapter->UpdateLayout();
    EXPECT_TRUE(IsWindowVisible(container));
    // Taken out of the window's tree, the container has nowhere to show.
    CountedRef<FillView> held = scroller;
    content->RemoveChild(scroller.get());
    EXPECT_FALSE(IsWindowVisible(container));
}

TEST_F(PaintedScene, PrintingTheContentWindowDrawsItsNodesAroundTheNativeControl) {
    DibCanvas canvas(320, 200, kSentinel);
    canvas.Print(content->GetWindowHandle());
    const auto verdict = canvas.SaveAndJudge(temp / L"content.png");
    ASSERT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
    ASSERT_EQ(verdict.width, 320);
    ASSERT_EQ(verdict.height, 200);
    EXPECT_EQ(boxOfColor(verdict, rgbOf(kRed)), (std::vector<int>{10, 10, 70, 50}));
    // Printed without its children (the client alone), the native control's
    // visible half is cut out of the scroll view, which fills everything else of
    // its area.
    EXPECT_EQ(boxOfColor(verdict, kSentinelRgb), (std::vector<int>{130, 120, 210, 144}));
    EXPECT_EQ(boxOfColor(verdict, rgbOf(kBlue)), (std::vector<int>{10, 100, 210, 160}));
    // The dialog background everywhere else; the text is dark on white.
    EXPECT_EQ(verdict.at(300, 190) >> 8, rgbOf(ThemeGetColor(kColor_TabBackground)));
    const auto textBox = boxOfColor(verdict, 0xFFFFFF);
    EXPECT_EQ(textBox, (std::vector<int>{80, 10, 200, 50}));
    int dark = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 80; x < 200; ++x)
            if ((verdict.at(x, y) >> 8 & 0xFF) < 128) ++dark;
    EXPECT_GT(dark, 20);
    // Window nodes paint their own windows: the layered child leaves its area alone.
    EXPECT_EQ(verdict.at(260, 40) >> 8, rgbOf(ThemeGetColor(kColor_TabBackground)));
}

// Printed with its children, as a picture of the window is, each child window
// shows at its place: the native control's visible half holds the control's own
// painting (its text on its ground) and nothing of it shows past the scroll
// view's edge, where the control's other half lies hidden.
TEST_F(PaintedScene, PrintingWithChildrenShowsTheNativeControlInsideItsVisibleHalf) {
    HWND printed = content->GetWindowHandle();
    const std::pair<const wchar_t*, std::function<void(const DibCanvas&)>> roads[] = {
        {L"print-client", [&](const DibCanvas& canvas) { canvas.Print(printed, PRF_CLIENT | PRF_CHILDREN); }},
        {L"print-window", [&](const DibCanvas& canvas) { PrintWindow(printed, canvas.DeviceContext(), 0); }},
    };
    for (const auto& [name, print] : roads) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(name)));
        DibCanvas canvas(320, 200, kSentinel);
        print(canvas);
        const auto verdict = canvas.SaveAndJudge(temp / (std::wstring(name) + L".png"));
        ASSERT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
        EXPECT_EQ(boxOfColor(verdict, kSentinelRgb), (std::vector<int>{0, 0, 0, 0}))
            << "nothing left unpainted";
        EXPECT_EQ(boxOfColor(verdict, rgbOf(kRed)), (std::vector<int>{10, 10, 70, 50}));
        EXPECT_EQ(boxOfColor(verdict, rgbOf(kBlue)), (std::vector<int>{10, 100, 210, 160}));
        // The control's ground and its text's dark pixels, all inside its visible half.
        int dark = 0, ground = 0;
        for (int y = 100; y < 160; ++y)
            for (int x = 10; x < 320; ++x) {
                const std::uint32_t pixel = verdict.at(x, y) >> 8;
                const bool inside = x >= 130 && x < 210 && y >= 120 && y < 144;
                if ((pixel & 0xFF) < 128 && pixel != rgbOf(kBlue)) {
                    EXPECT_TRUE(inside) << "dark at " << x << "," << y;
                    ++dark;
                }
                if (pixel == rgbOf(ThemeGetColor(277)) || pixel == rgbOf(kBlue)) continue;
                EXPECT_TRUE(inside) << "the control at " << x << "," << y;
                ++ground;
            }
        EXPECT_GT(dark, 20);
        EXPECT_GT(ground, 80 * 24 / 2);
        // The layered child paints its own window, over the content's ground.
        EXPECT_EQ(boxOfColor(verdict, rgbOf(kGreen)), (std::vector<int>{230, 10, 290, 70}));
        EXPECT_EQ(boxOfColor(verdict, rgbOf(kYellow)), (std::vector<int>{250, 30, 270, 50}));
    }
}

TEST_F(PaintedScene, TheLayeredChildDrawsThroughItsLayer) {
    DibCanvas canvas(60, 60, kSentinel);
    canvas.Print(layered->GetWindowHandle());
    const auto verdict = canvas.SaveAndJudge(temp / L"layered.png");
    ASSERT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
    EXPECT_EQ(boxOfColor(verdict, rgbOf(kGreen)), (std::vector<int>{0, 0, 60, 60}));
    EXPECT_EQ(boxOfColor(verdict, rgbOf(kYellow)), (std::vector<int>{20, 20, 40, 40}));
    EXPECT_EQ(boxOfColor(verdict, kSentinelRgb), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(PaintedScene, ThePaintRoadDrawsTheSameAsPrinting) {
    // The real road: an invalid window gets WM_PAINT, which draws through BeginPaint.
    InvalidateRect(content->GetWindowHandle(), nullptr, FALSE);
    UpdateWindow(content->GetWindowHandle());
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(content->GetWindowHandle(), &update, FALSE));
    DibCanvas painted(320, 200, kSentinel);
    HDC screen = GetDC(content->GetWindowHandle());
    BitBlt(painted.DeviceContext(), 0, 0, 320, 200, screen, 0, 0, SRCCOPY);
    ReleaseDC(content->GetWindowHandle(), screen);
    const auto verdict = painted.SaveAndJudge(temp / L"painted.png");
    ASSERT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
    EXPECT_EQ(boxOfColor(verdict, rgbOf(kRed)), (std::vector<int>{10, 10, 70, 50}));
    EXPECT_EQ(verdict.at(300, 190) >> 8, rgbOf(ThemeGetColor(kColor_TabBackground)));
}

}  // namespace

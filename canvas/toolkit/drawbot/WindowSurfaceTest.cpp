/*
 * Tests window surfaces against a real window's paint cycle. Each test invalidates part or all of
 * the window, copies the update region, begins painting and makes a surface from the device
 * context and that region. The surface is then asked what is visible, and the recording error
 * manager shows what was reported.
 */
#include "canvas_drawbot/Handles.h"
#include "testing/DrawbotTesting.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

namespace {

using namespace zelui::drawbot;

// A plain top-level window, shown on Wine's headless display.
class TestWindow {
public:
    TestWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"DrawbotTestWindow";
        // Registering again for a later window in the same process fails, which does no harm: the
        // class from the first call is still there for CreateWindowExW.
        RegisterClassW(&windowClass);
        handle = CreateWindowExW(0, L"DrawbotTestWindow", L"drawbot", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        // Clears what showing the window left to paint, so the update region holds only what a
        // test invalidates.
        ValidateRect(handle, nullptr);
    }
    ~TestWindow() { DestroyWindow(handle); }
    HWND handle = nullptr;
};

class WindowSurface : public testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the GDI+ session outlives the
    // supplier and the window.
    drawbot_testing::GdiPlusSession gdiplus;
    core_testing::ScopedRecordingErrorManager errors;
    zelui::utility::SharedPImpl<SupplierInterface> supplier = drawbot_testing::makeSupplier();
    TestWindow window;
};

TEST_F(WindowSurface, VisibilityFollowsTheUpdateRegion) {
    ASSERT_NE(window.handle, nullptr);
    const RECT first{10, 10, 30, 30}, second{50, 50, 60, 60};
    InvalidateRect(window.handle, &first, FALSE);
    InvalidateRect(window.handle, &second, FALSE);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // The region is copied before BeginPaint, which empties the window's update region. Two
    // separate rectangles make it a complex one.
    ASSERT_EQ(GetUpdateRgn(window.handle, region, FALSE), COMPLEXREGION);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window.handle, &paint);
    {
        // The inner block ends the surface's handle while the device context and the region still
        // exist.
        OSSurfaceP surface(supplier->MakeWindowSurface(dc, region));
        struct Case {
            RectT<long> rect;
            bool visible;
        };
        // Rectangles are x, y, width, height. The one at 35 lies inside the region's bounding box
        // but in the gap, so testing bounds alone would fail; the one at 25 runs to 55 and touches
        // both parts. The one at 0 stops at 10, where the first part begins.
        const Case cases[] = {
            {{12, 12, 5, 5}, true},  {{52, 52, 2, 2}, true},   {{35, 35, 5, 5}, false},
            {{0, 0, 10, 10}, false}, {{25, 25, 30, 30}, true}, {{90, 90, 5, 5}, false},
        };
        for (const auto& c : cases)
            EXPECT_EQ(surface->IsRectVisible(c.rect), c.visible) << c.rect.x << "," << c.rect.y;
        EXPECT_EQ(surface->TrimToVisible({0, 0, 40, 40}), (RectT<long>{10, 10, 20, 20}));
        EXPECT_EQ(surface->TrimToVisible({32, 32, 10, 10}).width, 0);
        // A window surface has no image to give: the call throws an int and reports
        // InvalidSurfaceImage, 35.
        EXPECT_THROW((void)surface->GetImage(), int);
        EXPECT_EQ(errors->reports.back().code, 35);
    }
    EndPaint(window.handle, &paint);
    DeleteObject(region);
}

TEST_F(WindowSurface, OneRectangleRegionEqualToTheClipIsDropped) {
    InvalidateRect(window.handle, nullptr, FALSE);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(window.handle, region, FALSE);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window.handle, &paint);
    {
        OSSurfaceP surface(supplier->MakeWindowSurface(dc, region));
        EXPECT_EQ(surface->GetClipBounds(), (RectT<long>{0, 0, 100, 100}));
        // Partial overlap is enough to be visible, while x = 100 is already outside because the
        // right edge is exclusive.
        EXPECT_TRUE(surface->IsRectVisible({95, 95, 10, 10}));
        EXPECT_FALSE(surface->IsRectVisible({100, 0, 10, 10}));
        surface->FillRect({1, 0, 0, 1}, {0, 0, 10, 10});
        surface->Flush();
    }
    EndPaint(window.handle, &paint);
    DeleteObject(region);
    // Checked after the surface's block has ended, so errors reported during its cleanup would
    // count too.
    EXPECT_TRUE(errors->reports.empty());
}

}  // namespace

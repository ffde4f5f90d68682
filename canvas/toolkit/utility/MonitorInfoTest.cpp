#include "canvas_utility/OS_MonitorInfo.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using zelui::utility::MonitorInfo;
using zelui::utility::RectL;

// A monitor list that stays as the test gives it.
class FixedMonitors : public MonitorInfo {
public:
    FixedMonitors(std::initializer_list<RectL> monitors) { monitors_.assign(monitors); }
    void Refresh() override {}
    const char* GetDeviceName(const RectL&) override { return nullptr; }
};

const RectL kLeft{0, 0, 1920, 1040};
const RectL kRight{1920, 0, 1280, 1024};

TEST(MonitorWorkAreas, RectanglesPickTheirMonitor) {
    FixedMonitors two{kLeft, kRight};
    struct Case {
        RectL rect;
        RectL expected;
    } cases[] = {
        {{100, 100, 200, 200}, kLeft},
        {{2000, 100, 200, 200}, kRight},
        // Across both: the larger share wins; equal shares keep the first.
        {{1800, 0, 400, 100}, kRight},
        {{1820, 0, 200, 100}, kLeft},
        // Off every monitor: the nearest by edge distance, not the primary.
        {{3400, 500, 100, 100}, kRight},
        {{-500, 2000, 100, 100}, kLeft},
        {{2100, -900, 100, 100}, kRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(two.GetWorkAreaForRect(c.rect), c.expected) << c.rect.x << "," << c.rect.y;
    }
    FixedMonitors one{kRight};
    EXPECT_EQ(one.GetWorkAreaForRect({-5000, -5000, 10, 10}), kRight);
    FixedMonitors none{};
    EXPECT_EQ(none.GetWorkAreaForRect({0, 0, 10, 10}), RectL{});
}

TEST(MonitorWorkAreas, UnreachableRectanglesMoveBackWithoutResizing) {
    FixedMonitors screen{{0, 0, 1920, 1040}};
    struct Case {
        RectL rect;
        bool whole;
        bool moved;
        RectL expected;
    } cases[] = {
        {{2500, 100, 400, 300}, true, true, {1820, 100, 400, 300}},
        {{-900, 100, 400, 300}, true, true, {-300, 100, 400, 300}},
        {{100, 1500, 400, 300}, true, true, {100, 940, 400, 300}},
        // Above the work area: the tested bottom ends 100 below its top.
        {{100, -900, 400, 300}, true, true, {100, -200, 400, 300}},
        {{100, -900, 400, 300}, false, true, {100, 90, 400, 300}},
        // Only the title strip counts when not whole: a window hanging down from
        // above with its body on screen is still moved.
        {{100, -200, 400, 300}, true, false, {100, -200, 400, 300}},
        {{100, -200, 400, 300}, false, true, {100, 90, 400, 300}},
        {{100, 100, 400, 300}, false, false, {100, 100, 400, 300}},
    };
    for (Case c : cases) {
        RectL rect = c.rect;
        EXPECT_EQ(screen.EnsureRectReachable(&rect, c.whole), c.moved) << c.rect.x << "," << c.rect.y;
        EXPECT_EQ(rect, c.expected) << c.rect.x << "," << c.rect.y;
    }
    EXPECT_FALSE(screen.EnsureRectReachable(nullptr, true));
}

TEST(MonitorWorkAreas, WindowsListPutsThePrimaryFirst) {
    zelui::utility::OS_MonitorInfo monitors;
    ASSERT_FALSE(monitors.Monitors().empty());
    RectL primary;
    ASSERT_TRUE(monitors.GetPrimaryMonitorRect(primary));
    const POINT origin{0, 0};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &info));
    HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    const RECT& area = taskbar && IsWindowVisible(taskbar) ? info.rcWork : info.rcMonitor;
    EXPECT_EQ(primary, (RectL{area.left, area.top, area.right - area.left, area.bottom - area.top}));
    EXPECT_EQ(monitors.Monitors().front(), primary);
    EXPECT_TRUE(monitors.IsRectOnScreen({primary.x + 1, primary.y + 1, 10, 10}));
    EXPECT_FALSE(monitors.IsRectOnScreen({primary.x - 100000, primary.y, 10, 10}));
    const char* device = monitors.GetDeviceName(primary);
    ASSERT_NE(device, nullptr);
    EXPECT_NE(device[0], '\0');
    // The same monitor gives the same record, so earlier answers stay valid.
    EXPECT_EQ(monitors.GetDeviceName({primary.x + 5, primary.y + 5, 5, 5}), device);
}

}  // namespace

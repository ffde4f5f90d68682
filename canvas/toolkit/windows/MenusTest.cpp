/*
 * Tests how context and drop-down menus open, where they land and what they leave behind. Showing
 * a menu blocks in a message loop of its own, so each test that opens one first arms a thread
 * timer. The timer's callback notes the state in gSeen and ends the menu, and the blocked call
 * then returns for the checks. The last test passes in a menu that is not a Win32 one and expects
 * an exception instead.
 */
#include "canvas_utility/OS_Menu_WIN.h"
#include "canvas_windows/ActionRecorder.h"
#include "canvas_windows/WindowMenus.h"
#include "testing/WindowTesting.h"

namespace {

using namespace windows_testing;
using zelui::utility::OS_Menu;

// What the timer saw while the menu was being tracked.
struct DuringTracking {
    bool fired = false;
    int suspensions = 0;
    HMENU tracked = nullptr;
    RECT menuWindow{};
};
DuringTracking gSeen;

// Runs inside the menu's message loop. The timer has no window, so it is killed by the id passed
// in and fires once. The callback gets no context of its own, hence the results go to a global.
// The readings are taken before EndMenu, while the menu is still up; #32768 is the window class of
// menus.
void CALLBACK endTracking(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    gSeen.fired = true;
    gSeen.suspensions = UI_NodeManager::Get()->ToolTips().SuspensionCount();
    gSeen.tracked = GetTrackedMenu();
    if (HWND menuWindow = FindWindowW(L"#32768", nullptr)) GetWindowRect(menuWindow, &gSeen.menuWindow);
    EndMenu();
}

class TrackedMenus : public ToolkitTest {
protected:
    TrackedMenus() {
        menu->AppendItem(u"Save & Close", 11, nullptr);
        menu->AppendItem(u"Revert", 12, nullptr);
        // Results left by an earlier test could otherwise satisfy the checks of one whose timer
        // did not fire.
        gSeen = {};
        window = CountedRef<TestWindow>(new TestWindow({50, 50, 300, 200}));
        view = addView(window.get(), {20, 20, 100, 30}, ColorRGBA{1, 0, 0, 1});
        UI_NodeManager::Get()->ToolTips().Show(u"tip", view.get());
    }

    RecordingActionRecorder* recorder = RecordingActionRecorder::Install();
    CountedRef<OS_Menu> menu = zelui::utility::CreateOSMenu();
    CountedRef<TestWindow> window;
    CountedRef<FillView> view;
};

TEST_F(TrackedMenus, AContextMenuEndedFromATimerAnswersNothingChosen) {
    SetTimer(nullptr, 0, 50, endTracking);
    EXPECT_EQ(ShowContextMenu(menu.get(), view.get(), {5, 5}), 0u);
    EXPECT_TRUE(gSeen.fired);
    EXPECT_EQ(gSeen.suspensions, 1);
    EXPECT_EQ(gSeen.tracked, static_cast<zelui::utility::OS_Menu_WIN*>(menu.get())->GetHMENU());
    // Tips were taken down for the menu and are allowed again after it.
    EXPECT_FALSE(UI_NodeManager::Get()->ToolTips().CurrentTip());
    EXPECT_EQ(UI_NodeManager::Get()->ToolTips().SuspensionCount(), 0);
    EXPECT_EQ(GetTrackedMenu(), nullptr);
    EXPECT_TRUE(recorder->menuCommands.empty());
}

TEST_F(TrackedMenus, ADropDownMenuOpensBelowItsRectangleAndEndsFromATimer) {
    SetTimer(nullptr, 0, 50, endTracking);
    EXPECT_EQ(ShowDropDownMenu(menu.get(), view.get(), {0, 0, 100, 30}), 0);
    EXPECT_TRUE(gSeen.fired);
    EXPECT_EQ(gSeen.suspensions, 1);
    EXPECT_NE(gSeen.tracked, nullptr);
    EXPECT_TRUE(recorder->menuCommands.empty());
    // Room enough on the right: left-aligned under the view, which lies at screen 70, 70.
    const PointT<float> corner = view->LocalToRootPoint({0, 0});
    // With the view's corner at 70, 70 and a rectangle 30 high, the menu is expected at left 70,
    // top 100.
    EXPECT_EQ(gSeen.menuWindow.left, long(corner.x));
    EXPECT_EQ(gSeen.menuWindow.top, long(corner.y) + 30);
}

TEST_F(TrackedMenus, ADropDownMenuNearTheRightEdgeOpensRightAligned) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    // The rectangle passed below spans 100 to 140 in a window 150 wide, so its right edge lies 10
    // short of the work area's. If the work area ends at 1920, the window starts at 1770 and the
    // menu must end at 1910; its top is 50 + 20 = 70.
    window->SetWindowRect({info.rcWork.right - 150, 50, 150, 100});
    SetTimer(nullptr, 0, 50, endTracking);
    EXPECT_EQ(ShowDropDownMenu(menu.get(), window.get(), {100, 0, 40, 20}), 0);
    // Without a fired timer the menu rectangle is still all zeros and the checks below mean
    // nothing.
    ASSERT_TRUE(gSeen.fired);
    EXPECT_EQ(gSeen.menuWindow.right, info.rcWork.right - 10);
    EXPECT_EQ(gSeen.menuWindow.top, 70);
}

// A menu of another kind than the Win32 one.
class ForeignMenu : public OS_Menu {
public:
    // Stubs that do nothing or return zero, false, null or empty text: the test needs only the
    // type.
    int GetItemCount() override { return 0; }
    void AppendItem(const std::u16string&, unsigned, OS_Menu*) override {}
    void AppendSubmenuItem(const std::u16string&, OS_Menu*) override {}
    void AppendSeparator(unsigned) override {}
    void InsertItemAtPosition(int, const std::u16string&, OS_Menu*) override {}
    void InsertItemBeforeId(unsigned, const std::u16string&, unsigned, OS_Menu*) override {}
    void InsertSeparatorAtPosition(int, unsigned) override {}
    void InsertSeparatorBeforeId(unsigned, unsigned) override {}
    void RemoveItemAtPosition(int) override {}
    void RemoveItemWithId(unsigned) override {}
    void EnableItemAtPosition(int, bool) override {}
    void EnableItemWithId(unsigned, bool) override {}
    bool IsItemEnabledAtPosition(int) override { return false; }
    bool IsItemEnabledWithId(unsigned) override { return false; }
    void CheckItemAtPosition(int, bool) override {}
    void CheckItemWithId(unsigned, bool) override {}
    void SetRadioCheckAtPosition(int, bool) override {}
    void SetRadioCheckWithId(unsigned, bool) override {}
    bool IsItemCheckedAtPosition(int) override { return false; }
    bool IsItemCheckedWithId(unsigned) override { return false; }
    void SetItemTextAtPosition(int, const std::u16string&) override {}
    void SetItemTextWithId(unsigned, const std::u16string&) override {}
    std::u16string GetItemTextAtPosition(int) override { return {}; }
    std::u16string GetItemTextWithId(unsigned) override { return {}; }
    void SetSubmenuAtPosition(int, OS_Menu*) override {}
    void SetSubmenuForId(unsigned, OS_Menu*) override {}
    OS_Menu* GetSubmenuAtPosition(int) override { return nullptr; }
    OS_Menu* GetSubmenuForId(unsigned) override { return nullptr; }
    void SetItemIdAtPosition(int, unsigned) override {}
    unsigned GetItemIdAtPosition(int) override { return 0; }
};

TEST_F(TrackedMenus, OnlyWin32MenusCanBeShown) {
    // No timer is armed, because the throw must come before a menu opens; one that did open would
    // keep the test waiting.
    CountedRef<OS_Menu> foreign(new ForeignMenu);
    EXPECT_THROW(ShowContextMenu(foreign.get(), view.get(), {0, 0}), int);
    EXPECT_THROW(ShowDropDownMenu(foreign.get(), view.get(), {0, 0, 10, 10}), int);
}

}  // namespace

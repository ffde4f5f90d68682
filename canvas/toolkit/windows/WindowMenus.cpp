/*
 * Runs popup menus for a node and returns the chosen command, or 0 when nothing was chosen.
 * ShowContextMenu opens at a point, ShowDropDownMenu below a rectangle and fitted to the work
 * area. Both hold the node, suspend tool tips and publish the menu through gTrackedMenu while the
 * menu's modal loop runs, then pass the choice to the action recorder.
 */
#include "canvas_windows/WindowMenus.h"

#include "canvas_nodes/UI_ToolTipManager.h"
#include "canvas_utility/OS_Menu_WIN.h"
#include "canvas_utility/UtilityError.h"
#include "canvas_windows/ActionRecorder.h"
#include "canvas_windows/OS_Window.h"

#include <algorithm>
#include <string>

namespace zelui::ui {

namespace {

HMENU gTrackedMenu = nullptr;

// Publishes the menu as the one being tracked for the scope's life.
class TrackedMenu {
public:
    // The handle from before is kept, so a menu opened while another is tracked gives back the
    // outer one at its end instead of null.
    explicit TrackedMenu(HMENU menu) : previous_(std::exchange(gTrackedMenu, menu)) {}
    ~TrackedMenu() { gTrackedMenu = previous_; }
    TrackedMenu(const TrackedMenu&) = delete;
    TrackedMenu& operator=(const TrackedMenu&) = delete;

private:
    HMENU previous_;
};

// A null menu fails the cast just as one of another type does, so both are reported; the callers
// then return 0.
zelui::utility::OS_Menu_WIN* winMenuOf(zelui::utility::OS_Menu* menu) {
    auto* winMenu = dynamic_cast<zelui::utility::OS_Menu_WIN*>(menu);
    if (!winMenu)
        zelui::utility::reportUtilityError(zelui::utility::UtilityError::InvalidTypeConversion, true);
    return winMenu;
}

HWND ownerWindowOf(UI_Node* node) {
    OS_Window* window = OS_Window::WindowNodeOf(node);
    return window ? window->GetWindowHandle() : nullptr;
}

void recordChoice(UI_Node* node, zelui::utility::OS_Menu* menu, unsigned command) {
    // TrackPopupMenu returns 0 for a cancelled menu, which is no choice to record.
    if (command == 0) return;
    if (ActionRecorder* recorder = GetActionRecorder()) recorder->RecordMenuCommand(node, menu, command);
}

// The widest item text in the menu font, plus the check-mark columns unless the
// menu has none.
long menuWidth(HMENU menu, HWND owner) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMenuFont);
    HDC deviceContext = GetDC(owner);
    // In MM_TEXT one logical unit is one pixel, so the text extents can be added to system metrics
    // and compared with screen coordinates.
    const int savedMode = SetMapMode(deviceContext, MM_TEXT);
    HGDIOBJ savedFont = SelectObject(deviceContext, font);
    long widest = 0;
    for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position) {
        // Holds 511 characters and the terminator; a longer item text is measured by its first
        // 511.
        wchar_t text[512] = {};
        const int length = GetMenuStringW(menu, position, text, 512, MF_BYPOSITION);
        SIZE extent{};
        if (length > 0 && GetTextExtentPoint32W(deviceContext, text, length, &extent))
            widest = std::max<long>(widest, extent.cx);
    }
    // The old font goes back in first, as a font must not be deleted while it is selected into a
    // device context.
    SelectObject(deviceContext, savedFont);
    SetMapMode(deviceContext, savedMode);
    ReleaseDC(owner, deviceContext);
    DeleteObject(font);
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_STYLE;
    GetMenuInfo(menu, &info);
    // With check marks 15 pixels wide this adds 30. If GetMenuInfo fails the style stays 0 and the
    // columns are counted as well.
    if (!(info.dwStyle & MNS_NOCHECK)) widest += 2 * GetSystemMetrics(SM_CXMENUCHECK);
    return widest;
}

}  // namespace

HMENU GetTrackedMenu() { return gTrackedMenu; }

unsigned ShowContextMenu(zelui::utility::OS_Menu* menu, UI_Node* node, const PointT<float>& point) {
    zelui::utility::OS_Menu_WIN* winMenu = winMenuOf(menu);
    if (!winMenu || !node) return 0;
    // Handlers run inside the menu's message loop and may drop the other references to the node,
    // which recordChoice still needs afterwards.
    CountedRef<UI_Node> held(node);
    UI_SuspendToolTips suspended;
    const PointT<float> screen = node->LocalToRootPoint(point);
    TrackedMenu tracked(winMenu->GetHMENU());
    const auto command = static_cast<unsigned>(
        TrackPopupMenu(winMenu->GetHMENU(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                       zelcore::geom::RoundToLong(screen.x), zelcore::geom::RoundToLong(screen.y), 0,
                       ownerWindowOf(node), nullptr));
    recordChoice(node, menu, command);
    return command;
}

int ShowDropDownMenu(zelui::utility::OS_Menu* menu, UI_Node* node, const RectF& rect) {
    zelui::utility::OS_Menu_WIN* winMenu = winMenuOf(menu);
    if (!winMenu || !node) return 0;
    CountedRef<UI_Node> held(node);
    UI_SuspendToolTips suspended;
    RectF mapped = node->LocalToRootRect(rect);
    const RectL screen = zelcore::geom::ToLongRect(mapped, zelcore::geom::RectRounding::Outward);
    HWND owner = ownerWindowOf(node);
    const long width = menuWidth(winMenu->GetHMENU(), owner);
    POINT cursor{};
    GetCursorPos(&cursor);
    // The monitor under the cursor sets the limits, not the one under the rectangle. If there is
    // none the result is -1, which differs from the 0 of a cancelled menu.
    HMONITOR monitor = MonitorFromPoint(cursor, MONITOR_DEFAULTTONULL);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return -1;
    const RECT& work = info.rcWork;
    UINT flags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_VERTICAL;
    long x = 0;
    // Suppose the work area ends at 1920, the menu is 200 wide and an edge is 2: a rectangle
    // starting at 1700 needs 1700 + 200 + 4 + 18 = 1922, so the menu is aligned by its right edge
    // to the rectangle's right edge. One starting at 1690 needs 1912 and stays left aligned.
    // Either way x is kept from passing the near side of the work area.
    if (work.right < screen.x + width + 2 * GetSystemMetrics(SM_CXEDGE) + 18) {
        flags |= TPM_RIGHTALIGN;
        x = std::min<long>(screen.right(), work.right);
    } else {
        x = std::max<long>(screen.x, work.left);
    }
    // The menu may not cover the rectangle it drops from; with TPM_VERTICAL the system prefers to
    // move it above when there is no room below.
    TPMPARAMS excluded{};
    excluded.cbSize = sizeof excluded;
    excluded.rcExclude = {screen.x, screen.y, screen.right(), screen.bottom()};
    TrackedMenu tracked(winMenu->GetHMENU());
    const int command = TrackPopupMenuEx(winMenu->GetHMENU(), flags, x, screen.bottom(), owner, &excluded);
    recordChoice(node, menu, static_cast<unsigned>(command));
    return command;
}

}  // namespace zelui::ui

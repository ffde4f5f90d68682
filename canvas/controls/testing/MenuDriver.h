#pragma once

#include "canvas_nodes/Timestamp.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_windows/WindowMenus.h"
#include "testing/DropTargetWindow.h"

#include <windows.h>

#include <string>
#include <vector>

namespace controls_testing {

// One entry of a tracked menu as Windows shows it.
struct SeenMenuEntry {
    unsigned id = 0;
    bool separator = false;
    bool grey = false;
    bool checked = false;
};

// Plays the user at the drop-down menus the thread tracks: a thread timer reads
// each menu as it opens, then sends the planned keys through the system's input,
// or closes the menu with EndMenu when none are planned.
class MenuDriver {
public:
    explicit MenuDriver(std::vector<WORD> plannedKeys = {}) : keys(std::move(plannedKeys)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 20, &MenuDriver::Tick);
    }
    ~MenuDriver() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    MenuDriver(const MenuDriver&) = delete;
    MenuDriver& operator=(const MenuDriver&) = delete;

    int opened = 0;
    // The node manager's menu nesting while the last menu was open.
    int nestingSeen = -1;
    std::vector<SeenMenuEntry> seen;
    // When the driver last closed a menu with no keys planned: no later than
    // the menu's owner learns it closed.
    zelui::ui::Timestamp closedAt{};
    // Keys for the next menu; empty closes it.
    std::vector<WORD> keys;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (current_) current_->Step();
    }

    void Step() {
        const HMENU menu = zelui::ui::GetTrackedMenu();
        if (!menu) {
            acted_ = false;
            return;
        }
        if (acted_) {
            // Keys that did not close the menu: close it, so no test waits for ever.
            if (++ticksSinceAction_ > 50) EndMenu();
            return;
        }
        acted_ = true;
        ticksSinceAction_ = 0;
        ++opened;
        if (zelui::ui::UI_NodeManager* manager = zelui::ui::UI_NodeManager::Get()) nestingSeen = manager->menuNesting;
        seen.clear();
        for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position) {
            const UINT state = GetMenuState(menu, position, MF_BYPOSITION);
            seen.push_back({GetMenuItemID(menu, position), (state & MF_SEPARATOR) != 0, (state & MF_GRAYED) != 0,
                            (state & MF_CHECKED) != 0});
        }
        if (keys.empty()) {
            closedAt = zelui::ui::CaptureTimestamp();
            EndMenu();
            return;
        }
        for (WORD key : keys) {
            windows_testing::sendKey(key, false);
            windows_testing::sendKey(key, true);
        }
        keys.clear();
    }

    static inline MenuDriver* current_ = nullptr;
    UINT_PTR timer_ = 0;
    bool acted_ = false;
    int ticksSinceAction_ = 0;
};

}  // namespace controls_testing

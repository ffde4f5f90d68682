/*
 * Fills the monitor list from Windows and puts the primary monitor first. Refresh passes an
 * Enumeration through EnumDisplayMonitors to addMonitor, which appends one rectangle per monitor
 * and notes the primary's index. GetDeviceName works apart from that list and keeps its own store
 * of device records.
 */
#include "canvas_utility/OS_MonitorInfo.h"

#include <algorithm>
#include <cstring>

namespace zelui::utility {

namespace {

// Converts edges to origin and size: left 1920 and right 3200 become x 1920 and width 1280.
RectL toRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

struct Enumeration {
    std::deque<RectL>* monitors;
    bool taskbarShown;
    bool primaryFound;
    std::size_t primaryIndex;
};

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto& enumeration = *reinterpret_cast<Enumeration*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // Returning TRUE skips this monitor and goes on; FALSE would end the enumeration.
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    if ((info.dwFlags & MONITORINFOF_PRIMARY) && !enumeration.primaryFound) {
        enumeration.primaryFound = true;
        // The size before the append is the index this monitor is about to get.
        enumeration.primaryIndex = enumeration.monitors->size();
    }
    enumeration.monitors->push_back(toRect(enumeration.taskbarShown ? info.rcWork : info.rcMonitor));
    return TRUE;
}

}  // namespace

OS_MonitorInfo::OS_MonitorInfo() { Refresh(); }

void OS_MonitorInfo::Refresh() {
    monitors_.clear();
    HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    Enumeration enumeration{&monitors_, taskbar && IsWindowVisible(taskbar), false, 0};
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&enumeration));
    if (!enumeration.primaryFound) return;
    // A copy, since erasing would invalidate a reference.
    const RectL primary = monitors_[enumeration.primaryIndex];
    monitors_.erase(monitors_.begin() + static_cast<std::ptrdiff_t>(enumeration.primaryIndex));
    monitors_.push_front(primary);
}

const char* OS_MonitorInfo::GetDeviceName(const RectL& rect) {
    const RECT r{rect.x, rect.y, rect.right(), rect.bottom()};
    MONITORINFOEXA info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info)) return nullptr;
    auto stored = std::find_if(devices_.begin(), devices_.end(), [&](const MONITORINFOEXA& device) {
        return std::memcmp(&device.rcWork, &info.rcWork, sizeof(RECT)) == 0;
    });
    // The name must come from the store, because the local record ends with the call.
    if (stored != devices_.end()) return stored->szDevice;
    devices_.push_back(info);
    return devices_.back().szDevice;
}

}  // namespace zelui::utility

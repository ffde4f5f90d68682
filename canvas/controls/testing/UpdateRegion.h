#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace controls_testing {

// The window's update region after the action, taken from a validated window;
// the caller owns the region.
inline HRGN UpdateRegionAfter(HWND window, const std::function<void()>& action) {
    ValidateRect(window, nullptr);
    action();
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(window, update, FALSE);
    return update;
}

// Whether the region is exactly the union of the areas (none: an empty region).
// Deletes the region; on a mismatch `box` receives its bounding box as text.
inline bool RegionIsUnionOf(HRGN region, const std::vector<RECT>& areas, std::string& box) {
    HRGN expected = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& a : areas) {
        HRGN part = CreateRectRgnIndirect(&a);
        CombineRgn(expected, expected, part, RGN_OR);
        DeleteObject(part);
    }
    const bool same = EqualRgn(region, expected);
    RECT bounds{};
    GetRgnBox(region, &bounds);
    box = std::to_string(bounds.left) + "," + std::to_string(bounds.top) + "," + std::to_string(bounds.right) +
          "," + std::to_string(bounds.bottom);
    DeleteObject(expected);
    DeleteObject(region);
    return same;
}

}  // namespace controls_testing

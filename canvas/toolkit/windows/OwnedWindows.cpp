/*
 * Walks the desktop's child windows and compares their GetParent, which for a pop-up window is its
 * owner.
 */
#include "OwnedWindows.h"

namespace zelui::ui {

std::vector<HWND> OwnedTopLevelWindows(HWND owner, HWND except) {
    std::vector<HWND> owned;
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w != except && w != owner && GetParent(w) == owner) owned.push_back(w);
    return owned;
}

}  // namespace zelui::ui

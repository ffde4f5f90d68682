/*
 * Prints child windows by recursion: PrintChildWindows lists a window's children and gives each
 * visible one to printOneChild, which clips and shifts the device context, has the child paint
 * itself and calls PrintChildWindows again for the grandchildren.
 */
#include "ChildWindowPrinting.h"

#include <vector>

namespace zelui::ui {

namespace {

// The child's client area in the parent's client coordinates.
RECT clientAreaInParent(HWND child, HWND parent) {
    RECT area{};
    GetClientRect(child, &area);
    MapWindowPoints(child, parent, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

void printOneChild(HWND child, HWND parent, HDC deviceContext, LPARAM flags) {
    RECT parentArea{};
    GetClientRect(parent, &parentArea);
    const RECT area = clientAreaInParent(child, parent);
    RECT shown{};
    if (!IntersectRect(&shown, &area, &parentArea)) return;
    const int saved = SaveDC(deviceContext);
    if (IntersectClipRect(deviceContext, shown.left, shown.top, shown.right, shown.bottom) != NULLREGION) {
        // Offsets add up over the levels: a child at (10, 20) holding a grandchild at (5, 5) puts
        // the grandchild's origin at (15, 25).
        OffsetViewportOrgEx(deviceContext, area.left, area.top, nullptr);
        // As on the screen: the background first, then the content.
        SendMessageW(child, WM_ERASEBKGND, reinterpret_cast<WPARAM>(deviceContext), 0);
        // PRF_CHILDREN is taken out because the next call prints the grandchildren; left in, they
        // could be printed twice.
        SendMessageW(child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(deviceContext), flags & ~PRF_CHILDREN);
        PrintChildWindows(child, deviceContext, flags);
    }
    // Undoes both the clip and the offset, so the next sibling starts from the parent's origin
    // again.
    RestoreDC(deviceContext, saved);
}

}  // namespace

void PrintChildWindows(HWND parent, HDC deviceContext, LPARAM flags) {
    if (!deviceContext || !(flags & PRF_CHILDREN)) return;
    // Taken first: a child's printing could add or remove windows.
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    // GetWindow lists from the top of the z-order down, so the walk is reversed to let upper
    // windows paint over lower ones.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (IsWindow(*child) && (GetWindowLongW(*child, GWL_STYLE) & WS_VISIBLE))
            printOneChild(*child, parent, deviceContext, flags);
}

}  // namespace zelui::ui

/*
 * Paints a window into an off-screen bitmap and saves the wanted rectangle of it as a PNG. The
 * window draws itself in answer to a sent message, so its handler has returned before the pixels
 * are read.
 */
#include "WindowPicture.h"

#include "lintel/inspect/DrawingControl.h"

namespace trellis {

bool renderWindowPNG(HWND window, const std::wstring& path, const RECT* area) {
    RECT client;
    if (!IsWindow(window) || !GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0)
        return false;
    RECT part = client;
    if (area && !IntersectRect(&part, &client, area)) return false;
    BITMAPINFO info{};
    // The negative height puts row 0 at the top, and 32-bit rows have no padding, so pixel (10, 2)
    // of a client area 100 wide starts at byte (2 * 100 + 10) * 4 = 840.
    info.bmiHeader = {sizeof info.bmiHeader, client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool written = false;
    if (bitmap) {
        HGDIOBJ before = SelectObject(dc, bitmap);
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_CHILDREN);
        // GDI may batch its drawing, so the batch is flushed before the bits are read directly.
        GdiFlush();
        SelectObject(dc, before);
        // The whole client area is painted, since a window paints itself
        // whole; only the part's rows and columns are written.
        const auto* first = static_cast<const std::uint8_t*>(bits) +
                            (static_cast<std::size_t>(part.top) * client.right + part.left) * 4;
        written = LintelSavePixelsPNG(first, part.right - part.left, part.bottom - part.top, client.right * 4,
                                      path.c_str()) == 1;
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    return written;
}

}  // namespace trellis

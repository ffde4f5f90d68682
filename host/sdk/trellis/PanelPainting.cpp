/*
 * Draws a panel's face and widgets into an off-screen bitmap port and copies the pixels to a
 * device context; a whole panel is the area that starts at 0, 0. Nothing is copied when the port
 * cannot be made or its pixels cannot be read.
 */
#include "PanelPainting.h"

#include "WidgetViews.h"
#include "lintel/InterfaceColors.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/DrawingControl.h"
#include "winimaging/DibInfo.h"

#include <vector>

namespace trellis {

void paintPanel(HDC dc, ITSUnknown* view, int width, int height) {
    paintPanelArea(dc, view, {0, 0, width, height});
}

void paintPanelArea(HDC dc, ITSUnknown* view, const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (!view || width <= 0 || height <= 0) return;
    const InterfacePtr<IGraphicsPort> port(LintelNewBitmapPort(width, height));
    if (!port) return;
    // Moves the area's corner to the bitmap's origin: with an area starting at 30, 20, the view's
    // point 30, 20 lands on pixel 0, 0.
    port->translate(-area.left, -area.top);
    const InterfaceColor face = kInterfacePanelFace;
    port->setrgbcolor(face.red / 255.0, face.green / 255.0, face.blue / 255.0);
    port->rectfill(area.left, area.top, width, height);
    drawWidgetTree(port.get(), view);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (!LintelBitmapPortPixels(port.get(), pixels.data(), width * 4)) return;
    const BITMAPINFO info = winimaging::topDownRgb32(width, height);
    SetDIBitsToDevice(dc, area.left, area.top, width, height, 0, 0, 0, height, pixels.data(), &info,
                      DIB_RGB_COLORS);
}

}  // namespace trellis

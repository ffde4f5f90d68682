/*
 * Creates a GDI+ solid fill from the converted colour and leaves it to the shared brush_ owner.
 */
#include "OSSolidBrushInterface.h"

#include "DrawbotErrorReport.h"
#include "GdiPlusConversions.h"

namespace zelui::drawbot {

OSSolidBrushInterface::OSSolidBrushInterface(const ColorRGBA& color) {
    Gdiplus::GpSolidFill* fill = nullptr;
    checkStatus(gdip::GdipCreateSolidFill(toARGB(color), &fill));
    brush_.reset(fill);
}

}  // namespace zelui::drawbot

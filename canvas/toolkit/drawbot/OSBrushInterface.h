#pragma once

#include "GdiPlus.h"
#include "canvas_drawbot/ColorRGBA.h"
#include "canvas_drawbot/DrawingResources.h"

namespace zelui::drawbot {

// What surfaces fill with: the GDI+ brush of a solid brush or of a shader.
class OSBrushInterface {
public:
    virtual ~OSBrushInterface() = default;
    Gdiplus::GpBrush* brush() const { return brush_.get(); }

protected:
    gdip::BrushPtr brush_;
};

class OSSolidBrushInterface : public BrushInterface, public OSBrushInterface {
public:
    explicit OSSolidBrushInterface(const ColorRGBA& color);
};

}  // namespace zelui::drawbot

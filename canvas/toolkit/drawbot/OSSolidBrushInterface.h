/*
 * A one-colour brush usable both as a drawing resource and as a GDI+ brush.
 */
#pragma once

#include "OSBrushInterface.h"
#include "canvas_drawbot/ColorRGBA.h"
#include "canvas_drawbot/DrawingResources.h"

namespace zelui::drawbot {

class OSSolidBrushInterface : public BrushInterface, public OSBrushInterface {
public:
    explicit OSSolidBrushInterface(const ColorRGBA& color);
};

}  // namespace zelui::drawbot

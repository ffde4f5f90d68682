#pragma once

#include "GdiPlus.h"

namespace zelui::drawbot {

// What surfaces fill with: the GDI+ brush of a solid brush or of a shader.
class OSBrushInterface {
public:
    virtual ~OSBrushInterface() = default;
    Gdiplus::GpBrush* brush() const { return brush_.get(); }

protected:
    gdip::BrushPtr brush_;
};

}  // namespace zelui::drawbot

/*
 * Holds the pen's state in GDI+ alone: setters write to the GDI+ pen and getters read it back,
 * with no copies kept here.
 */
#pragma once

#include "GdiPlus.h"
#include "canvas_drawbot/ColorRGBA.h"
#include "canvas_drawbot/DrawingResources.h"

namespace zelui::drawbot {

// A GDI+ pen in world units that starts with mitred joins (limit 3) and flat caps.
class OSPenInterface : public PenInterface {
public:
    OSPenInterface(const ColorRGBA& color, float width);

    void SetWidth(float width) override;
    float GetWidth() override;
    void SetMiterLimit(float limit) override;
    float GetMiterLimit() override;
    void SetLineJoin(LineJoinType join) override;
    LineJoinType GetLineJoin() override;
    void SetLineCap(LineCapType cap) override;
    LineCapType GetLineCap() override;
    void SetDashArray(const float* dashes, std::int32_t count) override;
    // The caller sizes dashes for count entries, which GetDashCount can tell beforehand.
    void GetDashArray(std::int32_t count, float* dashes) override;
    std::int32_t GetDashCount() override;

    // Lent for drawing; this object keeps ownership.
    Gdiplus::GpPen* pen() const { return pen_.get(); }

private:
    gdip::PenPtr pen_;
};

}  // namespace zelui::drawbot

/*
 * Keeps the pen position beside a GDI+ path so that segments can be given by their end points
 * alone. The virtual methods feed the private helpers of the same name in lower case, and the
 * drawing code reads path() and isIntegral().
 */
#pragma once

#include "GdiPlus.h"
#include "canvas_drawbot/DrawingResources.h"

namespace zelui::drawbot {

// A GDI+ path that closes each figure a later MoveTo ends and remembers whether it
// was only ever given whole coordinates.
class OSPathInterface : public PathInterface {
public:
    OSPathInterface();

    void MoveTo(const PointT<long>& point) override;
    void MoveTo(const PointT<float>& point) override;
    void LineTo(const PointT<long>& point) override;
    void LineTo(const PointT<float>& point) override;
    void CurveTo(const PointT<long>& control1, const PointT<long>& control2,
                 const PointT<long>& end) override;
    void CurveTo(const PointT<float>& control1, const PointT<float>& control2,
                 const PointT<float>& end) override;
    void AddRect(const RectT<long>& rect) override;
    void AddRect(const RectT<float>& rect) override;
    void AddArc(const PointT<float>& centre, float radius, float startAngle, float sweepAngle) override;
    void ClosePath() override;

    // Without anti-aliasing, strokes and plain fills skip the half-pixel shift when this is true.
    bool isIntegral() const { return integral_; }
    // The path stays owned by this object; fills and clips change its fill mode through this
    // pointer.
    Gdiplus::GpPath* path() const { return path_.get(); }

private:
    void moveTo(const PointT<float>& point);
    void lineTo(const PointT<float>& point);
    void curveTo(const PointT<float>& control1, const PointT<float>& control2, const PointT<float>& end);
    void addRect(const RectT<float>& rect);

    bool integral_ = true;
    // True from a MoveTo until the next segment or ClosePath.
    bool justMoved_ = false;
    PointT<float> start_;
    PointT<float> current_;
    gdip::PathPtr path_;
};

}  // namespace zelui::drawbot

#pragma once

#include "canvas_core/RefCountedObject.h"
#include "canvas_drawbot/Enums.h"
#include "canvas_nodes/PointT.h"
#include "canvas_nodes/RectT.h"

#include <cstdint>

namespace zelui::drawbot {

using zelcore::geom::PointT;
using zelcore::geom::RectT;

// The drawing resources a supplier makes and surfaces draw with. The virtual
// operations keep the order below; surfaces use what the implementation holds.

class PenInterface : public zelcore::utility::RefCountedObject {
public:
    virtual void SetWidth(float width) = 0;
    virtual float GetWidth() = 0;
    virtual void SetMiterLimit(float limit) = 0;
    virtual float GetMiterLimit() = 0;
    virtual void SetLineJoin(LineJoinType join) = 0;
    virtual LineJoinType GetLineJoin() = 0;
    // For the start and the end of every line.
    virtual void SetLineCap(LineCapType cap) = 0;
    virtual LineCapType GetLineCap() = 0;
    virtual void SetDashArray(const float* dashes, std::int32_t count) = 0;
    virtual void GetDashArray(std::int32_t count, float* dashes) = 0;
    virtual std::int32_t GetDashCount() = 0;
};

class BrushInterface : public zelcore::utility::RefCountedObject {};
class ShaderInterface : public zelcore::utility::RefCountedObject {};
class LinearShaderInterface : public ShaderInterface {};
class RadialShaderInterface : public ShaderInterface {};

// A path remembers whether every coordinate it was given was whole (the long forms
// keep the mark, the float forms and arcs clear it); surfaces align pixels by it.
class PathInterface : public zelcore::utility::RefCountedObject {
public:
    virtual void MoveTo(const PointT<long>& point) = 0;
    virtual void MoveTo(const PointT<float>& point) = 0;
    virtual void LineTo(const PointT<long>& point) = 0;
    virtual void LineTo(const PointT<float>& point) = 0;
    // A cubic Bézier from the current point.
    virtual void CurveTo(const PointT<long>& control1, const PointT<long>& control2,
                         const PointT<long>& end) = 0;
    virtual void CurveTo(const PointT<float>& control1, const PointT<float>& control2,
                         const PointT<float>& end) = 0;
    virtual void AddRect(const RectT<long>& rect) = 0;
    virtual void AddRect(const RectT<float>& rect) = 0;
    // Angles in degrees.
    virtual void AddArc(const PointT<float>& centre, float radius, float startAngle, float sweepAngle) = 0;
    virtual void ClosePath() = 0;
};

class FontInterface : public zelcore::utility::RefCountedObject {
public:
    virtual float GetAscent() = 0;
    virtual float GetDescent() = 0;
    // A length of -1 measures up to the terminating zero.
    virtual float MeasureWidth(const wchar_t* text, std::int32_t length) = 0;
    virtual float MeasureHeight(const wchar_t* text, float wrapWidth, std::int32_t length) = 0;
};

class ImageInterface : public zelcore::utility::RefCountedObject {
public:
    virtual std::uint32_t GetWidth() = 0;
    virtual std::uint32_t GetHeight() = 0;
};

}  // namespace zelui::drawbot

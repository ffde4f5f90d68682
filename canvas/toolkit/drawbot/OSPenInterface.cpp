#include "OSPenInterface.h"

#include "DrawbotErrorReport.h"
#include "GdiPlusConversions.h"

#include <algorithm>
#include <cmath>

namespace zelui::drawbot {

OSPenInterface::OSPenInterface(const ColorRGBA& color, float width) {
    Gdiplus::GpPen* pen = nullptr;
    checkStatus(gdip::GdipCreatePen1(toARGB(color), width, Gdiplus::UnitWorld, &pen));
    pen_.reset(pen);
    SetMiterLimit(3.0f);
    SetLineJoin(LineJoinType::Miter);
    SetLineCap(LineCapType::Flat);
}

void OSPenInterface::SetWidth(float width) { checkStatus(gdip::GdipSetPenWidth(pen_.get(), width)); }

float OSPenInterface::GetWidth() {
    float width = 0;
    checkStatus(gdip::GdipGetPenWidth(pen_.get(), &width));
    return width;
}

void OSPenInterface::SetMiterLimit(float limit) {
    checkStatus(gdip::GdipSetPenMiterLimit(pen_.get(), limit));
}

float OSPenInterface::GetMiterLimit() {
    float limit = 0;
    checkStatus(gdip::GdipGetPenMiterLimit(pen_.get(), &limit));
    return limit;
}

void OSPenInterface::SetLineJoin(LineJoinType join) {
    checkStatus(gdip::GdipSetPenLineJoin(pen_.get(), toLineJoin(join)));
}

LineJoinType OSPenInterface::GetLineJoin() {
    Gdiplus::LineJoin join = Gdiplus::LineJoinMiter;
    checkStatus(gdip::GdipGetPenLineJoin(pen_.get(), &join));
    return fromLineJoin(join);
}

void OSPenInterface::SetLineCap(LineCapType cap) {
    const Gdiplus::LineCap gdipCap = toLineCap(cap);
    checkStatus(gdip::GdipSetPenLineCap197819(pen_.get(), gdipCap, gdipCap, Gdiplus::DashCapFlat));
}

// Both ends are always set together, so the start cap answers for the pen.
LineCapType OSPenInterface::GetLineCap() {
    Gdiplus::LineCap cap = Gdiplus::LineCapFlat;
    checkStatus(gdip::GdipGetPenStartCap(pen_.get(), &cap));
    return fromLineCap(cap);
}

// Dashes of no length, negative or non-finite length are refused as GDI+ on its
// own would not always refuse them, and a stroke with them never ends.
void OSPenInterface::SetDashArray(const float* dashes, std::int32_t count) {
    if (dashes && count > 0 &&
        !std::all_of(dashes, dashes + count, [](float dash) { return std::isfinite(dash) && dash > 0; })) {
        checkStatus(Gdiplus::InvalidParameter);
        return;
    }
    checkStatus(gdip::GdipSetPenDashArray(pen_.get(), dashes, count));
}

// GDI+ itself does not refuse every empty request, so these are refused here.
void OSPenInterface::GetDashArray(std::int32_t count, float* dashes) {
    if (!dashes || count < 1) {
        checkStatus(Gdiplus::InvalidParameter);
        return;
    }
    checkStatus(gdip::GdipGetPenDashArray(pen_.get(), dashes, count));
}

std::int32_t OSPenInterface::GetDashCount() {
    INT count = 0;
    checkStatus(gdip::GdipGetPenDashCount(pen_.get(), &count));
    return count;
}

}  // namespace zelui::drawbot

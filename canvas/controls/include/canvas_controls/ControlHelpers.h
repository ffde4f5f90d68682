#pragma once

#include "canvas_drawbot/Handles.h"
#include "canvas_nodes/Timestamp.h"
#include "canvas_nodes/UI_Node.h"

#include <string>

namespace zelui::ui {

struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;
};

void TakeTimeStamp(Timestamp& stamp);
bool TimeStampOlderThanTenth(const Timestamp& stamp);

RectF InsetByMargins(const RectF& rect, const Margins& margins);
// Replaces the handle's path by a rectangle with corners bent by `radius`.
void RoundedRectPath(zelui::drawbot::PathP& path, const RectF& rect,
                     zelui::drawbot::SupplierInterface& supplier, float radius);
bool FloatNearlyEqual(float a, float b, float tolerance);

// A checked downcast that also reports a null node as an invalid conversion.
template <typename T>
T* CheckedControlCast(UI_Node* node) {
    if (!node) {
        reportInvalidNodeCast();
        return nullptr;
    }
    return CheckedNodeCast<T>(node);
}

// The setters every control shares: store a changed value, repaint the whole
// control and say whether anything changed.
bool SetFloatAndInvalidate(UI_Node& control, float& field, float value);
bool SetFloatPairAndInvalidate(UI_Node& control, float& first, float& second, float newFirst,
                               float newSecond);
bool PointsDiffer(const PointT<float>& a, const PointT<float>& b);
bool SetPointAndInvalidate(UI_Node& control, PointT<float>& field, const PointT<float>& value);
bool SetTextAndInvalidate(UI_Node& control, std::u16string& field, const std::u16string& value);

// The installed localizer's text for a "$$$/path/Key=Default" key; the default
// after "=" without a localizer or a translation.
std::u16string LocalizedText(const char* key);

// A timer id of a control's own, apart from every other control's; the node
// manager keeps no counter of them.
std::intptr_t NextControlTimerId();
// The cursor of that id through the node manager's resources, when it has them.
void SetControlCursor(std::int32_t cursorId);

}  // namespace zelui::ui

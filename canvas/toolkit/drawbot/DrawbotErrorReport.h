#pragma once

#include "GdiPlus.h"
#include "canvas_drawbot/DrawbotError.h"

namespace zelui::drawbot {

// Reports `error` in the drawing category; the canvas's error manager throws.
void reportDrawbotError(DrawbotError error, bool flag = true);
// Reports a failing GDI+ status. The flag is false in a remote desktop session.
void checkStatus(gdip::GpStatus status, DrawbotError error = DrawbotError::Unspecified);
// An object of another drawing implementation was handed in.
[[noreturn]] void reportForeignObject();

// The GDI+ class of a drawing object, or the foreign-object report.
template <typename Target, typename Source>
Target& checkedCast(Source& object) {
    if (auto* target = dynamic_cast<Target*>(&object)) return *target;
    reportForeignObject();
}

}  // namespace zelui::drawbot

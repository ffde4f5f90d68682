#pragma once

#include "canvas_drawbot/Drawbot.h"
#include "canvas_drawbot/SharedPImpl.h"
#include "canvas_drawbot/SupplierInterface.h"
#include "canvas_drawbot/SurfaceInterface.h"

#include <optional>

namespace zelui::layout {

// A drawbot on a 1 by 1 surface of the supplier, for measuring ideal sizes only;
// empty without a supplier or a surface.
class MeasuringDrawbot {
public:
    explicit MeasuringDrawbot(zelui::drawbot::SupplierInterface* supplier) {
        if (!supplier) return;
        surface_.Reset(supplier->MakeBitmapSurface(1, 1));
        if (surface_) drawbot_.emplace(supplier, surface_.Get());
    }

    explicit operator bool() const { return drawbot_.has_value(); }
    zelui::drawbot::Drawbot& operator*() { return *drawbot_; }

private:
    zelui::utility::SharedPImpl<zelui::drawbot::SurfaceInterface> surface_;
    std::optional<zelui::drawbot::Drawbot> drawbot_;
};

}  // namespace zelui::layout

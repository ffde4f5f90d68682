#pragma once

#include "canvas_drawbot/Drawbot.h"
#include "canvas_drawbot/SharedPImpl.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_nodes/RectT.h"

#include <functional>
#include <initializer_list>

namespace zelui::ui {

// The two images a bar-like control paints its whole look into once per size and
// theme, an empty and a full one; a paint only shows a clipped part of each.
class CachedLookImages {
public:
    // Paints one image (`full` says which) over `bounds` on the drawing context given.
    using Painter = std::function<void(zelui::drawbot::Drawbot&, const zelcore::geom::RectF& bounds, bool full)>;

    // Remakes both images when they are missing or the integer size changed;
    // nothing without a supplier or with an empty size.
    void Ensure(zelui::drawbot::SupplierInterface* supplier, const zelcore::geom::RectF& bounds,
                const Painter& paint);
    void Drop();
    bool Present() const { return empty_.Get() && full_.Get(); }
    // Shows one image at the control's origin, clipped to the union of the parts.
    void Show(zelui::drawbot::Drawbot& drawbot, bool full, std::initializer_list<zelcore::geom::RectF> parts);

private:
    using Surface = zelui::utility::SharedPImpl<zelui::drawbot::SurfaceInterface>;
    Surface empty_, full_;
};

}  // namespace zelui::ui

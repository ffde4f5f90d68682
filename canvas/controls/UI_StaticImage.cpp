/*
 * Paints a picture that it requests again from the supply handler for each draw and each size
 * query, so both follow the current draw state; when no picture comes back, only the children are
 * drawn.
 */
#include "canvas_controls/UI_StaticImage.h"

#include "canvas_drawbot/SurfaceInterface.h"

namespace zelui::ui {

zelcore::geom::RectT<int> UI_StaticImage::GetImageBounds() {
    return ImageBoundsOf(RequestPictureFrom(pictureSupplyHandler_, this, GetDrawState()));
}

void UI_StaticImage::Draw(Drawbot& drawbot) {
    if (zelui::drawbot::ImageInterface* picture = RequestPictureFrom(pictureSupplyHandler_, this, GetDrawState())) {
        SurfaceStateScope scope(drawbot);
        drawbot.GetSurface()->SetInterpolationPolicy(zelui::drawbot::InterpolationPolicy::LowQuality);
        drawbot.GetSurface()->DrawImageAt(*picture, {0, 0}, opacity_);
    }
    DrawChildren(drawbot);
}

}  // namespace zelui::ui

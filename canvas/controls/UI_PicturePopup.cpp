/*
 * Draws a popup control that shows a supplied picture in place of the item text. `Draw` asks the
 * handlers for a picture, settles frame and stroke, and passes a `DrawPicturePopup` to the shared
 * button background drawing. That face splits its area into a picture part and an arrow strip,
 * adjusts both to the divider and arrow flags, and draws what applies.
 */
#include "canvas_controls/UI_PicturePopup.h"

#include "canvas_controls/UI_PictureButton.h"
#include "canvas_drawbot/SurfaceInterface.h"

#include <cmath>

namespace zelui::ui {

UI_PicturePopup::UI_PicturePopup() : UI_Popup(0) {
    SetName("UI_PicturePopup");
    SetDrawDivider(false);
}

void UI_PicturePopup::SetDrawDivider(bool draw) {
    pictureDivider_ = draw;
    UI_Popup::SetDrawDivider(draw);
}

void UI_PicturePopup::SetDisplayBorderAlways() {
    if (displayBorderAlways_) return;
    displayBorderAlways_ = true;
    Invalidate(nullptr);
}

zelui::drawbot::ImageInterface* UI_PicturePopup::RequestPicture() {
    // With no handler there is no picture, and the face draws only its divider and arrow.
    if (pictureSupplyHandlers_.size() == 0) return nullptr;
    UI_PictureSupplyMessage request(this, GetDrawState());
    pictureSupplyHandlers_.Send(request);
    return request.picture;
}

void UI_PicturePopup::Draw(Drawbot& drawbot) {
    const int drawState = GetDrawState();
    const bool plain = drawState == 0 || ((drawState & kDrawDisabled) && !(drawState & kDrawDown));
    const bool withFrame = displayBorderAlways_ || (!plain && !GetDisplayBorderNever());
    const float stroke = HasDefaultAppearance() ? GetStrokeSize2() : GetStrokeSize1();
    DrawPicturePopup face(GetDrawDivider(), pictureDivider_, RequestPicture());
    DrawButtonBackground(drawbot, drawState, withFrame, HasDefaultAppearance(), stroke, GetBounds(false),
                         FaceOffset(drawState), &face, &GetColorOverrides(), false);
    DrawChildren(drawbot);
}

void DrawPicturePopup::Draw(int drawState, const RectF& face, const PointT<float>& contentOffset,
                            Drawbot& drawbot, const ColorOverrideMap*) {
    SurfaceStateScope state(drawbot);
    drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
    auto [area, strip] = UI_Popup::GetArrowRect(face);
    // Without a divider the picture may reach into the strip: its area ends 8 past the split while
    // the strip starts 3 past it, so they overlap by 5. The strip's right edge stays put, as 3 is
    // added to x and taken from the width.
    if (!drawDivider_ && drawArrow_) {
        area.width += 8;
        strip.x += 3;
        strip.width -= 3;
    } else if (!drawDivider_) {
        area = face;
    }
    if (picture_) DrawButtonPicture(1.0f, 1.0f, picture_).Draw(drawState, area, contentOffset, drawbot, nullptr);
    // This face keeps the theme's own colours.
    if (drawDivider_) DrawPopupDivider(drawbot, strip, 4, 5, drawState, nullptr, true);
    if (drawArrow_) {
        // Leaves a rounded margin on the right for an arrow 7 wide. A strip 13 wide gives floor(3
        // + 0.5) = 3, so `right` lies 3 inside its edge.
        const float right = strip.x + strip.width - std::floor((strip.width - 7) / 2 + 0.5f);
        DrawPopupArrow(drawbot, strip, right, drawState, nullptr);
    }
}

}  // namespace zelui::ui

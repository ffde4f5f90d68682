/*
 * Draws a button whose face is a picture fetched from a supply handler at the time it is needed.
 * `Draw` works out the frame and stroke from the draw state, then hands a `DrawButtonPicture` to
 * the shared background drawing, which gets the face to paint. The picture is asked for with the
 * current draw state, so a handler can give a different one for hover or press. The rounding and
 * picture request helpers also serve code outside the button class.
 */
#include "canvas_controls/UI_PictureButton.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/UI_TextButton.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_nodes/Matrix3x3.h"
#include "canvas_theme/Theme.h"

#include <cmath>

namespace zelui::ui {

namespace {

constexpr ColorID kDisabledPictureAlpha = 306;

long roundOne(float value, int mode) {
    if (mode == 0) return long(std::ceil(value));
    if (mode == 1) return long(std::floor(value));
    return long(std::floor(value + 0.5f));
}

// The keypad bit is masked off first, so a keypad key matches like its main counterpart. Caps Lock
// is the one modifier that does not spoil the match.
bool isPlainEnter(KeyboardEvent& event) {
    const std::uint32_t key = event.GetKey() & ~kKeypadKeyBit;
    return event.kind == kKeyDown && (key == 4 || key == 5) && (event.modifiers & ~kModifierCapsLock) == 0;
}

void setFlagAndInvalidate(UI_Node& control, bool& field, bool value) {
    if (field == value) return;
    field = value;
    control.Invalidate(nullptr);
}

}  // namespace

PointT<long> ToLongPoint(const PointT<float>& point, int mode) {
    return {roundOne(point.x, mode), roundOne(point.y, mode)};
}

// Both a missing handler and an empty function inside it give null. Otherwise the handler answers
// by filling `picture` in the request.
zelui::drawbot::ImageInterface* RequestPictureFrom(const PictureSupplyHandler& handler, const UI_Node* sender,
                                                   int drawState) {
    if (!handler || !*handler) return nullptr;
    UI_PictureSupplyMessage request(sender, drawState);
    (*handler)(request);
    return request.picture;
}

UI_PictureButton::UI_PictureButton() { SetName("UI_PictureButton"); }

std::string UI_PictureButton::SetImageName(const std::string& name) {
    imageName_ = name;
    return imageName_;
}

void UI_PictureButton::SetDisplayBorderAlways(bool value) { setFlagAndInvalidate(*this, displayBorderAlways_, value); }

void UI_PictureButton::SetDisplayBorderNever(bool value) { setFlagAndInvalidate(*this, displayBorderNever_, value); }

bool UI_PictureButton::SetScale(float scaleX, float scaleY) {
    return SetFloatPairAndInvalidate(*this, scaleX_, scaleY_, scaleX, scaleY);
}

zelui::drawbot::ImageInterface* UI_PictureButton::RequestPicture() {
    if (!pictureSupplyHandler_ || !*pictureSupplyHandler_) return nullptr;
    return RequestPictureFrom(pictureSupplyHandler_, this, GetDrawState());
}

zelcore::geom::RectT<int> ImageBoundsOf(zelui::drawbot::ImageInterface* picture) {
    if (!picture) return {0, 0, 0, 0};
    return {0, 0, int(picture->GetWidth()), int(picture->GetHeight())};
}

// Asks the supplier again on each call, so the size belongs to the picture for the present draw
// state; without a picture it is all zeros.
zelcore::geom::RectT<int> UI_PictureButton::GetPictureBounds() { return ImageBoundsOf(RequestPicture()); }

void UI_PictureButton::Draw(Drawbot& drawbot) {
    const int state = GetDrawState();
    // Keyboard focus gives the default look only inside a dialog.
    const bool asDefault = HasDefaultAppearance() || (HasFocus(true) && FindEnclosingDialog(this));
    const float stroke = asDefault ? GetStrokeSize2() : GetStrokeSize1();
    // A disabled button counts as plain unless it is also down. A plain button gets a frame only
    // from `displayBorderAlways_`, which also wins when `displayBorderNever_` is set.
    const bool plain = state == 0 || ((state & kDrawDisabled) && !(state & kDrawDown));
    const bool withFrame = displayBorderAlways_ || (!plain && !displayBorderNever_);
    DrawButtonPicture face(scaleX_, scaleY_, RequestPicture());
    DrawButtonBackground(drawbot, state, withFrame, asDefault, stroke, GetBounds(false), FaceOffset(state), &face,
                         nullptr, false);
    DrawChildren(drawbot);
}

bool UI_PictureButton::OnKeyEvent(UI_Node* target, KeyboardEvent& event) {
    if (isPlainEnter(event) && HasFocus(true)) {
        Trigger(true, event.modifiers);
        return true;
    }
    return UI_Button::OnKeyEvent(target, event);
}

void DrawButtonPicture::Draw(int drawState, const RectF& face, const PointT<float>& contentOffset,
                             Drawbot& drawbot, const ColorOverrideMap*) {
    // The test is on the absolute value, so mirrored negative scales pass. Its negated form also
    // turns away a scale that is not a number.
    if (!picture_ || !(std::fabs(scaleX_) > 0.01f) || !(std::fabs(scaleY_) > 0.01f)) return;
    const float opacity = (drawState & kDrawDisabled) ? ThemeGetColor(kDisabledPictureAlpha).alpha : 1.0f;
    SurfaceStateScope scope(drawbot);
    zelui::drawbot::SurfaceInterface* surface = drawbot.GetSurface();
    surface->SetInterpolationPolicy(zelui::drawbot::InterpolationPolicy::LowQuality);
    const PointT<float> centre{face.x + face.width / 2, face.y + face.height / 2};
    // The corner is floored to whole pixels. A picture 31 wide at scale 1 on a face 100 wide from
    // x 0, with no offset, starts at 50 - 15.5 = 34.5 and so at 34.
    const PointT<long> at = ToLongPoint(
        {contentOffset.x + centre.x - float(picture_->GetWidth()) * scaleX_ / 2,
         contentOffset.y + centre.y - float(picture_->GetHeight()) * scaleY_ / 2},
        1);
    zelcore::geom::Matrix3x3 transform;
    // `at` already allows for the scaled size, so the scale is taken about the origin and the move
    // is added to it.
    transform.ScaleAbout(scaleX_, scaleY_, 0, 0);
    transform.Translate(float(at.x), float(at.y));
    surface->ConcatTransform(transform);
    surface->DrawImageAt(*picture_, {0, 0}, opacity);
}

}  // namespace zelui::ui

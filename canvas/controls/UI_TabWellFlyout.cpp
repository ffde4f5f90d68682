/*
 * Paints and handles the flyout area at the right end of a tab well: a button and, beside it, a
 * gripper picture. A press on the button goes out as a value change to its handlers, while a
 * single left press on the area itself goes straight to the callback. For painting, the area asks
 * its parent well for the flags and for the end of the last tab.
 */
#include "canvas_controls/UI_TabWell.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/UI_StateImageButtons.h"
#include "canvas_controls/UI_StaticImage.h"

#include <cmath>

namespace zelui::ui {

namespace {
constexpr float kButtonRoom = 27;
}

UI_TabWellFlyoutButton::UI_TabWellFlyoutButton() {
    SetName("UI_TabWellFlyoutButton");
    SetStrokeSizes(1.0f, 1.0f);
    SetDownOffset({0, 0});
    SetDisplayBorderNever(true);
    InstallNamedPictures(*this);
}

std::string UI_TabWellFlyoutButton::PictureNameFor(int drawState) {
    return ThemedImageName((drawState & kDrawHovered) ? "KW4_flyout_over" : "KW4_flyout");
}

bool UI_TabWellFlyoutButton::OnMouseEvent(UI_Node*, const MouseEvent& event) {
    if (event.kind != kMousePress || !(event.buttons & kButtonLeft)) return false;
    if (IsDisabled()) return true;
    // The second press of a quick double click would reopen the menu the first opened.
    if (!TimeStampOlderThanTenth(clickStamp_)) return true;
    // The value is 1 only while the handlers run, then goes back without a notice. The time is
    // taken after NotifyChanged, so however long a handler runs, the tenth of a second counts from
    // its end.
    const int previous = GetValue();
    SetValue(1);
    NotifyChanged();
    TakeTimeStamp(clickStamp_);
    SetValue(previous);
    return true;
}

UI_TabWellFlyout::UI_TabWellFlyout(TabActionCallback callback) : callback_(std::move(callback)) {
    SetName("UI_TabWellFlyout");
    CountedRef<UI_TabWellFlyoutButton> button(new UI_TabWellFlyoutButton);
    AddChild(button.get());
    button->SetVisible(true);
    CountedRef<UI_StaticImage> gripper(new UI_StaticImage);
    InstallNamedPicture(*gripper, "KW4_gripper");
    gripper->SetImageOpacity(1.0f);
    AddChild(gripper.get());
    gripper->SetVisible(true);
}

UI_TabWellFlyoutButton* UI_TabWellFlyout::GetButton() {
    return CheckedNodeCast<UI_TabWellFlyoutButton>(GetChild(0).get());
}

void UI_TabWellFlyout::OnResized(const RectF& bounds) {
    UI_SubView::OnResized(bounds);
    const RectF b = GetBounds(false);
    // The floor keeps the button on a whole unit: at a height of 30 its top is floor(15 - 7.5) =
    // 7.
    GetButton()->SetBounds({2, std::floor(b.y + b.height / 2 - 7.5f), 23, 14});
    GetChild(1)->SetBounds({32, 5, 5, 6});
}

bool UI_TabWellFlyout::OnMouseEvent(UI_Node*, const MouseEvent& event) {
    if (event.kind != kMousePress || !(event.buttons & kButtonLeft) || event.clickCount != 1) return false;
    if (!callback_ || !*callback_) return true;
    const PointT<float> root = LocalToRootPoint(event.position);
    // The rectangle has no size and marks just the pressed point in root coordinates. It is a
    // local, so the pointer to it is valid only during the call.
    const RectL rect{std::lround(root.x), std::lround(root.y), 0, 0};
    const TabActionCallback callback = callback_;
    (*callback)(kTabFlyoutAreaClicked, 0, &rect);
    return true;
}

void UI_TabWellFlyout::Draw(Drawbot& drawbot) {
    auto* well = dynamic_cast<UI_TabWell*>(GetParentNode());
    const int wellFlags = well ? well->PaintFlags() : 0;
    const RectF b = GetBounds(false);
    const RectF own = GetBounds(true);
    // With a gap to the last tab, the leftmost unit is left to the shape the well has painted
    // there. The clip also spares the bottom unit, so the well's line stays visible in it.
    const bool gap = well && own.x - LastTabRight(*well) > 1;
    {
        SurfaceStateScope state(drawbot);
        ClipToRect(drawbot, {b.x + (gap ? 1.0f : 0.0f), b.y, b.width - (gap ? 1.0f : 0.0f), b.height - 1});
        PaintWellBackground(drawbot, b, wellFlags);
        DrawTabShape(drawbot, {b.x, b.y, kButtonRoom, b.height}, false, false, wellFlags);
        DrawTabShape(drawbot, {b.x + kButtonRoom + 1, b.y, b.width - kButtonRoom - 1, b.height}, false, false,
                     wellFlags);
    }
    DrawChildren(drawbot);
}

}  // namespace zelui::ui

/*
 * Adapts the toolkit's dialog to a hosted view: responses, resizing and the default action go to
 * functions held outside the dialog, each called only when it is present. Key events are offered
 * to the views' handlers first, and Return, Enter and Tab then get their own treatment before the
 * base class sees the rest. The sub view at the end is a container that paints a background and a
 * frame behind its children.
 */
#include "canvas_binding/eve/EveDialog.h"

#include "canvas_binding/eve/KeyModifiers.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

#include <windows.h>

namespace zeladameve {

using zelui::ui::RectF;

namespace {

// The toolkit's key codes.
constexpr std::uint32_t kTabKey = 3;
constexpr std::uint32_t kReturnKey = 4;
constexpr std::uint32_t kEnterKey = 5;

}  // namespace

UI_EveDialog::UI_EveDialog(zelui::drawbot::SupplierInterface* supplier, const std::u16string& title,
                           zelui::ui::PointT<float> size, bool resizable)
    : UI_Dialog(supplier, title, 0, 0, size, resizable, nullptr) {
    // respond looks up response_function each time it is called, so the function may be supplied
    // or changed after construction.
    SetResponse([this](Response response) { return respond(response); });
}

UI_EveDialog::~UI_EveDialog() = default;

bool UI_EveDialog::respond(Response response) {
    // Both the pointer and the function it points to may be empty. Either way the result is false.
    if (!response_function || !*response_function) return false;
    return (*response_function)(response);
}

void UI_EveDialog::OnResized(const RectF& bounds) {
    // Reported even when grow is off, since that flag governs only the children. With grow on,
    // every child gets the whole area from 0, 0, so several children would overlap.
    if (size_changed && *size_changed) (*size_changed)({bounds.width, bounds.height});
    if (!grow) return;
    const RectF content{0, 0, bounds.width, bounds.height};
    for (const auto& child : Children()) child->SetBounds(content);
}

void UI_EveDialog::AcceptDefault() {
    // A default action replaces the base class behaviour and does not add to it.
    if (default_action && *default_action) {
        (*default_action)();
        return;
    }
    UI_Dialog::AcceptDefault();
}

bool UI_EveDialog::OnKeyEvent(zelui::ui::UI_Node* target, zelui::ui::KeyboardEvent& event) {
    // Comes before the key-down test, so handlers also see key-ups and can follow a modifier being
    // released.
    offer_key_to_handlers(event, this);
    if (event.kind != zelui::ui::kKeyDown) return UI_Dialog::OnKeyEvent(target, event);
    // The views' own handlers press the default button; the dialog then
    // accepts as one without a default button does, rather than pressing it
    // a second time from its content.
    if (event.IsKeyWithModifiers(kReturnKey, 0) || event.IsKeyWithModifiers(kEnterKey, 0)) {
        // Accepting can close the dialog and drop other references to it. This one keeps the
        // object alive until the call has returned.
        zelui::ui::CountedRef<UI_EveDialog> held(this);
        AcceptDefault();
        return true;
    }
    // With the window itself focused no view saw the Tab, so the walk starts
    // at the first view (or the last); a view's Tab stays its own.
    const bool forward = event.IsKeyWithModifiers(kTabKey, 0);
    if (target == this && GetContent() &&
        (forward || event.IsKeyWithModifiers(kTabKey, zelui::ui::kModifierShift))) {
        MoveFocus(forward, -1, GetContent());
        return true;
    }
    return UI_Dialog::OnKeyEvent(target, event);
}

void UI_EveDialog::SetMinimumTrackingSize(long width, long height) { minimumTracking_ = {width, height}; }

void UI_EveDialog::HandleOSEvent(zelui::ui::OS_Event& event) {
    UI_Dialog::HandleOSEvent(event);
    // A width of zero or less turns the limit off, height included. The base class runs first, so
    // the minimum written below is not overwritten by it.
    if (event.message != WM_GETMINMAXINFO || minimumTracking_.x <= 0) return;
    auto* info = reinterpret_cast<MINMAXINFO*>(event.lParam);
    info->ptMinTrackSize = {minimumTracking_.x, minimumTracking_.y};
}

UI_EveSubView::UI_EveSubView(zelui::drawbot::SupplierInterface* supplier)
    : OS_ViewContainer(false), supplier_(supplier) {}

void UI_EveSubView::Draw(zelui::ui::Drawbot& drawbot) {
    const RectF bounds = GetBounds(false);
    zelui::ui::FillRectColor(bounds, drawbot,
                             zelui::ui::ThemeGetColor(zelui::ui::kColor_ListBoxContentNormal));
    if (zelui::drawbot::SupplierInterface* supplier = drawbot.GetSupplier()) {
        // The pen is 1 wide and centred on the path, so the half-unit inset keeps it inside the
        // bounds: with a width of 100 the edges run at 0.5 and 99.5 and the stroke covers 0 to
        // 100.
        RectF frame = bounds;
        frame.x += 0.5f;
        frame.y += 0.5f;
        frame.width -= 1.0f;
        frame.height -= 1.0f;
        zelui::drawbot::PathP path(*supplier);
        zelui::ui::AddRectToPath(*path, frame);
        zelui::drawbot::PenP pen(*supplier, zelui::drawbot::ColorRGBA{0.2f, 0.2f, 0.2f, 1.0f}, 1.0f);
        drawbot.GetSurface()->StrokePath(*pen, *path);
    }
    // Children come last so that they lie above the fill and the frame. They are drawn even when
    // there is no supplier and the frame is skipped.
    DrawChildren(drawbot);
}

}  // namespace zeladameve

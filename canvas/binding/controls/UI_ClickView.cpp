/*
 * Makes a button out of a view that shows its own children, with an optional frame and hover
 * highlight. The setters store flags and ask for a repaint; Draw turns the flags and the current
 * state into a background and then draws the children over it. Mouse events go to the base button
 * except where the view is disabled or a spring-loaded release triggers it.
 */
#include "canvas_eve_controls/UI_ClickView.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_theme/Theme.h"

namespace zelui::controls {

namespace {

constexpr zelui::ui::ColorID kHighlightColor = 235;

bool SetFlagAndInvalidate(zelui::ui::UI_Node& view, bool& field, bool value) {
    // Setting the value it already has costs no repaint.
    if (field == value) return false;
    field = value;
    view.Invalidate(nullptr);
    return true;
}

}  // namespace

UI_ClickView::UI_ClickView() { SetName("UI_ClickView"); }

void UI_ClickView::SetDisplayBorderAlways(bool value) { SetFlagAndInvalidate(*this, borderAlways_, value); }

void UI_ClickView::SetDisplayBorderNever(bool value) { SetFlagAndInvalidate(*this, borderNever_, value); }

void UI_ClickView::SetHighlight(bool value) { SetFlagAndInvalidate(*this, highlight_, value); }

void UI_ClickView::Draw(zelui::ui::Drawbot& drawbot) {
    // Lives for this one paint and is passed by address, carrying the highlight flag to the
    // callback that fills the face.
    DrawClickView face(highlight_);
    const int state = GetDrawState();
    // "Always" wins over "never" when both are set. With neither, the frame shows while the
    // pointer is over the view.
    const bool withFrame = borderAlways_ || (!borderNever_ && (state & zelui::ui::kDrawHovered));
    const bool asDefault = HasDefaultAppearance();
    zelui::ui::DrawButtonBackground(drawbot, state, withFrame, asDefault,
                                    asDefault ? GetStrokeSize2() : GetStrokeSize1(), GetBounds(false),
                                    FaceOffset(state), &face, &GetColorOverrides(), false);
    DrawChildren(drawbot);
}

bool UI_ClickView::OnMouseEvent(zelui::ui::UI_Node* target, const zelui::ui::MouseEvent& event) {
    // Disabled here or by an enclosing view: the release must not reach the button either.
    if (IsDisabled()) return false;
    // The release alone triggers a spring-loaded view, and returning here keeps the base button
    // from handling the same release again.
    if (event.kind == zelui::ui::kMouseRelease && event.button == zelui::ui::kButtonLeft && IsSpringLoaded()) {
        Trigger(false, event.modifiers);
        return true;
    }
    return UI_Button::OnMouseEvent(target, event);
}

void DrawClickView::Draw(int drawState, const zelui::ui::RectF& face, const zelui::ui::PointT<float>&,
                         zelui::ui::Drawbot& drawbot, const zelui::ui::ColorOverrideMap*) {
    if (highlight_ && (drawState & zelui::ui::kDrawHovered))
        zelui::ui::FillRectColor(face, drawbot, zelui::ui::ThemeGetColor(kHighlightColor));
}

}  // namespace zelui::controls

/*
 * Paints the arrow buttons and the thumb of a scroll bar. Each picks a set of theme colours from
 * its draw state and lays nested fills from the outside in, so that a layer leaves a one-unit rim
 * of the one below. An arrow has a face only while hovered or pressed; at rest it is just the
 * glyph over whatever lies behind it. The thumb is filled in every state.
 */
#include "ScrollBarPainting.h"
#include "ThumbOwner.h"
#include "canvas_controls/UI_ScrollBar.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

namespace {

struct ButtonColors {
    ColorID fillStart, fillEnd, bevelStart, bevelEnd, edge;
    float innerMiddle;
};

RectF inset(RectF r, float n) {
    r.Inset(n, n);
    return r;
}

}  // namespace

UI_ScrollButton::UI_ScrollButton(bool decrement, bool vertical) : decrement_(decrement), vertical_(vertical) {
    SetName("UI_ScrollButton");
}

void UI_ScrollButton::Draw(Drawbot& drawbot) {
    const int state = GetDrawState();
    const RectF r = GetBounds(false);
    SurfaceStateScope scope(drawbot);
    drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
    // Disabled beats pressed and hovered, so a disabled arrow gets its glyph alone; pressed in
    // turn beats hovered in the choice of colours.
    if (!(state & kDrawDisabled) && (state & (kDrawDown | kDrawHovered))) {
        const ButtonColors c = (state & kDrawDown) ? ButtonColors{135, 136, 139, 140, 142, 0.63f}
                                                   : ButtonColors{133, 134, 137, 138, 141, 0.4f};
        const RectF edge = inset(r, 1);
        // The line facing the track; the decrement arrow adds a shadow beyond it.
        if (vertical_) {
            // The half unit centres the line in a pixel row. For a button from 0 to 15 the edge
            // rectangle ends at 14, the line at 14.5 fills 14 to 15, and the shadow at 15.5 falls
            // just outside the button.
            const float y = decrement_ ? edge.bottom() + 0.5f : edge.y - 0.5f;
            StrokeThemeLine(drawbot, {edge.x, y}, {edge.right(), y}, c.edge);
            if (decrement_) StrokeThemeLine(drawbot, {edge.x, y + 1}, {edge.right(), y + 1}, 129);
        } else {
            const float x = decrement_ ? edge.right() + 0.5f : edge.x - 0.5f;
            StrokeThemeLine(drawbot, {x, edge.y}, {x, edge.bottom()}, c.edge);
            if (decrement_) StrokeThemeLine(drawbot, {x + 1, edge.y}, {x + 1, edge.bottom()}, 129);
        }
        FillRectGradient(drawbot, inset(r, 1), ThemeGetColor(c.bevelStart), ThemeGetColor(c.bevelEnd), 0.39f,
                         90);
        FillRectGradient(drawbot, inset(r, 2), ThemeGetColor(c.fillStart), ThemeGetColor(c.fillEnd),
                         c.innerMiddle, 90);
    }
    DrawScrollButton face(decrement_, vertical_);
    face.Draw(state, inset(r, 1), {0, 0}, drawbot, nullptr);
}

// Only the disabled bit of the state matters here; the offset and the colour overrides are
// ignored.
void DrawScrollButton::Draw(int drawState, const RectF& face, const PointT<float>&, Drawbot& drawbot,
                            const ColorOverrideMap*) {
    DrawArrowGlyph(face, drawbot, (drawState & kDrawDisabled) != 0, vertical_, decrement_);
}

UI_ScrollThumb::UI_ScrollThumb(bool vertical) : vertical_(vertical) { SetName("UI_ScrollThumb"); }

void UI_ScrollThumb::Draw(Drawbot& drawbot) {
    int state = GetDrawState();
    // A drag reported through the owning bar counts as pressed, and the added bit reaches the face
    // drawing at the end too.
    if (IsThumbDraggedBy<float>(ThumbOwnerAbove<UI_ScrollBar>(this))) state |= kDrawDown;
    struct ThumbColors {
        ColorID fill, bevelStart, bevelEnd, outer;
    };
    const ThumbColors c = (state & kDrawDown)      ? ThumbColors{145, 150, 151, 154}
                          : (state & kDrawHovered) ? ThumbColors{144, 148, 149, 153}
                                                   : ThumbColors{143, 146, 147, 152};
    const RectF r = GetBounds(false);
    SurfaceStateScope scope(drawbot);
    drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
    if (vertical_) {
        StrokeThemeLine(drawbot, {r.x + 1.5f, r.bottom() + 0.5f}, {r.right() - 1.5f, r.bottom() + 0.5f}, 129);
    } else {
        StrokeThemeLine(drawbot, {r.right() + 0.5f, r.y + 1.5f}, {r.right() + 0.5f, r.bottom() - 1.5f}, 129);
    }
    FillRectColor(r, drawbot, ThemeGetColor(c.outer));
    FillRectGradient(drawbot, inset(r, 1), ThemeGetColor(c.bevelStart), ThemeGetColor(c.bevelEnd), 0.39f, 90);
    FillRectColor(inset(r, 2), drawbot, ThemeGetColor(c.fill));
    DrawScrollThumbButton face;
    face.Draw(state, r, {0, 0}, drawbot, nullptr);
}

}  // namespace zelui::ui

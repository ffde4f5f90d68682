/*
 * Paints a themed button in layers: ring or outer gradient, face gradients, edge lines, the
 * caller's content and last the border. A kind number names the layer and the state bits choose
 * its colours; colour ids go through the override map before the theme is asked.
 * `DrawThemedButtonFrame` fixes the order and takes gradients (kinds 0, 2 and 4) from
 * `FillButtonFaceGradient` and single colours (kinds 1, 3, 5 and 6) from `ButtonFrameColorId`, so
 * the two sets of kinds must stay distinct.
 */
#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_ControlView.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

using zelui::drawbot::FillType;
using zelui::drawbot::PathP;

namespace {

// `middle` is where the mean of the two colours sits, as a fraction of the way from `first` to
// `last`; `topToBottom` tells which edge `first` starts from.
struct FaceGradient {
    ColorID first, last;
    float middle;
    bool topToBottom;
};

// Answers false and leaves `g` unset for a kind without a gradient. For kind 4 the order of the
// tests matters: disabled is asked first, so a disabled button under the mouse gets 37 and 38 and
// not the hover pair.
bool pickFaceGradient(int kind, int state, FaceGradient& g) {
    const bool down = state & kDrawDown, hovered = state & kDrawHovered, disabled = state & kDrawDisabled;
    if (kind == 0) {
        g = disabled ? FaceGradient{16, 17, 0.4121f, false} : FaceGradient{14, 15, 0.4121f, false};
        return true;
    }
    if (kind == 2) {
        g = hovered ? FaceGradient{27, 28, 0.3901f, false} : FaceGradient{25, 26, 0.3901f, false};
        return true;
    }
    if (kind != 4) return false;
    if (disabled && down)
        g = {39, 40, 0.6293f, true};
    else if (disabled)
        g = {37, 38, 0.7582f, true};
    else if (hovered && down)
        g = {35, 36, 0.6293f, true};
    else if (hovered)
        g = {33, 34, 0.4011f, false};
    else if (down)
        g = {31, 32, 0.7582f, true};
    else
        g = {29, 30, 0.4011f, false};
    return true;
}

const ColorRGBA& overridden(const ColorOverrideMap* overrides, ColorID id) {
    return ThemeGetColor(LookupColorOverride(overrides, id));
}

RectF inset(const RectF& r, float by) { return InsetByMargins(r, {by, by, by, by}); }

}  // namespace

void FillButtonFaceGradient(int kind, int state, Drawbot& drawbot, float radius, const SideFlags& sides,
                            const ColorOverrideMap* overrides, const RectF& rect) {
    FaceGradient g;
    // The kind must be checked before `g` is read, since its fields have no initial values.
    if (rect.IsEmpty() || !pickFaceGradient(kind, state, g)) return;
    const ColorRGBA& first = overridden(overrides, g.first);
    const ColorRGBA& last = overridden(overrides, g.last);
    PathP path(*drawbot.GetSupplier());
    AddRoundedRectToPath(rect, sides, *path, radius);
    const PointT<float> top{rect.x, rect.y}, bottom{rect.x, rect.y + rect.height};
    // Without shaders the face becomes one flat colour weighted by the theme's brightness: 0 gives
    // `last`, 1 gives `first`, and 0.5 is used when there is no theme.
    if (!drawbot.GetSupplier()->SupportsLinearShader()) {
        const float b = GetTheme() ? GetTheme()->GetBrightness() : 0.5f;
        return FillRoundedRect(sides, drawbot, rect, ColorLerp(last, first, b), radius);
    }
    const ColorRGBA colors[3] = {first, ColorMean(first, last), last};
    const float positions[3] = {0.0f, g.middle, 1.0f};
    // The colours keep their order; swapping the end points is what turns the gradient over, so
    // `first` lies at the bottom unless `topToBottom` is set.
    FillPathThreeStopGradient(*path, colors, drawbot, g.topToBottom ? top : bottom,
                              g.topToBottom ? bottom : top, positions);
}

// The single colour of a line layer. For kind 1 the ids are computed: hovered and down gives 20 +
// 2 + 1 = 23, while a disabled button ignores hovering. Gradient kinds get `kNoColorID`.
ColorID ButtonFrameColorId(int kind, int state) {
    const bool down = state & kDrawDown, hovered = state & kDrawHovered, disabled = state & kDrawDisabled;
    switch (kind) {
    case 1:
        if (disabled) return down ? 24 : 47;
        return 20 + (hovered ? 2 : 0) + (down ? 1 : 0);
    case 3:
        return 48;
    case 5:
        return disabled ? 45 : hovered ? 43 : 41;
    case 6:
        return disabled ? 46 : hovered ? 44 : 42;
    default:
        return kNoColorID;
    }
}

void DrawThemedButtonFrame(Drawbot& drawbot, const RectF& rc, const PointT<float>& contentOffset, int state,
                           bool withFrame, bool drawnAsDefault, const SideFlags& sides,
                           const ColorOverrideMap* overrides, DrawButtonFace* face) {
    const bool down = state & kDrawDown, disabled = state & kDrawDisabled, focused = state & kDrawFocused;
    // The nested areas, for a button of 100 by 20 at the origin: r1 drops the top row, r2 is {1,
    // 1, 98, 18} and r3 is {2, 2, 96, 16}. The face r4 is {3, 3, 94, 14} when up and enabled, and
    // equals r3 when up and disabled.
    const RectF r1{rc.x, rc.y + 1, rc.width, rc.height - 1};
    const RectF r2 = inset(rc, 1), r3 = inset(rc, 2);
    const RectF r4 = down ? InsetByMargins(r3, {0, 1, 0, 1}) : disabled ? r3 : inset(r3, 1);
    const float innerRadius = down ? 1.3f : 0.5f;
    if (withFrame) {
        if (!focused && !drawnAsDefault) {
            FillButtonFaceGradient(0, state, drawbot, 2.5f, sides, overrides, r1);
        } else {
            // Focus wins over disabled, so 309 is reached only by a disabled default button
            // without focus.
            const ColorID ring = focused ? 18 : disabled ? 309 : 19;
            StrokeRoundedRect(sides, drawbot, rc, overridden(overrides, ring), 2.5f, 2.0f);
        }
        // Has to come before the face: r4 lies one unit inside r3, so this layer stays visible as
        // a rim around it.
        if (!disabled && !down) FillButtonFaceGradient(2, state, drawbot, 1.0f, sides, overrides, r3);
        FillButtonFaceGradient(4, state, drawbot, innerRadius, sides, overrides, r4);
        if (disabled && !down)
            StrokeRoundedRect(sides, drawbot, r3, overridden(overrides, ButtonFrameColorId(3, state)), 1.0f,
                              1.0f);
        if (down) {
            // The lines stand 2.3 units inside the top and bottom of r3, which is 1 plus the
            // pressed face's corner radius of 1.3. With r3 from 2 to 18 they are at 4.3 and 15.7.
            FillEdgeBand(drawbot, {r3.x + r3.width, r3.y + 1.0f + 1.3f}, 1.3f, r3.width, false, true,
                         overridden(overrides, ButtonFrameColorId(5, state)));
            FillEdgeBand(drawbot, {r3.x + r3.width, r3.y + r3.height - 1.0f - 1.3f}, 1.3f, r3.width, false,
                         false, overridden(overrides, ButtonFrameColorId(6, state)));
        }
    }
    if (face) {
        // The scope keeps the clip to the content alone; it must close before the border is
        // stroked. The face is handed the full `rc`, so its layout is the same with and without a
        // frame.
        SurfaceStateScope scope(drawbot);
        PathP clip(*drawbot.GetSupplier());
        AddRectToPath(*clip, withFrame ? r3 : rc);
        drawbot.GetSurface()->ClipToPath(*clip, FillType::Winding);
        face->Draw(state, rc, contentOffset, drawbot, overrides);
    }
    // Drawn last, so that neither the face nor the content covers the border.
    if (withFrame)
        StrokeRoundedRect(sides, drawbot, r2, overridden(overrides, ButtonFrameColorId(1, state)), 2.0f,
                          1.0f);
}

}  // namespace zelui::ui

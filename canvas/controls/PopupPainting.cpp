// The pop-up's face: its text or field, the divider lines and the arrow strip.
#include "canvas_controls/UI_Popup.h"
#include "canvas_controls/ControlHelpers.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

#include <cmath>

namespace zelui::ui {

namespace {

using zelui::drawbot::BrushP;
using zelui::drawbot::PathP;

// The colour of each element by draw state: normal, hovered, down, disabled.
struct StateColors {
    // Indexed by stateColumn, so the order of the four entries must match its return values.
    ColorID ids[4];
};
constexpr StateColors kText{{kColor_ButtonNormalUpTextColor, kColor_ButtonRolloverUpTextColor,
                             kColor_ButtonRolloverDownTextColor, kColor_ButtonDisableUpTextColor}};
constexpr StateColors kTextShadow{{kColor_ButtonNormalShadowTextColor, kColor_ButtonNormalShadowTextColor,
                                   kColor_ButtonNormalShadowTextColor, kColor_ButtonDisableShadowTextColor}};
constexpr StateColors kDividerMiddle{{kColor_PopupSplitterNormal, kColor_PopupSplitterRollover,
                                      kColor_PopupSplitterDown, kColor_PopupSplitterDisabled}};
constexpr StateColors kDividerOuter{{kColor_PopupSplitterBevelNormal, kColor_PopupSplitterBevelRollover,
                                     kColor_PopupSplitterBevelDown, kColor_PopupSplitterBevelDisabled}};
constexpr StateColors kArrowStart{{kColor_PopupArrowNormalStart, kColor_PopupArrowRolloverStart,
                                   kColor_PopupArrowDownStart, kColor_PopupArrowDisabledStart}};
constexpr StateColors kArrowEnd{{kColor_PopupArrowNormalEnd, kColor_PopupArrowRolloverEnd,
                                 kColor_PopupArrowDownEnd, kColor_PopupArrowDisabledEnd}};
constexpr StateColors kArrowShadow{{kColor_PopupArrowBevelNormal, kColor_PopupArrowBevelRollover,
                                    kColor_PopupArrowBevelDown, kColor_PopupArrowBevelDisabled}};

// Disabled outranks down, and down outranks hovered: a pressed button under the pointer has both
// bits and gets column 2.
int stateColumn(int drawState) {
    if (drawState & kDrawDisabled) return 3;
    if (drawState & kDrawDown) return 2;
    if (drawState & kDrawHovered) return 1;
    return 0;
}

// The state picks the id before the override is looked up, so overriding an element's normal
// colour leaves its hovered, down and disabled colours as they were.
ColorRGBA colorFor(const StateColors& colors, int drawState, const ColorOverrideMap* overrides) {
    return ThemeGetColor(LookupColorOverride(overrides, colors.ids[stateColumn(drawState)]));
}

ColorRGBA overridden(ColorID id, const ColorOverrideMap* overrides) {
    return ThemeGetColor(LookupColorOverride(overrides, id));
}

// A triangle 7 wide and 5 high pointing down, placed by its top right corner.
void addTriangle(zelui::drawbot::PathInterface& path, float right, float top) {
    path.MoveTo(PointT<float>{right - 7, top});
    path.LineTo(PointT<float>{right, top});
    path.LineTo(PointT<float>{right - 3.5f, top + 5});
    path.ClosePath();
}

// Here x is the middle of a line one unit wide. Insets that use up the whole height leave nothing
// to draw.
void verticalLine(Drawbot& drawbot, float x, float top, float bottom, const ColorRGBA& color) {
    if (bottom > top) FillRectColor({x - 0.5f, top, 1, bottom - top}, drawbot, color);
}

}  // namespace

// The shadow is filled first so that the arrow covers the part they share. It shows above the
// arrow on a light theme and below it on a dark one.
void DrawPopupArrow(Drawbot& drawbot, const RectF& strip, float right, int drawState,
                    const ColorOverrideMap* overrides) {
    // Centres the 5-unit arrow and rounds to a whole unit: a strip 24 high gives floor(9.5 + 0.5)
    // = 10 units above it.
    const float top = strip.y + std::floor((strip.height - 5) / 2 + 0.5f);
    const float shadowShift = ThemeIsLight() ? -1.0f : 2.0f;
    PathP shadow(*drawbot.GetSupplier());
    addTriangle(*shadow, right, top + shadowShift);
    BrushP shadowBrush(*drawbot.GetSupplier(), colorFor(kArrowShadow, drawState, overrides));
    drawbot.GetSurface()->FillPath(*shadowBrush, *shadow, zelui::drawbot::FillType::Winding);
    PathP arrow(*drawbot.GetSupplier());
    addTriangle(*arrow, right, top);
    FillPathTwoStopGradient(*arrow, drawbot, {right - 3.5f, top}, {right - 3.5f, top + 5},
                            colorFor(kArrowStart, drawState, overrides), colorFor(kArrowEnd, drawState, overrides));
}

void DrawPopupDivider(Drawbot& drawbot, const RectF& strip, float topInset, float bottomInset, int drawState,
                      const ColorOverrideMap* overrides, bool withThirdLine) {
    // The half unit makes the lines fill whole columns: for a strip starting at 100 they cover 99,
    // 100 and 101, so the first lies just outside the strip.
    const float x = strip.x - 0.5f;
    const float top = strip.y + topInset, bottom = strip.y + strip.height - bottomInset;
    const ColorRGBA outer = colorFor(kDividerOuter, drawState, overrides);
    verticalLine(drawbot, x, top, bottom, outer);
    verticalLine(drawbot, x + 1, top, bottom, colorFor(kDividerMiddle, drawState, overrides));
    if (withThirdLine) verticalLine(drawbot, x + 2, top, bottom, outer);
}

// The content offset shifts only the text; the field, divider and arrow stay in place. The outer
// scope restores the surface state on return.
void DrawPopup::Draw(int drawState, const RectF& face, const PointT<float>& contentOffset, Drawbot& drawbot,
                     const ColorOverrideMap* overrides) {
    SurfaceStateScope state(drawbot);
    drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
    const auto [textPart, strip] = UI_Popup::GetArrowRect(face);
    const bool disabled = drawState & kDrawDisabled;
    if (!textPart.IsEmpty()) {
        // This inner scope ends with the block, which lifts the clip before the divider and arrow
        // are drawn outside the text part.
        SurfaceStateScope clip(drawbot);
        UI_Node::ClipToRect(drawbot, textPart);
        RectF textRect = InsetByMargins(textPart, editable_ ? Margins{5, 4, 22, 4} : Margins{8, 4, 22, 5});
        // Rounds the width up and adds one, so 50.3 becomes 52, except in truncation mode 2, which
        // keeps the exact width.
        if (truncation_ != 2) textRect.width = std::ceil(textRect.width) + 1;
        textRect.x += contentOffset.x;
        textRect.y += contentOffset.y;
        const wchar_t* family = ThemeGetString(7).c_str();
        const char16_t* shown = undetermined_ ? nullptr : text_;
        // An editable pop-up without a border takes the other branch and shows an embossed label
        // instead of a field.
        if (editable_ && drawBorder_) {
            // With no inset on the right, the field reaches the edge of the text part. The
            // background fill further down covers all but a rim of this gradient, and that rim is
            // the outline.
            const RectF field = InsetByMargins(textPart, {2, 2, 0, 2});
            FillRoundedRectGradient(
                drawbot, field, 0,
                overridden(disabled ? kColor_TextEditTextFieldOutlineDisabledStart
                                    : kColor_TextEditTextFieldOutlineNormalStart, overrides),
                overridden(disabled ? kColor_TextEditTextFieldOutlineDisabledEnd
                                    : kColor_TextEditTextFieldOutlineNormalEnd, overrides),
                0.39f, -90);
            FillRectColor(InsetByMargins(field, {3, 3, 1, 3}), drawbot,
                          overridden(disabled ? kColor_TextEditDisableBackground : kColor_TextEditNormalBackground,
                                     overrides));
            DrawLabelText(drawbot, textRect, shown,
                          overridden(disabled ? kColor_TextEditDisableText : kColor_TextEditNormalText, overrides),
                          family, fontSize_, alignment_, truncation_);
        } else {
            DrawEmbossedLabelText(drawbot, textRect, shown, colorFor(kText, drawState, overrides),
                                  colorFor(kTextShadow, drawState, overrides), family, fontSize_,
                                  ThemeIsLight() ? -1.0f : 1.0f, alignment_, truncation_);
        }
    }
    // Without a strip there is no place for a divider or an arrow.
    if (strip.IsEmpty()) return;
    if (drawDivider_ && drawBorder_) {
        const bool editable = editable_;
        // A pressed editable pop-up leaves out the third line. The lines of an editable one run
        // from 2 below the top to 2 above the bottom, otherwise from 4 to 5.
        DrawPopupDivider(drawbot, strip, editable ? 2.0f : 4.0f, editable ? 2.0f : 5.0f, drawState, overrides,
                         !(editable && (drawState & kDrawDown)));
    }
    DrawPopupArrow(drawbot, strip, strip.x + strip.width - 7, drawState, overrides);
}

// While the edit is open the pop-up paints as hovered and framed, wherever the pointer is.
void UI_Popup::Draw(Drawbot& drawbot) {
    int drawState = GetDrawState();
    const bool editing = IsEditing();
    if (editing) drawState |= kDrawHovered;
    // The never setting hides the frame only at rest: hovering or pressing an enabled pop-up
    // brings it back, while a disabled one stays bare.
    const bool withFrame = (!IsDisabled() && (IsHovered(true) || (drawState & kDrawDown))) ||
                           !displayBorderNever_ || editing;
    const float stroke = HasDefaultAppearance() ? GetStrokeSize2() : GetStrokeSize1();
    // The face receives a bare pointer into this string, so the local has to live until the
    // background call below has finished.
    const std::u16string text = GetText();
    // The text is withheld during editing, since the edit shows its own and both would overlap.
    DrawPopup face(IsUndetermined(), IsEditable(), withFrame, drawDivider_, editing ? nullptr : text.c_str(),
                   fontSize_, alignment_, truncation_);
    DrawButtonBackground(drawbot, drawState, withFrame, HasDefaultAppearance(), stroke, GetBounds(false),
                         FaceOffset(drawState), &face, &GetColorOverrides(), false);
    // Children come last so that the edit lies on top of the painted face.
    DrawChildren(drawbot);
}

}  // namespace zelui::ui

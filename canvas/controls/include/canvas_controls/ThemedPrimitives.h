#pragma once

#include "canvas_drawbot/Drawbot.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_nodes/RectT.h"
#include "canvas_theme/ThemeColors.h"

#include <cstdint>
#include <map>
#include <string>

namespace zelui::ui {

using zelcore::geom::PointT;
using zelcore::geom::RectF;
using zelui::drawbot::ColorRGBA;
using zelui::drawbot::Drawbot;

// Replacement theme colour ids a control paints with.
using ColorOverrideMap = std::map<ColorID, ColorID>;

// The theme holds nothing under it.
inline constexpr ColorID kNoColorID = 310;

// A corner is rounded only when both of its sides are flagged.
struct SideFlags {
    bool left = true, top = true, right = true, bottom = true;
};

ColorID LookupColorOverride(const ColorOverrideMap* overrides, ColorID id);
ColorRGBA ColorLerp(const ColorRGBA& from, const ColorRGBA& to, float t);
ColorRGBA ColorMean(const ColorRGBA& a, const ColorRGBA& b);

// Paints the inside of a button once its frame is drawn; the clip is the face.
class DrawButtonFace {
public:
    virtual ~DrawButtonFace() = default;
    virtual void Draw(int drawState, const RectF& face, const PointT<float>& contentOffset, Drawbot& drawbot,
                      const ColorOverrideMap* overrides) = 0;
};

// Building blocks.
void AddRectToPath(zelui::drawbot::PathInterface& path, const RectF& rect);
void AddRoundedRectToPath(const RectF& rect, const SideFlags& sides, zelui::drawbot::PathInterface& path,
                          float radius);
void FillRectColor(const RectF& rect, Drawbot& drawbot, const ColorRGBA& color);
void FillRoundedRect(const SideFlags& sides, Drawbot& drawbot, const RectF& rect, const ColorRGBA& color,
                     float radius);
void StrokeRoundedRect(const SideFlags& sides, Drawbot& drawbot, const RectF& rect, const ColorRGBA& color,
                       float radius, float width);
void DrawBandLine(const RectF& rect, Drawbot& drawbot, const ColorRGBA& color);
// The three-stop gradient: `first` at 0, the two colours' mean at `middle`, `last`
// at 1, along a line the angle picks (0, 90, 180, 270 or -90). Any other angle has
// no line; such a path is filled with the flat fallback colour.
void FillPathGradient(const RectF& rect, Drawbot& drawbot, const ColorRGBA& last,
                      zelui::drawbot::PathInterface& path, const ColorRGBA& first, float middle, float angle);
void FillRoundedRectGradient(Drawbot& drawbot, const RectF& rect, float radius, const ColorRGBA& first,
                             const ColorRGBA& last, float middle, float angle, const SideFlags& sides = {});
void FillRectGradient(Drawbot& drawbot, const RectF& rect, const ColorRGBA& last, const ColorRGBA& first,
                      float middle, float angle);
void FillPathTwoStopGradient(zelui::drawbot::PathInterface& path, Drawbot& drawbot,
                             const PointT<float>& start, const PointT<float>& end, const ColorRGBA& a,
                             const ColorRGBA& b);
void FillPathThreeStopGradient(zelui::drawbot::PathInterface& path, const ColorRGBA (&colors)[3],
                               Drawbot& drawbot, const PointT<float>& start, const PointT<float>& end,
                               const float (&positions)[3]);
void FillEdgeBand(Drawbot& drawbot, const PointT<float>& point, float radius, float length, bool vertical,
                  bool mirrored, const ColorRGBA& color);
float TextBaselineInRect(const RectF& rect, zelui::drawbot::FontInterface& font);
void DrawLabelText(Drawbot& drawbot, const RectF& rect, const char16_t* text, const ColorRGBA& color,
                   const wchar_t* family, float size, int alignment, int truncation);
void DrawEmbossedLabelText(Drawbot& drawbot, const RectF& rect, const char16_t* text, const ColorRGBA& color,
                           const ColorRGBA& shadow, const wchar_t* family, float size, float shadowOffset,
                           int alignment, int truncation);

// Buttons.
void FillButtonFaceGradient(int kind, int drawState, Drawbot& drawbot, float radius, const SideFlags& sides,
                            const ColorOverrideMap* overrides, const RectF& rect);
ColorID ButtonFrameColorId(int kind, int drawState);
void DrawThemedButtonFrame(Drawbot& drawbot, const RectF& rect, const PointT<float>& contentOffset,
                           int drawState, bool withFrame, bool drawnAsDefault, const SideFlags& sides,
                           const ColorOverrideMap* overrides, DrawButtonFace* face);
void DrawThemedButtonText(Drawbot& drawbot, int drawState, const RectF& rect, const PointT<float>& offset,
                          const char16_t* text, float size, float margin, int alignment, float opacity,
                          const ColorOverrideMap* overrides);

// List boxes, outline boxes and arrows.
void DrawListBoxFrame(Drawbot& drawbot, const RectF& rect, bool focused);
void DrawListItemBackground(const RectF& rect, Drawbot& drawbot, ColorRGBA* textColor, bool highlighted,
                            bool selected, const ColorRGBA& highlight, const ColorRGBA& selection,
                            bool bevel);
void DrawOutlineBox(Drawbot& drawbot, const RectF& outer, float left, float top, float right, float bottom,
                    const RectF& title, float radius);
void DrawArrowGlyph(const RectF& rect, Drawbot& drawbot, bool disabled, bool vertical, bool up);

// Hot text: a value that can be scrubbed, with an optional label after it. The
// layout places both inside the bounds inset by 2 horizontally, a quarter of the
// font size apart; the value rectangle is empty when there is no value text.
struct HotTextLayout {
    RectF content, value, label;
};
HotTextLayout LayoutHotText(zelui::drawbot::FontInterface& font, const RectF& bounds, int alignment,
                            const std::u16string& valueText, const std::u16string& label, float fontSize);
void DrawHotText(Drawbot& drawbot, const RectF& bounds, int alignment, int drawState,
                 const std::u16string& valueText, const std::u16string& label, float fontSize,
                 const std::u16string& fontStyle);

// Radio buttons, designed at 14 units.
void DrawRadioButton(const RectF& rect, int drawState, int checked, const char16_t* label, float glyphSize,
                     float labelSize, Drawbot& drawbot);
ColorRGBA RadioGlyphBrush(int type, int drawState);
void DrawRadioGlyph(Drawbot& drawbot, int drawState);
void FillRadioFaceGradient(Drawbot& drawbot, zelui::drawbot::PathInterface& path, float centreY,
                           int drawState);
void DrawRadioDot(Drawbot& drawbot, int drawState);
void DrawRadioLabel(Drawbot& drawbot, const RectF& rect, const char16_t* label, float size, int drawState);

// Restores the surface's state however the scope is left.
class SurfaceStateScope {
public:
    explicit SurfaceStateScope(Drawbot& drawbot);
    ~SurfaceStateScope();
    SurfaceStateScope(const SurfaceStateScope&) = delete;
    SurfaceStateScope& operator=(const SurfaceStateScope&) = delete;

private:
    Drawbot& drawbot_;
};

}  // namespace zelui::ui

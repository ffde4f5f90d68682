#pragma once

#include "canvas_controls/CachedLookImages.h"
#include "canvas_controls/UI_ControlView.h"
#include "canvas_theme/Theme.h"
#include "canvas_theme/ThemeColors.h"

#include <functional>
#include <memory>

namespace zelui::ui {

// An audio level meter on a 48 dB scale with normal, caution and warning zones,
// a shown level that falls slowly and jumps up at once, and a clip indicator at
// the far end. Like the progress bar it clips between two cached look images and
// repaints only the strip a level change moved.
class UI_LevelMeter : public UI_ControlView {
public:
    static constexpr ColorID kBevelStartColor = 14, kBevelEndColor = 15, kOutlineStartColor = 257,
                             kOutlineEndColor = 258, kBackgroundColor = 259, kShadowColor = 260,
                             kHighlightColor = 261, kNormalStartColor = 262, kNormalEndColor = 263,
                             kWarningStartColor = 264, kWarningEndColor = 265, kCautionColor = 266;

    UI_LevelMeter();
    ~UI_LevelMeter() override;

    // Takes a linear level, 0 to 1 of full scale, and shows it in decibels.
    void SetLevel(float value);
    // Lights the clip indicator; a left click or `ClearClip` puts it out.
    void SetClipped();
    void ClearClip();
    void DropCachedSurfaces();
    bool HasCachedSurfaces() const { return images_.Present(); }
    bool IsClipped() const { return clipped_; }
    float GetLevel() const { return level_; }
    // The fraction of the meter's 48 dB a linear value fills.
    static float DecibelFraction(float value);
    // The decibels the pointer's local position stands for, as its tool tip shows.
    float DecibelsAt(const PointT<float>& local);

    void Draw(Drawbot& drawbot) override;
    void OnResized(const RectF& bounds) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;

    float cautionThreshold = 0.625f, warningThreshold = 0.9375f;
    float fallStep = 1.0f / 60.0f;
    bool isVertical = true, showClipIndicator = true;
    unsigned clipIndicatorSize = 4;
    std::function<void(UI_LevelMeter&)> clickHandler;
    std::function<void(UI_LevelMeter&, const MouseEvent&)> rightClickHandler;

private:
    float ReservedLength() const { return showClipIndicator ? float(clipIndicatorSize) : 0.0f; }
    void EnsureSurfaces(const RectF& bounds);
    void PaintImage(Drawbot& drawbot, const RectF& bounds, bool full) const;
    RectF IndicatorStrip() const;
    void UpdateToolTip(const PointT<float>& local);

    float level_ = 0, displayLevel_ = 0, lastBarLength_ = 0;
    bool clipped_ = false;
    CachedLookImages images_;
    std::shared_ptr<Theme::ChangeListeners::Function> themeListener_;
};

}  // namespace zelui::ui

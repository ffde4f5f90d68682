#pragma once

#include "canvas_controls/UI_ControlView.h"
#include "canvas_controls/CachedLookImages.h"
#include "canvas_theme/Theme.h"
#include "canvas_theme/ThemeColors.h"

#include <memory>

namespace zelui::ui {

// A bar filled in proportion to amount of total. Its look is painted once per
// size and theme into an empty and a full image; a paint only clips between
// them, and a new value repaints only the strip between the old and new fill.
class UI_ProgressBar : public UI_ControlView {
public:
    static constexpr ColorID kEmbossStartColor = 268, kEmbossEndColor = 269, kOuterLineColor = 270,
                             kBottomGlowColor = 271, kTopInnerShadow1Color = 272,
                             kTopInnerShadow2Color = 273, kEmptyFillColor = 274, kFillStartColor = 275,
                             kFillEndColor = 276;

    UI_ProgressBar();
    ~UI_ProgressBar() override;

    // A total of 0 shows nothing filled, and an amount above the total a full bar.
    void SetProgress(unsigned amount, unsigned total);
    unsigned GetAmount() const { return amount_; }
    unsigned GetTotal() const { return total_; }
    // Releases both images and repaints the bar; the next paint makes them again.
    void DropCachedSurfaces();
    bool HasCachedSurfaces() const { return images_.Present(); }

    void Draw(Drawbot& drawbot) override;
    void OnResized(const RectF& bounds) override;

private:
    float FilledWidth(float width) const;
    void EnsureSurfaces(const RectF& bounds);
    static void PaintImage(Drawbot& drawbot, const RectF& bounds, bool full);

    unsigned amount_ = 0, total_ = 1;
    float lastFilledWidth_ = 0;
    CachedLookImages images_;
    std::shared_ptr<Theme::ChangeListeners::Function> themeListener_;
};

}  // namespace zelui::ui

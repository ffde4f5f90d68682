#pragma once

#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_InteractiveControlView.h"

#include <cstdint>
#include <optional>

namespace zelui::ui {

// The base of every pressable control: a value, the button options, and left
// clicks and Space turned into one trigger that toggles or springs back.
class UI_Button : public UI_InteractiveControlView {
public:
    UI_Button();
    ~UI_Button() override;

    // Sets the value from the down state and reports the change.
    virtual void NotifyButtonChanged(std::uint8_t modifiers);

    // Each concrete button paints itself.
    void Draw(Drawbot& drawbot) override = 0;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    bool ShowsHoverFeedback(bool) override { return !IsDisabled(); }
    bool RedrawsOnFocusChange(bool) override { return true; }
    // A Space press the focus leaves before its key-up is given up.
    void OnFocusChanged() override;

    void SetValue(int value);
    int GetValue() const { return value_; }
    void SetSpringLoaded(bool springLoaded);
    bool IsSpringLoaded() const { return springLoaded_; }
    void SetDefaultAppearance(bool defaultAppearance);
    bool HasDefaultAppearance() const { return defaultAppearance_; }
    bool SetCornerRadius(float radius);
    float GetCornerRadius() const { return cornerRadius_; }
    bool SetStrokeSizes(float ordinary, float asDefault);
    float GetStrokeSize1() const { return strokeSize1_; }
    float GetStrokeSize2() const { return strokeSize2_; }
    bool SetDownOffset(const PointT<float>& offset);
    bool SetContentOffset(const PointT<float>& offset);
    const PointT<float>& GetDownOffset() const { return downOffset_; }
    const PointT<float>& GetContentOffset() const { return contentOffset_; }
    // The first replacement of an id stays.
    void SetColorOverride(ColorID id, ColorID replacement) { colorOverrides_.emplace(id, replacement); }
    const ColorOverrideMap& GetColorOverrides() const { return colorOverrides_; }

    void Trigger(bool newDownState, std::uint8_t modifiers);

    // Written directly by the archive adapters.
    bool notificationOnMouseDown = false;
    bool changeFocusOnClick = true;

protected:
    // The content offset of the face, moved while the button is down.
    PointT<float> FaceOffset(int drawState) const;

private:
    int value_ = 0;
    bool springLoaded_ = true;
    bool defaultAppearance_ = false;
    float cornerRadius_ = 3.0f;
    float strokeSize1_ = 1.0f;
    float strokeSize2_ = 2.0f;
    PointT<float> downOffset_{0, 0};
    PointT<float> contentOffset_{0, 0};
    ColorOverrideMap colorOverrides_;
    // The down state a Space key-down found, until its key-up or the loss of
    // the focus: a key press toggles from it exactly as a click does.
    std::optional<bool> spacePressFrom_;
};

// Paints a themed button frame round a face painter; nothing at all when the
// rectangle inset by half the stroke is empty.
void DrawButtonBackground(Drawbot& drawbot, int drawState, bool withFrame, bool drawnAsDefault,
                          float strokeSize, const RectF& rect, const PointT<float>& contentOffset,
                          DrawButtonFace* face, const ColorOverrideMap* overrides, bool reducedSides);

}  // namespace zelui::ui

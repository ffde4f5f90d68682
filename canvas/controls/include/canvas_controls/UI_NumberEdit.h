#pragma once

#include "canvas_controls/UI_NumberData.h"
#include "canvas_controls/UI_TextEdit.h"

namespace zelui::ui {

// A text edit that shows a number: typed numbers and "=" expressions set the value,
// Up, Down and the wheel step it, and every change is reported as the control's
// interaction and change messages.
class UI_NumberEdit : public UI_TextEdit {
public:
    UI_NumberEdit();
    explicit UI_NumberEdit(const UI_NumberData& data);
    ~UI_NumberEdit() override;

    void SetUndetermined() override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;

    void SetValue(double value);
    void SetMinValue(double bound);
    void SetMaxValue(double bound);
    void SetDecimalPlaces(int places);
    void SetFormatFlags(std::uint16_t flags);
    void SetIncrement(double increment);

    const UI_NumberData& Data() const { return data_; }

private:
    void start();
    void updateText(bool notify);
    void stepNumber(std::uint8_t modifiers, bool widenDecimals, double count);
    void onInteraction(UI_InteractiveControlChangedMessage& message);
    void onTyped(const std::u16string& typed);
    void setBound(double bound, bool lower);

    UI_NumberData data_;
    int numberUpdateDepth_ = 0;
    InteractionHandlers::Handler interactionHandler_;
};

}  // namespace zelui::ui

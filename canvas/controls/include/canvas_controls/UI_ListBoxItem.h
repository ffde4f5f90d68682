/*
 * Keeps a list row's label, check box and states, and talks to its owner through functions, so the
 * row needs no pointer to the list. The owner sets the handlers, builds the children with SetText
 * and then drives the row with the setters. Clicks, highlight changes, check changes and resizes
 * each have a handler of their own going out.
 */
#pragma once

#include "canvas_controls/ControlMessages.h"
#include "canvas_nodes/UI_SubView.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zelui::ui {

class UI_Checkbox;
class UI_StaticText;

// One row of a list box: a label, an optional check box, and the selected and
// highlighted states the list box drives through the row's handlers.
class UI_ListBoxItem : public UI_SubView {
public:
    static constexpr float kCheckboxX = 4.0f;
    static constexpr float kCheckboxSize = 14.0f;
    static constexpr float kLabelXWithoutCheckbox = 4.0f;
    // The box ends at 4 + 14 = 18, so a label at 24 leaves a gap of 6 units beside it.
    static constexpr float kLabelXWithCheckbox = 24.0f;
    static constexpr float kLabelMinimumWidth = 10.0f;
    static constexpr float kCheckboxMinimumRight = 18.0f;

    explicit UI_ListBoxItem(bool hasCheckbox);
    ~UI_ListBoxItem() override;

    // Builds the children; called once, right after construction.
    virtual void SetText(const std::u16string& text);
    virtual void SetSelected(bool selected);
    virtual void SetHighlighted(bool highlighted);
    virtual void SetCheckValue(int value);
    // Only stores the id and asks for no redraw, so a visible row takes the colour when it is next
    // drawn.
    virtual void SetSelectedColor(int colorId) { selectedColor_ = colorId; }
    virtual void SetHighlightColor(int colorId) { highlightColor_ = colorId; }
    virtual void OnCheckboxChanged(UI_ButtonChangedMessage& message);
    virtual void LayoutChildren(const RectF& bounds);
    virtual void DrawBackground(Drawbot& drawbot);

    void Draw(Drawbot& drawbot) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    void OnResized(const RectF& bounds) override { LayoutChildren(bounds); }

    // Null until SetText has built the children.
    UI_StaticText* GetLabel() const { return label_.get(); }
    UI_Checkbox* GetCheckbox() const { return checkbox_.get(); }
    bool IsSelected() const { return selected_; }
    bool IsHighlighted() const { return highlighted_; }
    bool HasCheckbox() const { return hasCheckbox_; }
    int GetSelectedColor() const { return selectedColor_; }
    int GetHighlightColor() const { return highlightColor_; }

    // Cleared, the row ignores selection and highlight and keyboard moves pass it.
    bool selectable = true;
    // Has the parameters of UI_ListBox::SelectItem, so a click can be passed straight on.
    std::function<void(UI_ListBoxItem*, std::uint8_t modifiers, bool select)> clickHandler;
    std::function<void(UI_ListBoxItem*, bool highlighted)> highlightHandler;
    std::function<void(int value)> checkHandler;
    std::function<void(UI_ListBoxItem*, const RectF& bounds)> resizedHandler;
    std::function<void(const MouseEvent&)> mouseHandler;

private:
    float LabelStart() const { return hasCheckbox_ ? kLabelXWithCheckbox : kLabelXWithoutCheckbox; }

    // These ids equal the starting selectedColor and highlightColor of UI_ListBox, 234 and 235.
    int selectedColor_ = 234;
    int highlightColor_ = 235;
    bool selected_ = false;
    bool highlighted_ = false;
    CountedRef<UI_StaticText> label_;
    CountedRef<UI_Checkbox> checkbox_;
    bool hasCheckbox_;
    std::shared_ptr<std::function<void(UI_ControlChangedMessage&)>> checkboxChanged_;
};

}  // namespace zelui::ui

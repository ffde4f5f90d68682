/*
 * Draws and measures radio buttons and keeps the ones in a group exclusive. A click turns a button
 * on but not off again; the group hears of it through the handler it attached when the button was
 * added, and then turns off the other buttons that are on. Sizes are made up of the mark, a gap
 * and the label's measured width.
 */
#include "canvas_controls/UI_RadioButton.h"

#include "canvas_controls/CheckboxLayout.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

#include <algorithm>

namespace zelui::ui {

namespace {

constexpr float kDesignMarkSize = 14.0f;

float measure(zelui::drawbot::SupplierInterface& supplier, const std::u16string& text, float size) {
    zelui::drawbot::FontP font(supplier, ThemeGetString(6).c_str(), nullptr, size);
    // The cast relies on wchar_t being 16 bits wide, as it is on Windows.
    return font->MeasureWidth(reinterpret_cast<const wchar_t*>(text.c_str()),
                              static_cast<std::int32_t>(text.size()));
}

}  // namespace

UI_RadioButton::UI_RadioButton() {
    SetName("UI_RadioButton");
    SetCornerRadius(4.5f);
    SetStrokeSizes(1.0f, 1.0f);
}

UI_RadioButton::UI_RadioButton(const std::u16string& label, int checked) : checked_(checked) {
    SetName("UI_RadioButton");
    // The caller supplies a state here, so the button starts out determined.
    ClearUndetermined();
    SetCornerRadius(4.5f);
    SetText(label);
}

void UI_RadioButton::NotifyButtonChanged(std::uint8_t modifiers) {
    // The value is set before the base class notifies, so code called from there already reads 1.
    // A button that is not at 0 keeps its value, but the notification still goes out.
    if (checked_ == 0) SetCheckValue(*this, checked_, 1);
    UI_Button::NotifyButtonChanged(modifiers);
}

bool UI_RadioButton::HitTest(const PointT<float>& local) {
    return HitsMarkOrLabel(GetBounds(false), local, GetSupplier(), label_, fontSize_, markSize_);
}

std::pair<float, float> UI_RadioButton::CalcIdealSize(Drawbot& drawbot) {
    // Without a label or a font size there is no ideal size, and the mark alone is not counted.
    if (label_.empty() || fontSize_ == 0) return {0.0f, 0.0f};
    const float width = measure(*drawbot.GetSupplier(), label_, fontSize_);
    // The height does not fall below the mark's 14: bounds 10 high give 14, and bounds 20 high
    // give 20.
    return {width + markSize_ + kCheckboxLabelGap, std::max(kDesignMarkSize, GetBounds(false).height)};
}

// Needs no button, so it uses the design mark size. Unlike CalcIdealSize it still counts the mark
// and the gap when the text is empty.
std::pair<float, float> UI_RadioButton::MeasureIdealSize(const std::u16string& text,
                                                         zelui::drawbot::SupplierInterface& supplier,
                                                         float fontSize) {
    float width = kDesignMarkSize + kCheckboxLabelGap;
    if (!text.empty() && fontSize != 0) width += measure(supplier, text, fontSize);
    return {width, kDesignMarkSize};
}

void UI_RadioButton::Draw(Drawbot& drawbot) {
    DrawRadioButton(GetBounds(false), GetDrawState(), checked_, label_.empty() ? nullptr : label_.c_str(),
                    markSize_, fontSize_, drawbot);
    DrawChildren(drawbot);
}

UI_RadioGroup::UI_RadioGroup() = default;

UI_RadioGroup::~UI_RadioGroup() {
    // The buttons were handed these same functions and may outlive the group, whose address the
    // functions hold.
    for (const auto& handler : handlers_) *handler = nullptr;
}

void UI_RadioGroup::SetDrawFrame(bool drawFrame) {
    if (drawFrame_ == drawFrame) return;
    drawFrame_ = drawFrame;
    Invalidate(nullptr);
}

void UI_RadioGroup::Draw(Drawbot& drawbot) {
    if (drawFrame_) DrawOutlineBox(drawbot, GetBounds(false), 0, 0, 0, 0, {}, 2.0f);
    DrawChildren(drawbot);
}

void UI_RadioGroup::OnChildAdded(UI_Node* child) {
    // Other kinds of children may be added too; they get no handler and take no part in the
    // exclusion.
    auto* radio = dynamic_cast<UI_RadioButton*>(child);
    if (!radio) return;
    auto handler = std::make_shared<ControlChangedHandlers::Function>(
        [this](UI_ControlChangedMessage& message) { OnRadioChanged(message); });
    handlers_.push_back(handler);
    radio->AddChangedHandler(handler);
}

void UI_RadioGroup::OnRadioChanged(UI_ControlChangedMessage& message) {
    UI_RadioButton* sender = CheckedControlCast<UI_RadioButton>(message.sender);
    if (!sender) return;
    // Turning off a button may run handlers that release the group, so it holds itself until the
    // loop ends.
    CountedRef<UI_RadioGroup> self(this);
    for (int i = 0; i < ChildCount(); ++i) {
        // The reference keeps the child alive while its value changes, and the count is read again
        // on each pass.
        CountedRef<UI_Node> child = GetChild(i);
        auto* radio = dynamic_cast<UI_RadioButton*>(child.get());
        if (radio && radio != sender && radio->GetChecked() == 1) radio->SetChecked(0);
    }
}

}  // namespace zelui::ui

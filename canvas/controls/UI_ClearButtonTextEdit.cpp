/*
 * Adds a clear button to the side view of a text edit and keeps it visible while there is text and
 * the value is not undetermined. Text, change and interaction notifications all lead to
 * updateClearButton, which compares the wanted visibility with the current one. Pressing the
 * button empties the text through ClearText and then notifies listeners. The callbacks capture
 * this control, so they are kept in members that the destructor can empty.
 */
#include "canvas_controls/UI_ClearButtonTextEdit.h"

#include "canvas_controls/MessageFunctionAdapter.h"
#include "canvas_controls/UI_ImageCheckbox.h"

namespace zelui::ui {

namespace {

constexpr float kSideWidth = 15;
constexpr float kButtonNarrowing = 2.5f;

}  // namespace

UI_ClearButtonTextEdit::UI_ClearButtonTextEdit(int flags) : UI_TextEdit(flags, 0) {
    SetName("UI_ClearButtonTextEdit");
    sideWidth_ = kSideWidth;
    clearButton_ = CountedRef<UI_PictureButton>(new UI_PictureButton);
    clearButton_->SetVisible(false);
    GetSideView()->AddChild(clearButton_.get());

    supplyHandler_ = std::make_shared<std::function<void(UI_PictureSupplyMessage&)>>(
        [this](UI_PictureSupplyMessage& message) { SupplyClearPicture(message); });
    clearButton_->SetPictureSupplyHandler(supplyHandler_);
    clearButton_->SetDisplayBorderNever(true);
    clearButton_->SetDisplayBorderAlways(false);
    clearButton_->changeFocusOnClick = false;
    clearButton_->SetDownOffset({1, 1});

    using ChangedAdapter = MessageFunctionAdapter<UI_ControlChangedMessage, UI_ControlChangedMessage>;
    using InteractionAdapter =
        MessageFunctionAdapter<UI_InteractiveControlChangedMessage, UI_InteractiveControlChangedMessage>;
    // The handler objects are shared with the lists they are added to. Emptying the function
    // inside a member therefore also disarms the copy of the pointer held by the list.
    clearHandler_ = ChangedAdapter::Handler([this](UI_ControlChangedMessage*) { ClearText(); });
    clearButton_->AddChangedHandler(clearHandler_);
    interactionHandler_ =
        InteractionAdapter::Handler([this](UI_InteractiveControlChangedMessage*) { updateClearButton(); });
    AddInteractionHandler(interactionHandler_);
    changedHandler_ = ChangedAdapter::Handler([this](UI_ControlChangedMessage*) { updateClearButton(); });
    AddChangedHandler(changedHandler_);
}

UI_ClearButtonTextEdit::~UI_ClearButtonTextEdit() {
    // The button may outlive this control in someone's hands; its calls end here.
    *supplyHandler_ = nullptr;
    *clearHandler_ = nullptr;
    *interactionHandler_ = nullptr;
    *changedHandler_ = nullptr;
    clearButton_ = CountedRef<UI_PictureButton>();
}

void UI_ClearButtonTextEdit::ClearText() {
    // A change listener may drop the last outside reference to this control. The extra reference
    // keeps it, and so clearButton_, alive until the last line.
    CountedRef<UI_ClearButtonTextEdit> held(this);
    SetText(u"");
    // Sent after the text is emptied, so listeners that read the control find the empty text.
    NotifyChanged();
    clearButton_->SetVisible(false);
}

void UI_ClearButtonTextEdit::SupplyClearPicture(UI_PictureSupplyMessage& message) {
    // The name is built from hover and theme: hovered in a light theme gives
    // "KW4_ClearEditControlDown_D", and not hovered in a dark one gives
    // "KW4_ClearEditControlNormal".
    std::string name = "KW4_";
    name += (message.drawState & kDrawHovered) ? "ClearEditControlDown" : "ClearEditControlNormal";
    if (ThemeIsLight()) name += "_D";
    zelui::drawbot::SupplierInterface* supplier = clearButton_->GetSupplier();
    message.picture = supplier ? FindModuleImage(*supplier, name) : nullptr;
}

void UI_ClearButtonTextEdit::SetClearButtonDownOffset(const PointT<float>& offset) {
    clearButton_->SetDownOffset(offset);
}

void UI_ClearButtonTextEdit::TextChanged(const std::u16string&) { updateClearButton(); }

void UI_ClearButtonTextEdit::updateClearButton() {
    // The destructor releases the button, so the pointer can be null here.
    if (!clearButton_) return;
    const bool show = !GetText().empty() && !IsUndetermined();
    if (clearButton_->IsVisible() != show) clearButton_->SetVisible(show);
}

void UI_ClearButtonTextEdit::OnResized(const RectF& bounds) {
    // The button is 2.5 narrower than it is high: a size of 15 would give 12.5 by 15.
    if (clearButton_) clearButton_->SetBounds({0, 0, clearButtonSize_ - kButtonNarrowing, clearButtonSize_});
    UI_TextEdit::OnResized(bounds);
}

}  // namespace zelui::ui

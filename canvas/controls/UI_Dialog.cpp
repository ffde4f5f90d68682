/*
 * Turns keys and button presses in a dialog into an OK or Cancel response. Keys arrive through a
 * filter that first lets multi-line edits and focused buttons keep theirs; Enter then triggers a
 * shown default button or accepts directly, and Escape cancels. Both routes end in respond, which
 * stores the result, asks the response function and dismisses the dialog unless that function
 * returns true. Callbacks may release the dialog, so the steps around them hold a reference to it.
 */
#include "canvas_controls/UI_Dialog.h"

#include "canvas_controls/OS_EditText.h"
#include "canvas_controls/UI_PictureButton.h"
#include "canvas_controls/UI_TextButton.h"
#include "canvas_controls/UI_TextEdit.h"
#include "canvas_utility/OS_MonitorInfo.h"

namespace zelui::ui {

namespace {

constexpr std::uint32_t kKeyReturn = 4;
constexpr std::uint32_t kKeyEnter = 5;
constexpr std::uint32_t kKeyEscape = 6;

bool isEnter(KeyboardEvent& event) {
    return event.IsKeyWithModifiers(kKeyReturn, 0) || event.IsKeyWithModifiers(kKeyEnter, 0);
}

// The search starts at the node itself, so an edit that is the key target is found as well as one
// that contains the target.
UI_TextEdit* enclosingTextEdit(UI_Node* node) {
    for (; node; node = node->GetParentNode())
        if (auto* edit = dynamic_cast<UI_TextEdit*>(node)) return edit;
    return nullptr;
}

}  // namespace

UI_Dialog* FindEnclosingDialog(UI_Node* node) {
    for (; node; node = node->GetParentNode())
        if (auto* dialog = dynamic_cast<UI_Dialog*>(node)) return dialog;
    return nullptr;
}

UI_Dialog::UI_Dialog(zelui::drawbot::SupplierInterface* supplier, const std::u16string& title, int x, int y,
                     PointT<float> size, bool resizable, UI_Node* parent)
    : OS_Dialog(title, x, y, size, resizable, parent), supplier_(supplier) {
    SetName(defaultName_);
    themeListener_ = std::make_shared<Theme::ChangeListeners::Function>([this] {
        if (OS_DialogViewContainer* content = GetContent()) content->Invalidate(nullptr);
    });
    ThemeAddChangeListener(themeListener_);
    if (UI_NodeManager* manager = UI_NodeManager::Get())
        keyFilterEntry_ = std::make_unique<UI_NodeManager::AddAndRemoveKeyEventFilterNode>(*manager, this);
}

UI_Dialog::~UI_Dialog() {
    // The filter entry refers to this dialog, so it goes first and no key is routed to a dialog
    // that is half torn down.
    keyFilterEntry_.reset();
    response_ = nullptr;
    *themeListener_ = nullptr;
    // Buttons can outlive the dialog and still hold these handlers, which capture `this` and one
    // of its members.
    for (const auto& handler : buttonHandlers_) *handler = nullptr;
    defaultButton_ = CountedRef<UI_Button>();
    cancelButton_ = CountedRef<UI_Button>();
}

// Handlers cannot be taken out of a button's list: a button that is no longer the
// dialog's default (or cancel) button is ignored rather than still meaning OK (Cancel).
void UI_Dialog::connectButton(CountedRef<UI_Button>& slot, UI_Button* button, void (UI_Dialog::*action)()) {
    slot = CountedRef<UI_Button>(button);
    if (!button) return;
    // The slot is captured by reference, not by value, so a handler checks the button that is
    // current when the message arrives. This requires `slot` to be a member of the dialog, never a
    // local variable.
    auto handler = std::make_shared<ControlChangedHandlers::Function>(
        [this, &slot, action](UI_ControlChangedMessage& message) {
            if (slot && message.sender == slot.get()) (this->*action)();
        });
    button->AddChangedHandler(handler);
    buttonHandlers_.push_back(handler);
}

void UI_Dialog::SetDefaultButton(UI_Button* button) {
    connectButton(defaultButton_, button, &UI_Dialog::OnOK);
    if (button) button->SetDefaultAppearance(true);
}

void UI_Dialog::SetCancelButton(UI_Button* button) {
    connectButton(cancelButton_, button, &UI_Dialog::OnCancel);
}

// Returning false leaves the event to its target. Keys aimed outside this dialog are passed over,
// since the filter is registered with the node manager and not with the dialog's own nodes.
bool UI_Dialog::FilterKeyEvent(UI_Node* target, KeyboardEvent& event) {
    if (!target || (target != this && !target->IsDescendantOf(this))) return false;
    if (UI_TextEdit* edit = enclosingTextEdit(target)) {
        OS_EditText* native = edit->GetOSEditText();
        // This exception covers kKeyReturn without modifiers, which a multi-line edit needs for
        // line breaks. kKeyEnter still goes on to the dialog, even from such an edit.
        if (native && (native->GetFlags() & editMultiLine) && event.IsKeyWithModifiers(kKeyReturn, 0))
            return false;
    }
    // A focused button handles Enter itself; otherwise the default button would fire in place of
    // the one the user is on.
    if (isEnter(event) && (dynamic_cast<UI_TextButton*>(target) || dynamic_cast<UI_PictureButton*>(target)))
        return false;
    return OnKeyEvent(target, event);
}

// Searches depth first and tests a child before its descendants, so the first match in child order
// wins. A disabled or hidden default button is skipped, but its own children are still searched.
UI_Button* UI_Dialog::findShownDefaultButton(UI_Node* node) {
    if (!node) return nullptr;
    for (int i = 0; i < node->ChildCount(); ++i) {
        UI_Node* child = node->GetChild(i).get();
        auto* button = dynamic_cast<UI_Button*>(child);
        if (button && button->HasDefaultAppearance() && !button->IsDisabled() && button->IsShown())
            return button;
        if (UI_Button* found = findShownDefaultButton(child)) return found;
    }
    return nullptr;
}

bool UI_Dialog::OnKeyEvent(UI_Node*, KeyboardEvent& event) {
    if (event.kind != kKeyDown) return false;
    CountedRef<UI_Dialog> held(this);
    if (isEnter(event)) {
        if (CountedRef<UI_Button> button{findShownDefaultButton(GetContent())}) {
            TakeFocus();
            button->Trigger(true, event.modifiers);
        } else {
            // Reached when no usable default button is shown. If the registered default button is
            // disabled, AcceptDefault does nothing, yet the key still counts as handled.
            AcceptDefault();
        }
        return true;
    }
    if (event.IsKeyWithModifiers(kKeyEscape, 0)) {
        Cancel();
        return true;
    }
    return false;
}

void UI_Dialog::AcceptDefault() {
    if (defaultButton_ && defaultButton_->IsDisabled()) return;
    TakeFocus();
    OnOK();
}

void UI_Dialog::Cancel() {
    TakeFocus();
    OnCancel();
}

void UI_Dialog::OnOK() { respond(kResponseOK); }
void UI_Dialog::OnCancel() { respond(kResponseCancel); }

void UI_Dialog::respond(Response response) {
    CountedRef<UI_Dialog> held(this);
    // Set before the callback, so code running in it can already read the result.
    result_ = response == kResponseOK ? 1 : 0;
    if (response_) {
        // A copy is called because the callback may replace or clear response_ while it runs,
        // which would destroy the function being executed.
        const ResponseFunction call = response_;
        if (call(response)) return;
    }
    Dismiss();
}

// No stored position is read: the window is centred first, and the resulting rectangle is moved
// further when the monitor check returns true.
void UI_Dialog::RestoreWindowPlacement() {
    Center();
    RectL rect = GetWindowRect();
    zelui::utility::OS_MonitorInfo monitors;
    if (monitors.EnsureRectReachable(&rect, true)) SetWindowRect(rect);
}

}  // namespace zelui::ui

/*
 * Lets a number be changed by wheel, arrow keys, a mouse capture or a temporary edit field. data_
 * holds the number and its limits, and the text shown is derived from it by UpdateText, with a
 * dash while undetermined. The editor is a child that exists just while needed: its interaction
 * messages update data_ and are passed on as this control's own. When editing ends the editor is
 * hidden at once and removed later by a timer.
 */
#include "canvas_controls/UI_HotTextNumber.h"

#include "HotTextNumberCapture.h"
#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/UI_NumberEdit.h"
#include "canvas_core/NumberText.h"
#include "canvas_nodes/ScopedCounter.h"
#include "canvas_nodes/UI_NodeManager.h"

namespace zelui::ui {

namespace {

constexpr std::uint32_t kArrowUp = 44;
constexpr std::uint32_t kArrowDown = 45;
constexpr int kEditorDecimalPlaces = 4;

}  // namespace

UI_HotTextNumber::UI_HotTextNumber() : removeEditorTimerId_(NextControlTimerId()) {
    SetName("UI_HotTextNumber");
    data_.SetFormatFlags(zelcore::kFormatTrimZeros);
    editorHandler_ = std::make_shared<InteractionHandlers::Function>(
        [this](UI_InteractiveControlChangedMessage& message) { OnEditorInteraction(message); });
    SetValueText(u"-");
}

// The editor shares this handler and can outlive the control, so the captured `this` must not be
// reached any more.
UI_HotTextNumber::~UI_HotTextNumber() { *editorHandler_ = nullptr; }

void UI_HotTextNumber::SetUndetermined() {
    UI_HotText::SetUndetermined();
    // Set even if the base call returned early because the control was already undetermined, so
    // UpdateText can use this method to restore the dash.
    SetValueText(u"-");
}

void UI_HotTextNumber::UpdateText() {
    if (IsUndetermined()) {
        SetUndetermined();
        return;
    }
    SetValueText(data_.Format());
}

// Compares after clamping: with a maximum of 10 and a value of 10, setting 12 changes nothing and
// leaves the text alone. Coming from undetermined the text is always rebuilt, since the dash has
// to go.
void UI_HotTextNumber::SetValue(double value) {
    const bool wasUndetermined = IsUndetermined();
    if (wasUndetermined) ClearUndetermined();
    const double before = data_.Value();
    data_.SetValueClamped(value);
    if (data_.Value() != before || wasUndetermined) UpdateText();
}

void UI_HotTextNumber::SetBound(double bound, bool lower) {
    const double before = data_.Value();
    if (lower)
        data_.SetMinValue(bound);
    else
        data_.SetMaxValue(bound);
    // A new bound can push the number inside it. The text is rebuilt in that case alone, and an
    // undetermined control keeps its dash.
    if (IsUndetermined() || data_.Value() == before) return;
    ClearUndetermined();
    UpdateText();
}

void UI_HotTextNumber::SetMinValue(double bound) { SetBound(bound, true); }
void UI_HotTextNumber::SetMaxValue(double bound) { SetBound(bound, false); }

void UI_HotTextNumber::SetDecimalPlaces(int places) {
    if (places == data_.DecimalPlaces()) return;
    data_.SetDecimalPlaces(places);
    UpdateText();
}

void UI_HotTextNumber::SetIncrement(double increment) { data_.SetIncrement(increment); }

void UI_HotTextNumber::SetFormatFlags(std::uint16_t flags) {
    if (flags == data_.FormatFlags()) return;
    data_.SetFormatFlags(flags);
    UpdateText();
}

bool UI_HotTextNumber::StepNumber(std::uint8_t modifiers, bool widenDecimals, double count) {
    const double before = data_.Value();
    const int places = data_.DecimalPlaces();
    const bool wasUndetermined = IsUndetermined();
    // Reads the shown text back in, so the step starts from what the user sees: 1.2504 shown as
    // 1.25 goes to 2.25 with a step of 1. `before` was taken earlier, so this rounding counts as a
    // change too.
    data_.ParseAndSet(data_.Format());
    data_.Step(modifiers, widenDecimals, count);
    const bool changed = data_.Value() != before;
    // A step may alter just the number of decimal places. The text is then refreshed, but the
    // result is false because the value did not change.
    if (!changed && !wasUndetermined && places == data_.DecimalPlaces()) return false;
    ClearUndetermined();
    UpdateText();
    return changed || wasUndetermined;
}

// A single step has no press and release of its own, so a complete interaction of begin, update
// and commit is sent at once, after the changed message.
void UI_HotTextNumber::ReportSingleStep(std::uint8_t modifiers) {
    NotifyChanged();
    InteractionScope interaction(*this);
    NotifyInteractionBegin();
    NotifyInteractionUpdate(modifiers);
    interaction.Commit();
}

bool UI_HotTextNumber::OnMouseEvent(UI_Node* target, const MouseEvent& event) {
    if (target != this || IsDisabled()) return false;
    if (event.kind == kMousePress && event.button == 1) {
        // Taking focus can run foreign code that releases this control; the reference keeps it
        // alive until the capture is started.
        CountedRef<UI_HotTextNumber> held(this);
        TakeFocus();
        if (UI_NodeManager* manager = UI_NodeManager::Get())
            manager->StartCapture(new HotTextNumberCapture(event, this));
        return true;
    }
    if (event.kind == kMouseWheel && event.wheelSteps != 0) {
        SetControlCursor(kWheelCursor);
        StepNumber(event.modifiers, false, event.wheelSteps);
        // Sent whatever StepNumber returned, whereas the key path below reports just when it
        // returned true.
        ReportSingleStep(event.modifiers);
        return true;
    }
    return false;
}

bool UI_HotTextNumber::OnKeyEvent(UI_Node* target, KeyboardEvent& event) {
    if (target != this || IsDisabled() || event.kind != kKeyDown) return false;
    if (!event.IsKey(kArrowUp) && !event.IsKey(kArrowDown)) return false;
    // A bound model learns a key step only through the messages a wheel step sends.
    if (StepNumber(event.modifiers, true, event.IsKey(kArrowUp) ? 1 : -1)) ReportSingleStep(event.modifiers);
    // An arrow key counts as handled even if the number is already at its limit.
    return true;
}

bool UI_HotTextNumber::TakeTabFocus() {
    // Arriving by Tab opens the editor, while a mouse press merely takes the focus.
    if (!AcceptsFocus()) return false;
    BeginEditing();
    return true;
}

// The editor is expected as the first child. The cast gives null for a child of another type, and
// callers treat that as no editor.
UI_NumberEdit* UI_HotTextNumber::GetEditor() {
    if (ChildCount() == 0) return nullptr;
    return dynamic_cast<UI_NumberEdit*>(GetChild(0).get());
}

bool UI_HotTextNumber::EditorShown() {
    UI_NumberEdit* editor = GetEditor();
    return editor && editor->IsVisible();
}

void UI_HotTextNumber::RemoveEditor() {
    // Stopping the timer matters when editing restarts soon after it ended: a pending removal
    // would otherwise take away the new editor.
    StopTimer(removeEditorTimerId_);
    RemoveAllChildren();
}

void UI_HotTextNumber::BeginEditing() {
    CountedRef<UI_HotTextNumber> held(this);
    RemoveEditor();
    CountedRef<UI_NumberEdit> editor;
    {
        // While the counter is above zero OnEditorInteraction ignores messages, so filling in the
        // editor is not mistaken for user input.
        ScopedCounter depth(&editorDepth_);
        editor = CountedRef<UI_NumberEdit>(new UI_NumberEdit(data_));
        // Up to four decimals can be shown, with trailing zeros trimmed: 2.5 stays 2.5 and does
        // not become 2.5000.
        editor->SetFormatFlags(editor->Data().FormatFlags() | zelcore::kFormatTrimZeros);
        editor->SetDecimalPlaces(kEditorDecimalPlaces);
        editor->SetLeftMargin(0);
        // Must come before PushValueToEditor, which finds the editor through the child list.
        AddChild(editor.get());
        editor->SetBounds(GetBounds(false));
        PushValueToEditor();
        editor->AddInteractionHandler(editorHandler_);
    }
    // Showing and focusing happen after the counter has dropped, so messages from here on are
    // passed along.
    editor->SetVisible(true);
    editor->TakeFocus();
    SetControlCursor(kIBeamCursor);
}

void UI_HotTextNumber::PushValueToEditor() {
    if (UI_NumberEdit* editor = GetEditor()) editor->SetValue(data_.Value());
}

// The editor's number is clamped to this control's limits. A number equal to the old one still
// ends the undetermined state.
void UI_HotTextNumber::TakeEditorValue() {
    UI_NumberEdit* editor = GetEditor();
    if (!editor) return;
    const double before = data_.Value();
    data_.SetValueClamped(editor->Data().Value());
    if (data_.Value() == before && !IsUndetermined()) return;
    ClearUndetermined();
    UpdateText();
}

void UI_HotTextNumber::OnEditorInteraction(UI_InteractiveControlChangedMessage& message) {
    if (editorDepth_ > 0) return;
    CountedRef<UI_HotTextNumber> held(this);
    switch (message.kind) {
    case kInteractionBegin:
        NotifyInteractionBegin();
        return;
    case kInteractionUpdate:
        // The number is taken over before listeners hear of the update, so they read the new one.
        // Commit and cancel do not read the editor themselves.
        TakeEditorValue();
        NotifyInteractionUpdate(0);
        return;
    case kInteractionCommit:
        NotifyInteractionCommit();
        NotifyChanged();
        break;
    case kInteractionCancel:
        NotifyInteractionCancel();
        break;
    default:
        return;
    }
    UI_NumberEdit* editor = CheckedControlCast<UI_NumberEdit>(message.sender);
    if (!editor) return;
    // The editor is still sending this message, so it is hidden here and destroyed later from
    // OnTimer. The repaint brings back the plain text in its place.
    editor->SetVisible(false);
    StartTimer(kEditorRemovalSeconds, removeEditorTimerId_);
    Invalidate(nullptr);
}

bool UI_HotTextNumber::OnTimer(std::intptr_t argument) {
    if (argument != removeEditorTimerId_) return false;
    RemoveEditor();
    return true;
}

bool UI_HotTextNumber::HitTest(const PointT<float>& local) {
    // While the editor is shown the full bounds react, not just the area of the value text, since
    // the editor fills them.
    if (EditorShown()) return GetBounds(false).Contains(local);
    return UI_HotText::HitTest(local);
}

void UI_HotTextNumber::Draw(Drawbot& drawbot) {
    // The editor takes the place of the text; drawing both would put one number over the other.
    if (EditorShown()) {
        DrawChildren(drawbot);
        return;
    }
    UI_HotText::Draw(drawbot);
}

}  // namespace zelui::ui

/*
 * A text field whose content is a number kept in data_. Typing and commits arrive through
 * onInteraction, arrow keys and the wheel through stepNumber, and updateText writes the formatted
 * value back. Setters raise numberUpdateDepth_ while they work, so messages caused by their own
 * text changes are not taken for typing. An undetermined field shows empty text while data_ still
 * holds a number.
 */
#include "canvas_controls/UI_NumberEdit.h"

#include "canvas_core/NumberText.h"
#include "canvas_nodes/ScopedCounter.h"

namespace zelui::ui {

namespace {

constexpr std::uint32_t kArrowUp = 44;
constexpr std::uint32_t kArrowDown = 45;

}  // namespace

UI_NumberEdit::UI_NumberEdit() : UI_TextEdit(0, 0) { start(); }

UI_NumberEdit::UI_NumberEdit(const UI_NumberData& data) : UI_TextEdit(0, 0), data_(data) { start(); }

void UI_NumberEdit::start() {
    SetName("UI_NumberEdit");
    interactionHandler_ = std::make_shared<InteractionHandlers::Function>(
        [this](UI_InteractiveControlChangedMessage& message) { onInteraction(message); });
    AddInteractionHandler(interactionHandler_);
}

// The shared function captures a bare this; emptying it stops any remaining holder from calling
// into a destroyed field.
UI_NumberEdit::~UI_NumberEdit() { *interactionHandler_ = nullptr; }

void UI_NumberEdit::updateText(bool notify) {
    if (IsUndetermined()) {
        SetUndetermined();
        return;
    }
    const std::u16string text = data_.Format();
    // Equal text is not written again, and no notification is sent for it.
    if (text == GetText()) return;
    UI_TextEdit::SetText(text);
    if (notify) {
        if (OS_EditText* edit = GetOSEditText()) edit->Notify(textEditChanged);
    }
}

void UI_NumberEdit::SetUndetermined() {
    // Without the raised depth, the message for the emptied text could be parsed as if the user
    // had deleted the number.
    ScopedCounter depth(&numberUpdateDepth_);
    UI_ControlView::SetUndetermined();
    UI_TextEdit::SetText(u"");
}

void UI_NumberEdit::SetValue(double value) {
    ScopedCounter depth(&numberUpdateDepth_);
    const bool wasUndetermined = IsUndetermined();
    if (wasUndetermined) ClearUndetermined();
    const double before = data_.Value();
    data_.SetValueClamped(value);
    // A field that was undetermined is blank, so its text must be written even when the number
    // itself did not change.
    if (data_.Value() != before || wasUndetermined) updateText(false);
}

void UI_NumberEdit::setBound(double bound, bool lower) {
    ScopedCounter depth(&numberUpdateDepth_);
    const double before = data_.Value();
    if (lower)
        data_.SetMinValue(bound);
    else
        data_.SetMaxValue(bound);
    // A new bound touches the text only if it moved the value. An undetermined field stays blank,
    // though its stored number may have been clamped.
    if (IsUndetermined() || data_.Value() == before) return;
    ClearUndetermined();
    updateText(false);
}

void UI_NumberEdit::SetMinValue(double bound) { setBound(bound, true); }
void UI_NumberEdit::SetMaxValue(double bound) { setBound(bound, false); }

void UI_NumberEdit::SetDecimalPlaces(int places) {
    ScopedCounter depth(&numberUpdateDepth_);
    if (places == data_.DecimalPlaces()) return;
    data_.SetDecimalPlaces(places);
    updateText(false);
}

void UI_NumberEdit::SetFormatFlags(std::uint16_t flags) {
    ScopedCounter depth(&numberUpdateDepth_);
    if (flags == data_.FormatFlags()) return;
    data_.SetFormatFlags(flags);
    updateText(false);
}

void UI_NumberEdit::SetIncrement(double increment) {
    ScopedCounter depth(&numberUpdateDepth_);
    data_.SetIncrement(increment);
}

void UI_NumberEdit::onInteraction(UI_InteractiveControlChangedMessage& message) {
    // A raised depth means the field is changing its own text, so the message carries no user
    // input.
    if (numberUpdateDepth_ > 0) return;
    CountedRef<UI_NumberEdit> held(this);
    if (message.kind == kInteractionUpdate) {
        onTyped(GetText());
    } else if (message.kind == kInteractionCommit) {
        const double before = data_.Value();
        {
            ScopedCounter depth(&numberUpdateDepth_);
            // The text is read before updateText, which blanks the field while it is undetermined.
            // A NaN result leaves the old number in place, and updateText then puts its formatted
            // text back over the entry.
            const std::u16string text = GetText();
            data_.SetValueClamped(zelcore::evaluate_arithmetic(std::wstring(text.begin(), text.end())));
            updateText(true);
        }
        // If the field was undetermined, the block above left it blank; clearing the flag lets the
        // second updateText write the number.
        if (data_.Value() != before || IsUndetermined()) {
            ClearUndetermined();
            updateText(false);
        }
    }
}

// Typing "=2*3" key by key passes "=" and "=2*" on the way: an expression is
// worked out only once it reads as a whole, and the text is the user's until
// the commit, unless the "=" typed last asks for the result at once.
void UI_NumberEdit::onTyped(const std::u16string& typed) {
    if (typed.find(u'=') == std::u16string::npos) {
        // The value is clamped but the text is left alone: with a maximum of 100, typing 500
        // stores 100 while the field still reads 500 until the commit.
        data_.ParseAndSet(typed);
        return;
    }
    const std::wstring expression(typed.begin(), typed.end());
    if (!zelcore::is_complete_arithmetic(expression)) return;
    data_.SetValueClamped(zelcore::evaluate_arithmetic(expression));
    // back() is valid here because the text holds at least the "=" found above.
    if (typed.back() != u'=') return;
    updateText(true);
    const std::wstring shown =
        zelcore::format_number(1, data_.DecimalPlaces(), unsigned(data_.FormatFlags()), data_.Value());
    data_.ParseAndSet(std::u16string(shown.begin(), shown.end()));
}

void UI_NumberEdit::stepNumber(std::uint8_t modifiers, bool widenDecimals, double count) {
    const double before = data_.Value();
    // Rereads the displayed text so that the step starts from what the user sees: 1.239 shown as
    // 1.24 steps from 1.24. The old value was taken first, so this rounding alone counts as a
    // change.
    data_.ParseAndSet(data_.Format());
    data_.Step(modifiers, widenDecimals, count);
    // At a bound the value may not move, and then the text is left alone. An undetermined field is
    // still filled in.
    if (data_.Value() == before && !IsUndetermined()) return;
    ClearUndetermined();
    updateText(true);
}

bool UI_NumberEdit::OnKeyEvent(UI_Node* target, KeyboardEvent& event) {
    if (IsDisabled()) return false;
    if (event.kind == kKeyDown && (event.IsKey(kArrowUp) || event.IsKey(kArrowDown))) {
        stepNumber(event.modifiers, true, event.IsKey(kArrowUp) ? 1 : -1);
        // Selecting the text lets the next typed digit replace the stepped number.
        if (OS_EditText* edit = GetOSEditText()) edit->SelectAll();
        return true;
    }
    return UI_TextEdit::OnKeyEvent(target, event);
}

bool UI_NumberEdit::OnMouseEvent(UI_Node*, const MouseEvent& event) {
    if (IsDisabled() || event.kind != kMouseWheel || event.wheelSteps == 0) return false;
    // The wheel's step count is passed on as it is, so its sign gives the direction and a fast
    // turn moves several increments at once.
    stepNumber(event.modifiers, true, event.wheelSteps);
    if (OS_EditText* edit = GetOSEditText()) edit->SelectAll();
    return true;
}

}  // namespace zelui::ui

/*
 * Holds the state that controls have in common and the list through which a control tells others
 * its value changed. The flags are private and change through virtual setters, so a derived
 * control can add its own reaction, while the handler list is protected and open to derived
 * classes. A new control starts undetermined, up and not wanting focus.
 */
#pragma once

#include "canvas_controls/ControlMessages.h"
#include "canvas_nodes/InputCapture.h"
#include "canvas_nodes/MessageHandlerList.h"
#include "canvas_nodes/UI_SubView.h"

namespace zelui::ui {

// Each state is one bit, so they combine: hovered with focus is 2 | 8 = 10.
enum DrawStateBits : int {
    kDrawDown = 1,
    kDrawHovered = 2,
    kDrawDisabled = 4,
    kDrawFocused = 8,
};

using ControlChangedHandlers = MessageHandlerList<void(UI_ControlChangedMessage&)>;

// The state every control shares and the receivers of its value changes.
class UI_ControlView : public UI_SubView {
public:
    UI_ControlView();
    ~UI_ControlView() override;

    virtual void SetUndetermined();
    virtual void SetDownState(bool down);
    virtual void SetWantsFocus(bool wants);
    virtual void SetSuppressFocusDrawing(bool suppress);
    virtual bool OwnsCapture(const InputCapture& capture);
    virtual void ClearUndetermined();
    virtual void UndeterminedChanged() {}
    virtual void NotifyChanged();

    // Disabling leaves wantsFocus_ untouched, so an enabled control accepts focus again without
    // another call.
    bool AcceptsFocus() override { return wantsFocus_ && !IsDisabled(); }
    bool TakeTabFocus() override { return TakeFocus(); }

    int GetDrawState();
    void AddChangedHandler(const ControlChangedHandlers::Handler& handler) { changedHandlers_.Add(handler); }

    bool IsUndetermined() const { return undetermined_; }
    bool GetDownState() const { return downState_; }
    bool GetWantsFocus() const { return wantsFocus_; }
    bool GetSuppressFocusDrawing() const { return suppressFocusDrawing_; }

protected:
    ControlChangedHandlers changedHandlers_;

private:
    bool undetermined_ = true;
    bool downState_ = false;
    bool wantsFocus_ = false;
    bool suppressFocusDrawing_ = false;
};

}  // namespace zelui::ui

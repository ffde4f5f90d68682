#pragma once

// The host's push-button handlers, which plug-ins' drawn buttons may derive
// from. A press released over the button broadcasts the turned-on change
// (under the button protocol; under the tri-state protocol 0x62B for the
// generic handler 0x62D); Space presses it from the keyboard. While the
// pointer is over a button whose boss tracks its rollover (0x661) the
// handler keeps that rollover: begun when the pointer comes, moved with it,
// ended when it leaves.
#include "lintel/CTSUnknown.h"
#include "trellis/IEventHandler.h"
#include "trellis/TrellisAPI.h"

class TRELLIS_API CButtonEventHandler : public CTSUnknown<IEventHandler> {
public:
    explicit CButtonEventHandler(ITSUnknown* boss) : CTSUnknown(boss) {}
    bool16 HandleEvent(const WidgetEvent& event) override;
    bool16 WantsFocus() const override { return kFalse; }
    void FocusChanged(bool16) override {}

    // Pressed by the mouse with the pointer still over the button: what a
    // button view draws as its down state.
    bool16 IsPressed() const { return pressed_ && over_ ? kTrue : kFalse; }

protected:
    virtual TSIID clickProtocol() const;

private:
    void setPressed(bool pressed, bool pointerOver);

    bool pressed_ = false;
    bool over_ = false;
};

class TRELLIS_API CGenericButtonEventHandler : public CButtonEventHandler {
public:
    explicit CGenericButtonEventHandler(ITSUnknown* boss) : CButtonEventHandler(boss) {}

protected:
    TSIID clickProtocol() const override;
};

// Whether the widget's event handler is a host button handler holding a
// press with the pointer over the widget.
TRELLIS_API bool16 IsButtonPressed(ITSUnknown* widget);
// Whether the widget has the keyboard focus in the panel or dialog it is in.
TRELLIS_API bool16 HasKeyboardFocus(ITSUnknown* widget);

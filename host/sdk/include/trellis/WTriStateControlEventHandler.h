#pragma once

// The host's tri-state button handler (check boxes, radio buttons, eye cells
// and icon buttons): a press released over the control, or Space, clicks it,
// and a click sets its tri-state data (0x62B) with notification, so the
// control broadcasts 0x768 turned on, 0x767 turned off or 0x769 mixed under
// 0x62B. Two queries a derived handler answers decide where a click leads;
// with both no it is a check box's: on from off or mixed, off from on.
#include "lintel/CTSUnknown.h"
#include "trellis/IEventHandler.h"
#include "trellis/TrellisAPI.h"

class TRELLIS_API WTriStateControlEventHandler : public CTSUnknown<IEventHandler> {
public:
    explicit WTriStateControlEventHandler(ITSUnknown* boss) : CTSUnknown(boss) {}
    bool16 HandleEvent(const WidgetEvent& event) override;
    bool16 WantsFocus() const override { return kFalse; }
    void FocusChanged(bool16) override {}

    // Pressed by the mouse and not yet released: what an icon button draws
    // as its pushed state.
    bool16 IsPressed() const { return pressed_ ? kTrue : kFalse; }

protected:
    // Yes: a click on a control that is on makes it mixed, so clicks go
    // round off, on, mixed. No: it turns off.
    virtual bool16 ClickGoesThroughMixed() const { return kFalse; }
    // Yes: a click only ever turns the control on, as a radio button's does.
    virtual bool16 ClickOnlyTurnsOn() const { return kFalse; }
    // Sets the state the click leads to.
    virtual void Click();

private:
    bool pressed_ = false;
};

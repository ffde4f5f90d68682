#pragma once

// The event handler of a dialog's root: it takes Enter and Escape that no
// widget took, confirming or cancelling the dialog as its buttons would. A
// plug-in's dialog class may name a class derived from it in place of the
// host's own.
#include "lintel/CTSUnknown.h"
#include "trellis/IEventHandler.h"
#include "trellis/TrellisAPI.h"

class TRELLIS_API CDialogEventHandler : public CTSUnknown<IEventHandler> {
public:
    explicit CDialogEventHandler(ITSUnknown* boss) : CTSUnknown(boss) {}
    bool16 HandleEvent(const WidgetEvent& event) override;
    bool16 WantsFocus() const override { return kFalse; }
    void FocusChanged(bool16) override {}
};

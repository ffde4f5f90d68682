#pragma once

// The event handler of a tree's node widget (host class 0x6AC): a press
// selects the widget's node in the tree above it and tells the tree's
// observers of the click; when the widget has a drag source and the user
// drags from the press, the drag runs to its end before the press returns.
// A plug-in's node handler derives from it to act once the drag is over.
#include "lintel/CTSUnknown.h"
#include "trellis/IEventHandler.h"
#include "trellis/TrellisAPI.h"

class TRELLIS_API TreeNodeEventHandler : public CTSUnknown<IEventHandler> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 HandleEvent(const WidgetEvent& event) override;
    bool16 WantsFocus() const override { return kFalse; }
    void FocusChanged(bool16) override {}

protected:
    // kFalse when the press was not the node's: no node, or no tree above it.
    virtual bool16 LButtonDn(const WidgetEvent& event);
};

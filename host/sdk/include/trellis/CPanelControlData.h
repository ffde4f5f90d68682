#pragma once

// The host's panel data (0x607), which a plug-in's panel data derives from to
// act when its view is read: the widget's children in the order they were
// added, each counted, each told its parent.
#include "lintel/CTSUnknown.h"
#include "trellis/IPanelControlData.h"
#include "trellis/TrellisAPI.h"

#include <vector>

class ITSStream;

class TRELLIS_API CPanelControlData : public CTSUnknown<IPanelControlData> {
public:
    using CTSUnknown::CTSUnknown;
    ~CPanelControlData() override;

    std::int32_t Length() const override { return static_cast<std::int32_t>(children_.size()); }
    ITSUnknown* GetWidget(std::int32_t index) const override;
    std::int32_t GetIndex(ITSUnknown* widget) const override;
    bool16 AddWidget(ITSUnknown* widget) override;
    void RemoveWidget(std::int32_t index) override;
    ITSUnknown* FindWidget(WidgetID widget, std::int32_t depth) const override;

    // A view's block of 0x607 holds nothing: the children are the widgets
    // that follow it in the view, added after the block is read.
    void ReadWrite(ITSStream* stream, ImplementationID id);

private:
    std::vector<ITSUnknown*> children_;  // counted bosses
};

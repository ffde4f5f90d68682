#pragma once

// The host's detail controller of panels whose detail levels each show a set
// of widgets, which plug-ins' controllers derive from. The level persists with
// the panel.
//
// Block of 0x628 in a view: i32 level, i32 set count, then per set an i32
// widget count and the widget IDs.
#include "lintel/CTSUnknown.h"
#include "trellis/IControlView.h"
#include "trellis/IPanelDetailController.h"
#include "trellis/TrellisAPI.h"

#include <vector>

class ITSStream;

class TRELLIS_API SetsPanelDetailController : public CTSUnknown<IPanelDetailController> {
public:
    explicit SetsPanelDetailController(ITSUnknown* boss);
    ~SetsPanelDetailController() override;

    // Shows the widgets of the level's set and hides those of the other sets
    // that the level's set does not name; a level without a set changes no
    // widget. The level is stored either way.
    void ShowDetailLevel(std::int32_t level) override;
    std::int32_t GetDetailLevel() const override { return level_; }
    std::int32_t CountSets() const { return static_cast<std::int32_t>(sets_.size()); }
    // The widgets of a set, in their order; empty outside the sets.
    std::vector<WidgetID> GetSet(std::int32_t index) const;

    void ReadWrite(ITSStream* stream, ImplementationID id);

protected:
    // The level becomes the one shown; a change is first announced to the
    // host's persistence.
    void SetDetailLevel(std::int32_t level);

private:
    std::int32_t level_ = 0;
    std::vector<std::vector<WidgetID>> sets_;
};

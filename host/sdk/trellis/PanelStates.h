#pragma once

#include "lintel/CTSUnknown.h"
#include "trellis/IPanelStates.h"

#include <map>

class ITSStream;

namespace trellis {

// Block in the workspace: i32 count, then per panel its u32 ID and i32 level.
class PanelStates final : public CTSUnknown<IPanelStates> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 GetDetailLevel(std::uint32_t panelID, std::int32_t* level) const override;
    void SetDetailLevel(std::uint32_t panelID, std::int32_t level) override;
    void ReadWrite(ITSStream* stream, ImplementationID id);

private:
    std::map<std::uint32_t, std::int32_t> levels_;
};

// The panel's view takes the detail level the workspace kept for it, and
// gives it back when the panel closes.
void restorePanelState(std::uint32_t panelID, ITSUnknown* view);
void keepPanelState(std::uint32_t panelID, ITSUnknown* view);

}  // namespace trellis

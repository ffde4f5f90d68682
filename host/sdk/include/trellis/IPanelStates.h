#pragma once

// What the session workspace keeps of the host's panels (interface 0x106 on
// the workspace, persistent): each panel's detail level when it last closed,
// given back to its view when it shows again.
#include "lintel/ITSUnknown.h"

#include <cstdint>

class IPanelStates : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x106};

    // kFalse when the panel has not closed since the workspace began.
    virtual bool16 GetDetailLevel(std::uint32_t panelID, std::int32_t* level) const = 0;
    virtual void SetDetailLevel(std::uint32_t panelID, std::int32_t level) = 0;

protected:
    ~IPanelStates() = default;
};

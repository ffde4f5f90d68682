#pragma once

// A panel that shows its widgets in several detail levels (interface 0x628):
// which level it shows, and showing another.
#include "lintel/ITSUnknown.h"

#include <cstdint>

class IPanelDetailController : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x628};

    virtual void ShowDetailLevel(std::int32_t level) = 0;
    virtual std::int32_t GetDetailLevel() const = 0;

protected:
    ~IPanelDetailController() = default;
};

#pragma once

// Test control of the links panel: whether it is open (on the session boss),
// and what its list was asked to do (on the panel's data).
#include "lintel/ITSUnknown.h"
#include "lintel/ids.h"

#include <cstdint>

class ILinksPanelControl : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFF0C21};
    // The panel is open at start.
    virtual void SetOpen(bool16 open) = 0;
    virtual bool16 IsOpen() const = 0;

protected:
    ~ILinksPanelControl() = default;
};

class ILinksPanelRecord : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFF0C22};
    virtual std::int32_t GetRebuildCount() const = 0;
    // The rows redrawn, in order, since the panel was made.
    virtual std::int32_t GetRedrawCount() const = 0;
    virtual std::int32_t GetRedrawnRow(std::int32_t index) const = 0;

protected:
    ~ILinksPanelRecord() = default;
};

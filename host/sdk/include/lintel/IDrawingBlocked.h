#pragma once

// Whether the front layout view can take drawing (interface 0x106 on the
// session boss): the layout views' layer observers tell the session when that
// changes, for instance when every layer is locked. What the host does with it
// is its own; the stand-in keeps what it was told, in order.
#include "lintel/ITSUnknown.h"

#include <cstdint>

class IDrawingBlocked : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x106};

    virtual void Set(bool16 blocked) = 0;
    // kFalse until told otherwise.
    virtual bool16 Get() const = 0;
    // Each value told since the session began, in order.
    virtual std::int32_t CountReports() const = 0;
    virtual bool16 GetReport(std::int32_t index) const = 0;

protected:
    ~IDrawingBlocked() = default;
};

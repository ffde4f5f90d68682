#pragma once

// The host's theme (interface 0x691 of the session): whether widgets the
// pointer passes over are highlighted (hot tracking), and the frame it draws
// round such a widget.
#include "lintel/IGraphicsPort.h"
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"

#include <cstdint>

class IThemeService : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x691};

    virtual bool16 IsHotTracking() const = 0;
    // The hot frame of a style (2: a button's) drawn into the box, in the
    // port's coordinates.
    virtual void DrawHotFrame(IGraphicsPort* port, const TSRect& box, std::int32_t style) = 0;

protected:
    ~IThemeService() = default;
};

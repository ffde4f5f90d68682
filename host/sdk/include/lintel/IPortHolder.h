#pragma once

#include "kiv/kiv_types.h"
#include "lintel/ITSUnknown.h"

// The graphics-manager port a view draws into (0x1628). The holder does not
// own the port: whoever stores one takes it out again before releasing it.
class IPortHolder : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPortHolderIID;
    virtual void SetPort(KIVContainer port) = 0;
    virtual KIVContainer GetPort() const = 0;  // null when none is held

protected:
    ~IPortHolder() = default;
};

// A view's drawing options (0x7C1E): among them the graphics-manager port the
// view's painting goes to while an export runs, which the holder does not own.
class IDrawingOptions : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDrawingOptionsIID;
    virtual void SetROVPort(KIVContainer port) = 0;
    virtual KIVContainer GetROVPort() const = 0;  // null when none is set

protected:
    ~IDrawingOptions() = default;
};

#pragma once

// A drawn button's rollover (interface 0x661): the host's button handlers
// begin it when the pointer comes over the button, move its point while the
// pointer moves over it and end it when the pointer leaves.
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"

class IRolloverTracker : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x661};

    // The points are in the button's own coordinates.
    virtual void BeginRollover(const TSPoint& at) = 0;
    virtual void SetPoint(const TSPoint& at) = 0;
    virtual void EndRollover() = 0;
    virtual bool16 IsRolledOver() const = 0;
    virtual TSPoint GetLastPoint() const = 0;

protected:
    ~IRolloverTracker() = default;
};

#pragma once

// Host-only: what the layout view shows when the mouse rests over it. The
// topmost item under the point (the one drawn last) is asked for its tip
// (ITip, 0x6401, which plug-ins add to the item classes); the view shows
// nothing over no item or over an item without a tip.
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"

#include <cstdint>

class ILayoutViewTips : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFF0450};  // the stand-in's choice

    // The tip for the mouse at a point of the view's pixels; the item is
    // given the point in its own inner coordinates. Empty for none.
    virtual TSString GetTipAt(double x, double y) = 0;
    // The item under the point that was asked, whether or not it had a tip;
    // kInvalidUID over no item.
    virtual UID GetItemAt(double x, double y) = 0;

protected:
    ~ILayoutViewTips() = default;
};

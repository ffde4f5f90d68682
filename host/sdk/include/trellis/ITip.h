#pragma once

// A widget's own tip (interface 0x6401), asked before its tips-resource entry.
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"

class ITip : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x6401};

    // The tip for the mouse at a point in the widget's coordinates; empty for none.
    virtual TSString GetTipText(const TSPoint& mouse) = 0;

protected:
    ~ITip() = default;
};

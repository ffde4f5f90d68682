#pragma once

// The layout utilities (interface 0x17E02 on the utilities boss): a panel
// whose view changed what it shows hands the view over, and the host fits the
// panel's window to the size the view now allows.
#include "lintel/ITSUnknown.h"

class IPanelLayoutUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x17E02};

    // Nothing for a view no shown panel holds.
    virtual void FitPanelToView(ITSUnknown* view) = 0;

protected:
    ~IPanelLayoutUtils() = default;
};

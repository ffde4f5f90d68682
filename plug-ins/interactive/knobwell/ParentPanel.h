#pragma once

// The nearest widget holding this one that holds widgets itself.
#include "lintel/InterfacePtr.h"
#include "trellis/IPanelControlData.h"

namespace knobwell {

InterfacePtr<IPanelControlData> QueryParentPanel(ITSUnknown* widget);

}  // namespace knobwell

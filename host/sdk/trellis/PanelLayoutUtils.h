#pragma once

// The layout utilities (0x17E02) of the utilities boss, and the record of the
// views they were handed, for tests.
#include "lintel/CTSUnknown.h"
#include "trellis/IPanelLayoutUtils.h"

#include <string>
#include <vector>

namespace trellis {

class PanelLayoutUtils final : public CTSUnknown<IPanelLayoutUtils> {
public:
    using CTSUnknown::CTSUnknown;
    void FitPanelToView(ITSUnknown* view) override;
};

// One line per call, "fit <widget ID of the view>" (0 for a view without
// one), the result after it: "resized W x H", "unchanged" or "no panel".
const std::vector<std::string>& layoutCalls();
void clearLayoutCalls();

}  // namespace trellis

// The layout selection's extension: moving items to another layer changes
// the document's layer list, and with it which layers the layer suite finds
// the selection on; the selection's observers are told so through that suite.
#include "ILayerSuite.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ILayers.h"
#include "lintel/ISelectionExtension.h"
#include "shell/RegisterImplementation.h"

class SelectionExt_LayerSuiteLayoutCSB final : public CTSUnknown<ISelectionExtension> {
public:
    using CTSUnknown::CTSUnknown;

    // The layer suite holds nothing between calls and reads the selection
    // afresh each time, so there is nothing to set up, let go or follow.
    void Startup() override {}
    void Shutdown() override {}
    void SelectionChanged() override {}

    std::int32_t CountProtocols() override { return 1; }
    TSIID GetNthProtocol(std::int32_t index) override { return index == 0 ? kLayerListIID : TSIID{}; }
    void HandleChange(ClassID selectionClass, TSIID protocol, ClassID change, void*,
                      IChangedSuites& changed) override {
        if (selectionClass == kLayoutSuitesClass && protocol == kLayerListIID && change == kMoveItemsToLayerCmdBoss)
            changed.Add(kLayerSuiteIID, nullptr);
    }
};

REGISTER_IMPLEMENTATION(SelectionExt_LayerSuiteLayoutCSB, 0x4808, false);

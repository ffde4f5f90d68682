// The layer suite while nothing is selected: a layer's items can still be
// selected; there is nothing to collect, deselect, move or copy.
#include "ILayerSuite.h"
#include "LayerSelection.h"
#include "SelectionModes.h"
#include "lintel/CTSUnknown.h"
#include "shell/RegisterImplementation.h"

using namespace stratafold;

class LayerSuiteDefaultCSB final : public CTSUnknown<ILayerSuite> {
public:
    using CTSUnknown::CTSUnknown;

    void CollectLayers(LayerUIDList&) override {}
    void DeselectOnLayer(UID, ITSUnknown*, bool16) override {}
    void SelectOnLayer(UID layer, ITSUnknown* view, bool16, std::int32_t mode) override {
        if (view) selectOnLayer(frontDocument(), layer, selectionModeOf(mode));
    }
    ErrorCode MoveOrCopy(UID, UID, ITSUnknown*, std::int32_t, bool16) override { return kSuccess; }
};

REGISTER_IMPLEMENTATION(LayerSuiteDefaultCSB, 0x4838, false);

// The layer suite on the table selection: selected cells in a table frame
// on the layer leave the selection when the layer must let go of its items.
#include "ILayerSuite.h"
#include "LayerSelection.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"

using namespace stratafold;

class LayerSuiteTableCSB final : public CTSUnknown<ILayerSuite> {
public:
    using CTSUnknown::CTSUnknown;

    void CollectLayers(LayerUIDList&) override {}
    void DeselectOnLayer(UID layer, ITSUnknown* view, bool16 guides) override {
        const InterfacePtr<ITableSelection> table(Boss(), ITableSelection::kDefaultIID);
        IDataBase* database = table ? table->GetDataBase() : nullptr;
        if (!view || !database) return;
        for (std::int32_t i = 0; i < table->CountFrames(); ++i)
            if (liesOnLayerOfViewSpread(database, layer, guides != kFalse, table->GetFrame(i)))
                return deselectAll(database);
    }
    void SelectOnLayer(UID, ITSUnknown*, bool16, std::int32_t) override {}
    ErrorCode MoveOrCopy(UID, UID, ITSUnknown*, std::int32_t, bool16) override { return kSuccess; }
};

REGISTER_IMPLEMENTATION(LayerSuiteTableCSB, 0x483B, false);

// The layer suite on the host's layout selection: the front view's selected
// page items.
#include "ILayerSuite.h"
#include "LayerSelection.h"
#include "SelectionModes.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/GuideSelection.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"

#include <algorithm>

using namespace stratafold;

// Answers each call from the front document's current selection and keeps nothing between calls.
// The view handed in is only tested for null; it does not choose the document.
class LayerSuiteLayoutCSB final : public CTSUnknown<ILayerSuite> {
public:
    using CTSUnknown::CTSUnknown;

    void CollectLayers(LayerUIDList& layers) override {
        IDataBase* database = frontDocument();
        // Appends without reordering, because the integrator passes one list through several
        // suites and the selection observer activates its first entry: {5, 7} with items on 7 and
        // 9 becomes {5, 7, 9}.
        for (const UID layer : layersOfItems(database, selectedItemsOf(database)))
            if (std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.push_back(layer);
    }
    void DeselectOnLayer(UID layer, ITSUnknown* view, bool16 guides) override {
        if (view) deselectOnLayer(frontDocument(), layer, guides != kFalse);
    }
    void SelectOnLayer(UID layer, ITSUnknown* view, bool16, std::int32_t mode) override {
        if (view) selectOnLayer(frontDocument(), layer, selectionModeOf(mode));
    }
    ErrorCode MoveOrCopy(UID source, UID target, ITSUnknown* view, std::int32_t mode, bool16 copy) override {
        // Having no view counts as success, so the integrator goes on to its next suite.
        if (!view) return kSuccess;
        const InterfacePtr<IBoolData> onGuides(Boss(), kGuideSelectionIID);
        // A boss without the guide flag is treated as not selecting guides.
        return moveSelectionToLayer(frontDocument(), source, target, selectionModeOf(mode), copy != kFalse,
                                    onGuides && onGuides->Get() != kFalse);
    }
};

REGISTER_IMPLEMENTATION(LayerSuiteLayoutCSB, 0x4839, false);

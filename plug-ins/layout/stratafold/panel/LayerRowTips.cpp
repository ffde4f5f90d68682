// The tips of a row's active-layer cell: only the active layer's row has one.
// (The proxy's tip waits for the selection squares.)
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/ILayers.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayersPanelAccess.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ITip.h"

namespace {

using namespace stratafold;

class ActiveLayerWidgetTip final : public CTSUnknown<ITip> {
public:
    using CTSUnknown::CTSUnknown;

    TSString GetTipText(const TSPoint&) override {
        IDataBase* database = frontLayoutDocument();
        const InterfacePtr<ILayerUtils> utils(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
        const UID layer = rowLayer(Boss());
        if (!database || !utils || layer == kInvalidUID || utils->GetActiveLayer(database) != layer) return {};
        return Translated("ActiveTip");
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(ActiveLayerWidgetTip, 0x480F, false);

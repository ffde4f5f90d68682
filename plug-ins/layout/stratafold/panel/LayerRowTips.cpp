// The tips of a row's active-layer cell (only the active layer's row has one)
// and of its selection square (only while the square shows).
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/ILayers.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayerDragDrop.h"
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

class ProxyWidgetTip final : public CTSUnknown<ITip> {
public:
    using CTSUnknown::CTSUnknown;

    TSString GetTipText(const TSPoint&) override { return yesNo(Boss()) ? Translated("ProxyTip") : TSString(); }
};

}  // namespace

REGISTER_IMPLEMENTATION(ActiveLayerWidgetTip, 0x480F, false);
REGISTER_IMPLEMENTATION(ProxyWidgetTip, 0x4810, false);

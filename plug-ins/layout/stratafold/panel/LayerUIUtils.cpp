// The active layer: the front view would answer it when it tracks one; the
// host's views do not, so it is the document's, from the layer utilities.
#include "lintel/CreateObject.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "panel/ILayerUIUtils.h"
#include "panel/LayersPanelAccess.h"
#include "shell/RegisterImplementation.h"

namespace {

class LayerUIUtils final : public CTSUnknown<ILayerUIUtils> {
public:
    using CTSUnknown::CTSUnknown;

    IDocumentLayer* QueryActiveLayer(IActiveContext* context) override {
        IDataBase* database = context ? context->GetContextDocument() : stratafold::frontLayoutDocument();
        InterfacePtr<ILayerUtils> utils(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
        if (!database || !utils) return nullptr;
        const UID active = utils->GetActiveLayer(database);
        return active == kInvalidUID ? nullptr
                                     : static_cast<IDocumentLayer*>(database->Instantiate(active, kDocumentLayerIID));
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerUIUtils, 0x4805, false);

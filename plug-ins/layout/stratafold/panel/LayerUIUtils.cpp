// The active layer: the front view would answer it when it tracks one; the
// host's views do not, so it is the document's, from the layer utilities.
#include "lintel/CreateObject.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "panel/ILayerUIUtils.h"
#include "shell/RegisterImplementation.h"

namespace {

IDataBase* frontDocument() {
    InterfacePtr<ILayoutUtils> layout(static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
    InterfacePtr<ITSUnknown> root(layout ? layout->QueryFrontDocument() : nullptr);
    return root ? GetDataBase(root.get()) : nullptr;
}

class LayerUIUtils final : public CTSUnknown<ILayerUIUtils> {
public:
    using CTSUnknown::CTSUnknown;

    IDocumentLayer* QueryActiveLayer(IActiveContext* context) override {
        IDataBase* database = context ? context->GetContextDocument() : frontDocument();
        InterfacePtr<ILayerUtils> utils(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
        if (!database || !utils) return nullptr;
        const UID active = utils->GetActiveLayer(database);
        return active == kInvalidUID ? nullptr
                                     : static_cast<IDocumentLayer*>(database->Instantiate(active, kDocumentLayerIID));
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerUIUtils, 0x4805, false);

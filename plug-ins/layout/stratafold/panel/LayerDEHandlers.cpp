// The handlers of the panel's four flavours. The data stays on the handler's
// boss: the layer reference and, for eyes and pencils, the state at the start.
#include "shell/RegisterImplementation.h"
#include "trellis/CDataExchangeHandlerFor.h"

namespace {

template <DragDrop::Flavor kFlavor>
class LayerDEHandlerOf final : public CDataExchangeHandlerFor {
public:
    using CDataExchangeHandlerFor::CDataExchangeHandlerFor;
    DragDrop::Flavor GetFlavor() const override { return kFlavor; }
};

using LayerProxyDEHandler = LayerDEHandlerOf<kTSLayerProxyFlavor>;
using LayerZOrderDEHandler = LayerDEHandlerOf<kTSLayerZOrderFlavor>;
using LayerEyeDEHandler = LayerDEHandlerOf<kTSLayerEyeFlavor>;
using LayerPencilDEHandler = LayerDEHandlerOf<kTSLayerPencilFlavor>;

}  // namespace

REGISTER_IMPLEMENTATION(LayerProxyDEHandler, 0x481C, false);
REGISTER_IMPLEMENTATION(LayerZOrderDEHandler, 0x481F, false);
REGISTER_IMPLEMENTATION(LayerEyeDEHandler, 0x4823, false);
REGISTER_IMPLEMENTATION(LayerPencilDEHandler, 0x4827, false);

// Stratafold's utility on the host's utilities boss: the layer new items go on.
#pragma once

#include "lintel/ILayers.h"
#include "trellis/IActionComponent.h"

class ILayerUIUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x4803};
    // The active layer of the context's document (the front layout
    // document's without a context), counted; null without one.
    virtual IDocumentLayer* QueryActiveLayer(IActiveContext* context) = 0;

protected:
    ~ILayerUIUtils() = default;
};

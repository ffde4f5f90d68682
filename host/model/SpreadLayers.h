#pragma once

// Every spread holds, for each layer of its document, two parts: one for the
// layer's page items and one for its guides. They are made with the spread or
// the layer, whichever comes later, and go with the layer.
#include "ModelState.h"
#include "lintel/IDataBase.h"

#include <vector>

namespace model {

// Makes each spread's missing parts of the layers; false when an object could not be made.
bool addSpreadLayers(ModelState& state, IDataBase* database, const std::vector<UID>& spreads,
                     const std::vector<UID>& layers);
// A layer leaving the document takes its parts on every spread with it.
void dropSpreadLayers(ModelState& state, UID layer);
// The spread's part of the layer, kInvalidUID for none.
UID spreadLayerOf(const ModelState& state, UID spread, UID layer, bool guides);

}  // namespace model

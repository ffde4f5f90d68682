// A document's layers as the rules see them: each layer's facts in
// layer-list order with its UID, read through the host's layer list, layers
// and layer utilities.
#pragma once

#include "LayerFacts.h"
#include "ShowHideLock.h"
#include "lintel/IDataBase.h"

#include <optional>
#include <vector>

namespace stratafold {

struct LayerDocument {
    IDataBase* database = nullptr;
    std::vector<UID> uids;  // bottom first, as the layer list holds them
    std::vector<LayerFacts> facts;
    UID active;
    SwitchSummary hidden, locked;  // the layer utilities' any-layer answers

    std::optional<std::size_t> indexOf(UID layer) const;
    // Counted by the host's criteria: user layers (n), deletable user layers (m).
    int userLayers() const;
    int deletableUserLayers() const;
};

// Empty (no database) for a document without a layer list. Usage is asked
// of every layer only when wanted: it walks the layer's items.
LayerDocument readLayerDocument(IDataBase* database, bool withUsage = true);

}  // namespace stratafold

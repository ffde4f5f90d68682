// The layer selection suite: which layers hold the selection, selecting and
// deselecting a layer's items, moving the selection to another layer. The
// Layers panel reaches it through the active selection, which answers it
// while items are selected.
#pragma once

#include "lintel/IDataBase.h"
#include "lintel/ids.h"
#include "mortar/MortarAllocator.h"

#include <cstdint>
#include <vector>

inline constexpr TSIID kLayerSuiteIID{0x4805};
// The session's observer that keeps the active layer on the selection.
inline constexpr TSIID kLayerSelectionObserverIID{0x4804};
// A layout view's observer of its document's layers.
inline constexpr TSIID kLayoutLayerListObserverIID{0x4802};

// Layers handed across the suite: the plug-in grows the caller's list, so it
// lives on the heap both sides share.
using LayerUIDList = std::vector<UID, MortarAllocator<UID>>;

// Selection modes: what a selection made meets what was selected.
inline constexpr std::int32_t kReplaceSelection = 0;
inline constexpr std::int32_t kAddToSelection = 1;  // Shift held

class ILayerSuite : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLayerSuiteIID;
    // Appends each document layer holding a selected item that the list does not hold yet.
    virtual void CollectLayers(LayerUIDList& layers) = 0;
    // Takes what lies on the layer out of the selection.
    virtual void DeselectOnLayer(UID layer, ITSUnknown* view, bool16 guides) = 0;
    // Selects the layer's items on the view's spread.
    virtual void SelectOnLayer(UID layer, ITSUnknown* view, bool16 flag, std::int32_t mode) = 0;
    // Moves (or copies) the selected items on the source layer to the target; 0 on success.
    virtual ErrorCode MoveOrCopy(UID source, UID target, ITSUnknown* view, std::int32_t mode, bool16 copy) = 0;

protected:
    ~ILayerSuite() = default;
};

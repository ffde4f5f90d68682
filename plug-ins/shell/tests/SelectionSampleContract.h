#pragma once

// What the selection sample plug-in offers, for the tests that load it.
#include "lintel/ITSUnknown.h"

#include <cstdint>

namespace selection_sample {

inline constexpr PluginID kSelectionPlugin{0xFE0601};
// Two extensions of the layout selection's suites, in this order: the first
// wants the document's layer list (0x301), the second no protocol at all.
inline constexpr ImplementationID kLayerListExtensionImpl{0xFE0602};
inline constexpr ImplementationID kDeafExtensionImpl{0xFE0603};
// A selection class of the sample's own, extended by the deaf extension alone.
inline constexpr ClassID kOwnSelectionClass{0xFE0610};

// Exports: what the extensions were told, each call as "<L or D>:<call> " in
// order (L the layer-list one, D the deaf one); a change as
// "L:change <protocol> <command class>" in hexadecimal.
using SelectionLogProc = const char* (*)();
inline constexpr const char* kExtensionLogExport = "SelectionSampleLog";

}  // namespace selection_sample

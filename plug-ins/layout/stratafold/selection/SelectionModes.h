// The suite's selection modes as the selection operations take them.
#pragma once

#include "ILayerSuite.h"
#include "LayerSelection.h"

inline stratafold::SelectionMode selectionModeOf(std::int32_t mode) {
    return mode == kAddToSelection ? stratafold::SelectionMode::Add : stratafold::SelectionMode::Replace;
}

#pragma once

// The few graphics-manager objects the model makes for its transparency and
// colour services, through the binding host's acquire callback as any host
// library reaches it. Each answers null without a binding host or on its error.
#include "kiv/kiv_types.h"

#include <cstdint>

namespace model {

// [new]
KIVContainer newROVBaseColorSpace(std::int32_t family);
KIVContainer newROVDictionary();
void releaseROVObject(KIVContainer object);

}  // namespace model

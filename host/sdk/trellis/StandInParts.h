#pragma once

// Registers one of the stand-in's implementations that keeps no persistent
// data; false when the host refused it.
#include "lintel/ImplementationCallbacks.h"
#include "lintel/inspect/ModelControl.h"

#include <cstdint>

namespace trellis {

template <class T>
bool registerStandInPart(std::uint32_t id) {
    using Callbacks = ImplementationCallbacks<T>;
    return LintelRegisterModelImplementation(id, Callbacks::Construct, Callbacks::Destroy, Callbacks::Size,
                                             nullptr) == 1;
}

}  // namespace trellis
